// The watch on start-up: a start that is stuck ends with one line, and a
// start that is slow but alive is never ended. Stuck is told from slow by
// progress, not by time (docs/design.md, "How start-up is watched"): only
// kStartupPatience of idle ticks in a row, until the main thread reaches
// an event loop, ends it, with status 1 and the line
//   "start-up made no progress for 8 s: it is stuck WHERE."
#pragma once

#include <signal.h>
#include <time.h>

#include <chrono>
#include <string>

constexpr std::chrono::milliseconds kWatchTick{500};
constexpr std::chrono::seconds kStartupPatience{8};

// The timer of a watch, start-up's or the ending signals' grace period.
// While it is on, its signal (SIGALRM, which nothing else in the program
// uses) comes every kWatchTick to the thread that made it, the main
// thread, and calls the watch's tick until the tick returns false. Turning
// it on, and every tick, is async-signal-safe and needs no thread: a watch
// is started from a signal handler too, and holds when no thread can be made.
class WatchTimer {
public:
    // Sets the timer up, off, with the tick it calls. Throws Exception when
    // it cannot be made. Timers go in the reverse order of their making.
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

// Watches start-up from when it is made, on the main thread, whose
// processor time it looks at, until it goes. Throws Exception when it
// cannot be set up.
class StartupWatch {
public:
    StartupWatch();
    ~StartupWatch();

private:
    WatchTimer timer_;
};

// What start-up does from now on ("building the main window"), for the line
// said when it is stuck; a new stage is progress. Nothing while no watch is on.
void StartupDoing(const std::string& what);
// An event loop runs: the watch stands down.
void StartupReached();
