// The timer of a watch: start-up's, or the ending signals' grace period.
// While it is on, its signal (SIGALRM, which nothing else in the program
// uses) comes every kWatchTick to the thread that made it, the main
// thread, whose waits it interrupts no more often than that, and calls
// the watch's tick until the tick returns false. Turning it on, and every
// tick, is async-signal-safe: a watch is started from a signal handler
// too, and no thread is needed, so it holds also when none can be created.
#pragma once

#include <signal.h>
#include <time.h>

#include <chrono>

constexpr std::chrono::milliseconds kWatchTick{500};

class WatchTimer {
public:
    // Sets the timer up, off, with the tick it calls. Throws Exception when
    // it cannot be made. Timers go on the thread that made them, in the
    // reverse order of their making, as the watches that own them do.
    explicit WatchTimer(bool (*tick)());
    ~WatchTimer();
    WatchTimer(const WatchTimer&) = delete;
    WatchTimer& operator=(const WatchTimer&) = delete;

    // Turns it on: the first tick comes one kWatchTick from now.
    void Start() noexcept { arm(true); }

private:
    static void onSignal(int, siginfo_t* info, void*);
    void arm(bool on) noexcept;

    bool (*tick_)();
    struct sigaction previous_ {};  // the signal's action, given back when it goes
    timer_t timer_{};
};
