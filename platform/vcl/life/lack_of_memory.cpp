#include "vcl/life/lack_of_memory.h"

#include "vcl/base/memory_left.h"
#include "vcl/base/program_line.h"
#include "vcl/base/system.h"
#include "vcl/life/toolkit_start.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <array>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>

namespace {

// What showing the main window and painting it the first time take beside
// its picture on the screen: the cursor, the glyphs of its texts, the
// requests to the display (up to 700 KiB, measured under ulimit -v). With
// 1 MiB, a limit was found where the first paint failed without a word.
constexpr std::size_t kShowingTakes = std::size_t(2) << 20;

// What a new thread takes beside its stack before it does anything: the
// allocator's arena for it, its first allocations.
constexpr std::size_t kThreadTakes = std::size_t(1) << 20;

constexpr std::size_t kSignalStackSize = 64 * 1024;

// The crashes a library has when it uses an allocation it did not get, or
// gives up on one, and what the line says of each.
struct Crash {
    int signal;
    const char* said;
};
constexpr std::array kCrashes = {Crash{SIGSEGV, "a library it uses crashed for want of it (SIGSEGV)"},
                                 Crash{SIGBUS, "a library it uses crashed for want of it (SIGBUS)"},
                                 Crash{SIGABRT, "a library it uses gave up for want of it (SIGABRT)"}};

// What the handlers share with the watch that installed them, one at a time.
struct sigaction previousActions[kCrashes.size()];
std::terminate_handler previousTerminate = nullptr;

// The limit set on the process's address space (ulimit -v), if any.
std::optional<rlim_t> addressSpaceLimit() noexcept {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return space.rlim_cur;
}

// With memory used up, a library has just used an allocation it did not
// get: the line. Otherwise the crash is left to the action there was.
void onCrash(int signal, siginfo_t* info, void*) {
    for (std::size_t i = 0; i < kCrashes.size(); ++i) {
        if (kCrashes[i].signal != signal) continue;
        if (MemoryUsedUp()) EndForLackOfMemory({}, kCrashes[i].said);
        sigaction(signal, &previousActions[i], nullptr);
    }
    // Sent rather than a fault: again, to the action there was before. A
    // fault happens again by itself when the handler returns.
    if (info->si_code <= 0) raise(signal);
}

// A lack of memory that no thread caught ends in the line; anything else
// as it would have.
void onTerminate() {
    try {
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& error) {
        if (IsLackOfMemory(error)) EndForLackOfMemory(error);
    } catch (...) {
    }
    previousTerminate();
}

}  // namespace

bool IsLackOfMemory(const std::exception& error) noexcept {
    return dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const EOutOfMemory*>(&error);
}

bool NamesLackOfMemory(const QString& text) {
    if (text.contains(QString::fromLocal8Bit(std::strerror(ENOMEM))) ||
        text.contains(u"out of memory", Qt::CaseInsensitive) || text.contains(u"insufficient memory", Qt::CaseInsensitive))
        return true;
    // The display library's own reason for closing the connection.
    const QString broke = QStringLiteral("The X11 connection broke (error ");
    return text.startsWith(broke) && text.mid(broke.size()).section(u')', 0, 0).toInt() == XCB_CONN_CLOSED_MEM_INSUFFICIENT;
}

bool EndOnLackOfMemory(const ToolkitMessage& message) {
    if (!NamesLackOfMemory(message.text)) return false;
    try {
        EndForLackOfMemory({}, message.text.toStdString());
    } catch (const std::bad_alloc&) {  // no memory even for the toolkit's words: the line without them
        EndForLackOfMemory();
    }
}

bool TooLittleMemoryForAThread() {
    std::size_t stack = std::size_t(8) << 20;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_destroy(&defaults);
    }
    return MemoryLeftBelow(stack + kThreadTakes);
}

// Its picture on the screen is a mapping of 4 bytes a device pixel.
bool TooLittleMemoryToShow(const QWidget& window) {
    const double ratio = window.devicePixelRatioF();
    const auto picture = std::size_t(window.width() * ratio) * std::size_t(window.height() * ratio) * 4;
    return MemoryLeftBelow(picture + kShowingTakes);
}

void EndForLackOfMemory(std::string_view forWhat, std::string_view said) noexcept {
    said = WithoutTrailing(said, ". \n");
    char number[24];
    std::string_view limit;
    if (const std::optional<rlim_t> space = addressSpaceLimit())
        limit = {number, std::size_t(std::to_chars(number, std::end(number), *space / 1024).ptr - number)};
    EndWithLine({"not enough memory", forWhat.empty() ? "" : " ", forWhat, limit.empty() ? "" : " (ulimit -v ", limit,
                 limit.empty() ? "" : " KiB)", said.empty() ? "" : ": ", said, "."});
}

void EndForLackOfMemory(const std::exception& error) noexcept {
    const auto* own = dynamic_cast<const EOutOfMemory*>(&error);
    EndForLackOfMemory(own ? std::string_view(own->ForWhat()) : std::string_view());
}

LackOfMemoryWatch::LackOfMemoryWatch() : signalStack_(std::make_unique<char[]>(kSignalStackSize)) {
    if (std::get_terminate() == onTerminate) throw Exception("The lack of memory is already watched.");
    if (addressSpaceLimit()) mallopt(M_ARENA_MAX, 1);
    const stack_t own{signalStack_.get(), 0, kSignalStackSize};
    sigaltstack(&own, &previousStack_);
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i].signal, &action, &previousActions[i]);
    previousTerminate = std::set_terminate(onTerminate);
}

LackOfMemoryWatch::~LackOfMemoryWatch() {
    std::set_terminate(previousTerminate);
    for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i].signal, &previousActions[i], nullptr);
    sigaltstack(&previousStack_, nullptr);
}
