#include "vcl/life/session_end.h"

#include "vcl/base/system.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// What the handlers share with the object that installed them. Plain
// values only: the handlers may touch nothing else.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<WatchTimer*>::is_always_lock_free);
std::atomic<int> requested{0};  // the first ending signal, 0 before any
// The main thread has begun the orderly end, or the program is ending
// however it ends: the grace period stands down.
std::atomic<bool> ending{false};
// The grace period: the main thread has one tick of it, 500 ms from the
// first signal, to begin the orderly end.
std::atomic<WatchTimer*> grace{nullptr};
int signalPipe[2] = {-1, -1};

struct sigaction actionOf(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

void onEndingSignal(int signal) {
    const int saved = errno;
    int none = 0;
    if (requested.compare_exchange_strong(none, signal))
        if (WatchTimer* timer = grace.load()) timer->Start();
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// When the main thread has not begun the orderly end in time, the
// signal's default action ends the process.
bool onGraceTick() {
    if (ending.load()) return false;
    const int signal = requested.load();
    const struct sigaction byDefault = actionOf(SIG_DFL);
    sigaction(signal, &byDefault, nullptr);
    kill(getpid(), signal);  // to the process: whichever thread does not block it takes it
    return false;
}

bool wasIgnored(const struct sigaction& found) { return !(found.sa_flags & SA_SIGINFO) && found.sa_handler == SIG_IGN; }

}  // namespace

SessionEnd::SessionEnd(std::function<void()> close) : close_(std::move(close)), grace_(onGraceTick) {
    if (signalPipe[0] >= 0) throw Exception("The ending signals are already watched.");
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(std::string("Cannot watch for the end of the session (pipe): ") + std::strerror(errno));
    requested = 0;
    ending = false;
    grace = &grace_;
    const struct sigaction watched = actionOf(onEndingSignal);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previous_[i]);
        if (!wasIgnored(previous_[i])) sigaction(kEndingSignals[i], &watched, nullptr);
    }
}

SessionEnd::~SessionEnd() {
    grace = nullptr;
    notifier_.reset();
    if (requested.load() != 0) AbsorbUntilExit();
    if (!ending.load())
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::WatchEventLoop() {
    if (notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { takeUp(); });
}

void SessionEnd::ClosePending() {
    if (requested.load() != 0 && !ending.load()) takeUp();
}

// A signal that comes meanwhile finds `ending` set before any grace
// period it starts is over.
void SessionEnd::AbsorbUntilExit() const {
    ending = true;
    const struct sigaction ignore = actionOf(SIG_IGN);
    for (const int signal : kEndingSignals) sigaction(signal, &ignore, nullptr);
}

// The main thread is here, so the end is an orderly one.
void SessionEnd::takeUp() {
    char buffer[16];
    while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    ending = true;
    close_();
}
