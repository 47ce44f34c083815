#include "vcl/life/watch_timer.h"

#include "vcl/base/system.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr int kTimerSignal = SIGALRM;

}  // namespace

WatchTimer::WatchTimer(bool (*tick)()) : tick_(tick) {
    sigevent onExpiry{};
    // To the thread that makes the watch, the main thread: the toolkit's
    // own threads are left in peace.
    onExpiry.sigev_notify = SIGEV_THREAD_ID;
    onExpiry._sigev_un._tid = gettid();  // sigev_notify_thread_id
    onExpiry.sigev_signo = kTimerSignal;
    onExpiry.sigev_value.sival_ptr = this;
    if (timer_create(CLOCK_MONOTONIC, &onExpiry, &timer_) != 0)
        throw Exception(std::string("Cannot watch the program (timer): ") + std::strerror(errno));
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kTimerSignal, &action, &previous_);
}

// Off first: an expiry that came before is taken on this thread on the
// way back from that call, while the timer is still there.
WatchTimer::~WatchTimer() {
    arm(false);
    timer_delete(timer_);
    sigaction(kTimerSignal, &previous_, nullptr);
}

void WatchTimer::onSignal(int, siginfo_t* info, void*) {
    if (info->si_code != SI_TIMER) return;  // not a timer's: no watch is due
    const int saved = errno;
    auto* timer = static_cast<WatchTimer*>(info->si_value.sival_ptr);
    if (!timer->tick_()) timer->arm(false);
    errno = saved;
}

void WatchTimer::arm(bool on) noexcept {
    itimerspec ticks{};
    if (on) {
        ticks.it_interval.tv_nsec = std::chrono::nanoseconds(kWatchTick).count();
        ticks.it_value = ticks.it_interval;
    }
    timer_settime(timer_, 0, &ticks, nullptr);
}
