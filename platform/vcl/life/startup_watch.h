// The watch on start-up: a start that is stuck ends with one line, and a
// start that is slow but alive is never ended. Stuck is told from slow by
// progress, not by time (docs/design.md, "How start-up is watched"): only
// kStartupPatience of idle ticks in a row, until the main thread reaches
// an event loop, ends it, with status 1 and the line
//   "start-up made no progress for 8 s: it is stuck WHERE."
#pragma once

#include "vcl/life/watch_timer.h"

#include <chrono>
#include <string>

constexpr std::chrono::seconds kStartupPatience{8};

class StartupWatch {
public:
    // Watches start-up from now on; made on the main thread, whose
    // processor time it looks at. Throws Exception when it cannot be set up.
    StartupWatch();
    // Stands down.
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

private:
    WatchTimer timer_;
};

// What start-up does from now on ("building the main window"), for the
// line said when it is stuck; a new stage is progress. Nothing while no
// watch is on.
void StartupDoing(const std::string& what);
// An event loop runs: the watch stands down.
void StartupReached();
