/*
 * Sets a one-shot timer whose signal ends the process with a sentence prepared beforehand. Each
 * call of Doing builds its sentence in ordinary code and publishes the pointer through an atomic,
 * so the handler formats nothing. The free functions reach the living object through `current` and
 * do nothing when there is none.
 */
#include "vcl/life/startup_deadline.h"

#include "vcl/base/program_line.h"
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
timer_t deadlineTimer{};
struct sigaction previousAction;
StartupDeadline* current = nullptr;

void onDeadline(int) {
    const char* text = line.load();
    EndWithLine(text ? text : "start-up did not finish in time.");
}

}  // namespace

StartupDeadline::StartupDeadline() {
    if (current) throw Exception("The start-up is already bounded.");
    sigevent onExpiry{};
    onExpiry.sigev_notify = SIGEV_SIGNAL;
    onExpiry.sigev_signo = kDeadlineSignal;
    if (timer_create(CLOCK_MONOTONIC, &onExpiry, &deadlineTimer) != 0)
        throw Exception(std::string("Cannot bound the start-up (timer): ") + std::strerror(errno));
    // A line must be ready before the timer runs, so that an expiry finds one to say.
    Doing("starting");
    struct sigaction action {};
    action.sa_handler = onDeadline;
    sigemptyset(&action.sa_mask);
    // The handler goes in before the timer is set: the signal's default action would end the
    // process without a word.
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
    current = nullptr;
}

void StartupDeadline::Doing(const std::string& what) {
    lines_.push_back("start-up did not finish within " + std::to_string(kStartupDeadline.count()) + " s: it is stuck " +
                     what + ".");
    line = lines_.back().c_str();
}

void StartupDeadline::Reached() const {
    // A zero it_value stops the timer; the timer itself and the handler stay until the destructor.
    const itimerspec disarmed{};
    timer_settime(deadlineTimer, 0, &disarmed, nullptr);
}

void StartupDoing(const std::string& what) {
    if (current) current->Doing(what);
}

void StartupReached() {
    if (current) current->Reached();
}
