#include "vcl/life/startup_deadline.h"

#include "vcl/base/system.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kDeadlineSignal = SIGVTALRM;

// What the handler shares with the object that armed it.
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
std::atomic<const char*> line{nullptr};  // the line to say, ready to write
std::atomic<int> standardError{STDERR_FILENO};
timer_t deadlineTimer{};
struct sigaction previousAction;
StartupDeadline* current = nullptr;

void onDeadline(int) {
    if (const char* text = line.load()) {
        [[maybe_unused]] ssize_t n = write(standardError.load(), text, std::strlen(text));
    }
    _exit(1);
}

}  // namespace

StartupDeadline::StartupDeadline() : standardError_(-1) {
    if (current) throw Exception("The start-up is already bounded.");
    sigevent onExpiry{};
    onExpiry.sigev_notify = SIGEV_SIGNAL;
    onExpiry.sigev_signo = kDeadlineSignal;
    if (timer_create(CLOCK_MONOTONIC, &onExpiry, &deadlineTimer) != 0)
        throw Exception(std::string("Cannot bound the start-up (timer): ") + std::strerror(errno));
    standardError_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (standardError_ >= 0) standardError = standardError_;
    Doing("starting");
    struct sigaction action {};
    action.sa_handler = onDeadline;
    sigemptyset(&action.sa_mask);
    sigaction(kDeadlineSignal, &action, &previousAction);
    itimerspec deadline{};
    deadline.it_value.tv_sec = kStartupDeadline.count();
    timer_settime(deadlineTimer, 0, &deadline, nullptr);
    current = this;
}

StartupDeadline::~StartupDeadline() {
    timer_delete(deadlineTimer);  // a pending expiry goes with it
    sigaction(kDeadlineSignal, &previousAction, nullptr);
    line = nullptr;
    standardError = STDERR_FILENO;
    if (standardError_ >= 0) close(standardError_);
    current = nullptr;
}

void StartupDeadline::Doing(const std::string& what) {
    lines_.push_back(std::string(program_invocation_short_name) + ": start-up did not finish within " +
                     std::to_string(kStartupDeadline.count()) + " s: it is stuck " + what + ".\n");
    line = lines_.back().c_str();
}

void StartupDeadline::Reached() const {
    const itimerspec disarmed{};
    timer_settime(deadlineTimer, 0, &disarmed, nullptr);
}

void StartupDoing(const std::string& what) {
    if (current) current->Doing(what);
}

void StartupReached() {
    if (current) current->Reached();
}
