// One POSIX timer and its signal, shared by the process's watches.
#include "vcl/life/watch_timer.h"

#include "vcl/base/system.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr int kTimerSignal = SIGALRM;

// What the handler shares with the watches: plain values only.
struct Slot {
    std::atomic<bool (*)()> tick{nullptr};  // null: not set up
    std::atomic<bool> on{false};
};
static_assert(std::atomic<bool (*)()>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
std::array<Slot, 2> slots;
timer_t timer{};
struct sigaction previousAction;  // given back with the last watch

Slot& slot(Watch which) { return slots[std::size_t(which)]; }

bool anyOn() {
    return std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.on.load(); });
}

void arm(bool ticking) {
    itimerspec ticks{};
    if (ticking) {
        ticks.it_interval.tv_nsec = std::chrono::nanoseconds(kWatchTick).count();
        ticks.it_value = ticks.it_interval;
    }
    timer_settime(timer, 0, &ticks, nullptr);
}

// A watch turned on meanwhile, by a signal handler that interrupted this
// one, finds the timer armed again.
void onTick(int) {
    const int saved = errno;
    for (Slot& s : slots)
        if (s.on.load()) {
            const auto tick = s.tick.load();
            if (!tick || !tick()) s.on = false;
        }
    if (!anyOn()) {
        arm(false);
        if (anyOn()) arm(true);
    }
    errno = saved;
}

bool noneSetUp() {
    return std::none_of(slots.begin(), slots.end(), [](const Slot& s) { return s.tick.load() != nullptr; });
}

}  // namespace

WatchTimer::WatchTimer(Watch which, bool (*tick)()) : which_(which) {
    if (slot(which).tick.load()) throw Exception("The watch is already set up.");
    if (noneSetUp()) {
        sigevent onExpiry{};
        // To the thread that makes the first watch, the main thread: the
        // toolkit's own threads are left in peace.
        onExpiry.sigev_notify = SIGEV_THREAD_ID;
        onExpiry._sigev_un._tid = gettid();  // sigev_notify_thread_id
        onExpiry.sigev_signo = kTimerSignal;
        if (timer_create(CLOCK_MONOTONIC, &onExpiry, &timer) != 0)
            throw Exception(std::string("Cannot watch the program (timer): ") + std::strerror(errno));
        struct sigaction action {};
        action.sa_handler = onTick;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kTimerSignal, &action, &previousAction);
    }
    slot(which).tick = tick;
}

WatchTimer::~WatchTimer() {
    slot(which_).on = false;
    slot(which_).tick = nullptr;
    if (!noneSetUp()) return;
    timer_delete(timer);  // a pending expiry goes with it
    sigaction(kTimerSignal, &previousAction, nullptr);
}

void StartWatching(Watch which) noexcept {
    if (!slot(which).tick.load()) return;
    slot(which).on = true;
    arm(true);
}
