#include "vcl/life/ending_signals.h"

#include "vcl/base/system.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// How long the main thread has to begin the orderly end.
constexpr long kGraceNanoseconds = 500'000'000;

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};
// The timer's signal; nothing else in the program uses it.
constexpr int kGraceSignal = SIGALRM;

// What the handlers share with the object that installed them. Plain
// values only: the handlers may touch nothing else.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
std::atomic<int> requested{0};  // the first ending signal, 0 before any
std::atomic<bool> acknowledged{false};
std::atomic<bool> absorbing{false};  // the program is ending, whatever ends it
int signalPipe[2] = {-1, -1};
timer_t graceTimer{};
bool installed = false;
struct sigaction previous[kEndingSignals.size()];
struct sigaction previousGrace;

void onEndingSignal(int signal) {
    const int saved = errno;
    int none = 0;
    if (requested.compare_exchange_strong(none, signal)) {
        itimerspec grace{};
        grace.it_value.tv_nsec = kGraceNanoseconds;
        timer_settime(graceTimer, 0, &grace, nullptr);
    }
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The main thread did not begin the orderly end in time: the signal's
// default action ends the process.
void onGraceOver(int) {
    if (acknowledged.load() || absorbing.load()) return;
    const int signal = requested.load();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    kill(getpid(), signal);  // to the process: whichever thread does not block it takes it
}

struct sigaction handlerAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

[[noreturn]] void cannotWatch(const char* what) {
    throw Exception(std::string("Cannot watch for the end of the session (") + what + "): " + std::strerror(errno));
}

}  // namespace

EndingSignals::EndingSignals() {
    if (installed) throw Exception("The ending signals are already watched.");
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) cannotWatch("pipe");
    sigevent onExpiry{};
    onExpiry.sigev_notify = SIGEV_SIGNAL;
    onExpiry.sigev_signo = kGraceSignal;
    if (timer_create(CLOCK_MONOTONIC, &onExpiry, &graceTimer) != 0) {
        close(signalPipe[0]);
        close(signalPipe[1]);
        cannotWatch("timer");
    }
    installed = true;
    requested = 0;
    acknowledged = false;
    absorbing = false;
    const struct sigaction grace = handlerAction(onGraceOver);
    sigaction(kGraceSignal, &grace, &previousGrace);
    const struct sigaction ending = handlerAction(onEndingSignal);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previous[i]);
        const bool ignored = !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN;
        if (!ignored) sigaction(kEndingSignals[i], &ending, nullptr);
    }
}

EndingSignals::~EndingSignals() {
    if (requested.load() != 0) AbsorbUntilExit();
    if (!absorbing.load())
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous[i], nullptr);
    timer_delete(graceTimer);  // a pending expiry goes with it
    sigaction(kGraceSignal, &previousGrace, nullptr);
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
    installed = false;
}

int EndingSignals::ReadEnd() const { return signalPipe[0]; }

void EndingSignals::Drain() const {
    char buffer[16];
    while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
}

bool EndingSignals::Requested() const { return requested.load() != 0 && !acknowledged.load(); }

void EndingSignals::Acknowledge() const {
    acknowledged = true;
    const itimerspec disarmed{};
    timer_settime(graceTimer, 0, &disarmed, nullptr);
}

// A signal that comes meanwhile finds `absorbing` set before any grace
// period it starts is over.
void EndingSignals::AbsorbUntilExit() const {
    absorbing = true;
    Acknowledge();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : kEndingSignals) sigaction(signal, &ignore, nullptr);
}
