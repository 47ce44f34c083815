// The one timer of the process's watches: the watch on start-up
// (startup_watch.h) and the grace period of the ending signals
// (session_end.h).
//
// While a watch is on, the timer's signal (SIGALRM, which nothing else in
// the program uses) comes every kWatchTick, and its handler calls the
// watch's tick; a watch stays on until its tick returns false. Starting a
// watch starts the ticks afresh: its first comes one kWatchTick later.
// The signal goes to the thread that made the first watch, the main
// thread, and interrupts what it waits for no more often than that.
// Everything here, and every tick, is async-signal-safe: a watch is started
// from a signal handler too, and no thread is needed, so it holds also when
// none can be created.
#pragma once

#include <chrono>

constexpr std::chrono::milliseconds kWatchTick{500};

enum class Watch { Startup, Grace };

class WatchTimer {
public:
    // Sets up `which`, off, with the tick it calls; the timer is made with
    // the first watch and goes with the last. Throws Exception when it
    // cannot be made.
    WatchTimer(Watch which, bool (*tick)());
    ~WatchTimer();
    WatchTimer(const WatchTimer&) = delete;
    WatchTimer& operator=(const WatchTimer&) = delete;

private:
    Watch which_;
};

// Turns `which` on, when it is set up: its tick comes from the next tick on.
void StartWatching(Watch which) noexcept;
