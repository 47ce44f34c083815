// Running out of memory ends the program with one line that says so, and
// status 1, at the earliest point where it can tell (docs/design.md, "How
// the program ends"): never an error box, a crash, a hang or silence.
#pragma once

#include <QString>

#include <signal.h>

#include <exception>
#include <memory>
#include <string_view>

class QWidget;
struct ToolkitMessage;

// Whether `error` is a lack of memory, and whether a message of the
// toolkit's says that memory ran out.
bool IsLackOfMemory(const std::exception& error) noexcept;
bool NamesLackOfMemory(const QString& text);

// A listener to the toolkit's messages: ends the program with the line,
// and the toolkit's words, when `message` names a lack of memory.
bool EndOnLackOfMemory(const ToolkitMessage& message);

// Whether too little memory is left to start a thread and run it, or to
// show `window` and paint it the first time.
bool TooLittleMemoryForAThread();
bool TooLittleMemoryToShow(const QWidget& window);

// Says "PROGRAM: not enough memory", what for, the limit on the process's
// memory, if any, and `said`, what the toolkit or a library said; then ends
// the process at once: no orderly end can be counted on.
[[noreturn]] void EndForLackOfMemory(std::string_view forWhat = {}, std::string_view said = {}) noexcept;
// The same for `error`, a lack of memory.
[[noreturn]] void EndForLackOfMemory(const std::exception& error) noexcept;

// While it lives: a lack of memory thrown on any thread and caught by
// none, and a crash (SIGSEGV, SIGBUS, SIGABRT) while memory is used up
// (memory_left.h), end in the line; a crash with memory to spare stays the
// crash it is. There is one at a time: throws Exception when one is there.
// Made before any thread: from then on, under a limit on the process's
// address space (ulimit -v), every thread allocates from one arena.
class LackOfMemoryWatch {
public:
    LackOfMemoryWatch();
    ~LackOfMemoryWatch();

private:
    // The handler's own stack on the thread that made the watch, for a
    // crash of that thread on a stack of its own that is used up.
    std::unique_ptr<char[]> signalStack_;
    stack_t previousStack_{};
};
