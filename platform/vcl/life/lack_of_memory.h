// Running out of memory ends the program with one line that says so, and
// status 1: never an error box (which needs memory of its own), a crash, a
// hang or silence.
//
// The toolkit and the libraries under it do not all survive a failed
// allocation: some warn and fail later, some end the process in a thread
// of theirs, some crash at once. The program ends at the earliest point
// where it can tell:
//  - a lack of memory thrown (std::bad_alloc, EOutOfMemory) that reaches
//    start-up or an error handler (IsLackOfMemory);
//  - a message of the toolkit's that names one: a failed mapping (a
//    plugin, the window's backing store), a decoder out of memory, the
//    display connection closed for want of it (EndOnLackOfMemory);
//  - too little memory left to show the main window and paint it, or to
//    start a thread (TooLittleMemoryToShow, TooLittleMemoryForAThread);
//  - while a LackOfMemoryWatch lives: one thrown on any thread and caught
//    by none, and a crash (SIGSEGV, SIGBUS, SIGABRT) while memory is used
//    up (memory_left.h), as a library crashes on an allocation it did not
//    check. A crash with memory to spare stays the crash it is.
#pragma once

#include <QString>

#include <signal.h>

#include <exception>
#include <memory>
#include <string_view>

class QWidget;
struct ToolkitMessage;

// Whether `error` is a lack of memory.
bool IsLackOfMemory(const std::exception& error) noexcept;

// Whether a message of the toolkit's says that memory ran out.
bool NamesLackOfMemory(const QString& text);

// A listener to the toolkit's messages (toolkit_messages.h): ends the
// program with the line, and the toolkit's words, when `message` names a
// lack of memory; otherwise leaves it to go on.
bool EndOnLackOfMemory(const ToolkitMessage& message);

// Whether too little memory is left to start a thread and run it (its
// stack, of the size threads are given by default, and what it takes
// beside), or to show `window` and paint it the first time (its picture
// on the screen and what the toolkit needs beside).
bool TooLittleMemoryForAThread();
bool TooLittleMemoryToShow(const QWidget& window);

// Says "PROGRAM: not enough memory", what for and the limit set on the
// process's memory, if any ("for a picture of 150 x 150 pixels (ulimit -v
// 102000 KiB)"), then `said`, what the toolkit or a library said, and ends
// the process with status 1 at once: no orderly end can be counted on.
[[noreturn]] void EndForLackOfMemory(std::string_view forWhat = {}, std::string_view said = {}) noexcept;
// The same for `error`, a lack of memory.
[[noreturn]] void EndForLackOfMemory(const std::exception& error) noexcept;

// Under a limit on the process's address space (ulimit -v), every thread
// allocates from one arena: the allocator reserves 64 MiB of address space
// for each further one, and whether a thread of the toolkit's got its own
// early decided, start by start, whether the program fitted. Before any
// thread is made.
void ShareOneArenaUnderALimit();

// Watches the whole process for a lack of memory that nothing else can
// catch, as said above; there is one at a time. Throws Exception when one
// is there already.
class LackOfMemoryWatch {
public:
    LackOfMemoryWatch();
    ~LackOfMemoryWatch();
    LackOfMemoryWatch(const LackOfMemoryWatch&) = delete;
    LackOfMemoryWatch& operator=(const LackOfMemoryWatch&) = delete;

private:
    // The handler's own stack on the thread that made the watch, for a
    // crash of that thread on a stack of its own that is used up.
    std::unique_ptr<char[]> signalStack_;
    stack_t previousStack_{};
};
