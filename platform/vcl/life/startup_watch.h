// The watch on start-up: a start that is stuck ends with one line, and a
// start that is slow but alive is never ended.
//
// Stuck is told from slow by progress, not by time: until the main thread
// reaches an event loop (the main window's or an error box's), each tick
// of the watch's timer (watch_timer.h) is idle when it came on time, in
// the same stage of start-up, and the main thread used next to no
// processor time since the one before: it waits. A start that computes,
// however slowly (under valgrind, niced, starved by busy processes), keeps
// gaining processor time, and its ticks come late when it is starved; one
// stopped (at a debugger's breakpoint, by SIGSTOP) gets its next tick
// late. Only kStartupPatience of idle ticks in a row is stuck (a session
// bus that accepts and never answers, on a transport that cannot be tried
// beforehand; a thread the toolkit waits for). It then ends with status 1
// and one line that says where (program_line.h):
//   "start-up made no progress for 8 s: it is stuck WHERE."
// With memory used up then, it waits for what ran out, and the line says
// so first (lack_of_memory.h): "not enough memory (ulimit -v N KiB): ...".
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
