// Ends the program the ordinary way when the session ends: the signals
// SIGTERM, SIGHUP and SIGINT (Ctrl+C) close the main form on the event
// loop, as if the user had closed it.
//
// The signal handler does only what is async-signal-safe: it notes the
// first signal, writes one byte to a pipe the event loop watches, and
// starts the grace period's timer (watch_timer.h). The main thread takes
// the byte up on its event loop, or finds the signal noted before the main
// window is shown (ClosePending()), and calls `close`: the orderly
// teardown, status 0. When it has not begun within the grace period (the
// event loop does not run yet, or the main thread is blocked), the
// signal's default action is restored and the signal sent again, so the
// process ends as it would have without a handler (status 128 + the
// signal's number); the program keeps no state, so nothing is lost.
//
// Once the program is ending (a signal came, or AbsorbUntilExit() was
// called), further ending signals are ignored until the process exits,
// also after this object is gone: a closing terminal sends SIGHUP twice, a
// service manager SIGTERM and then SIGHUP. A signal that was ignored when
// the program started (nohup, a script's background job) stays ignored.
// SIGQUIT keeps its default meaning, quit with a core, for debugging.
#pragma once

#include "vcl/life/watch_timer.h"

#include <signal.h>

#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

class SessionEnd {
public:
    // Watches the signals while this object lives, before the toolkit
    // starts; there is one at a time. Throws Exception when they cannot be
    // watched.
    explicit SessionEnd(std::function<void()> close);
    // Gives the signals back the dispositions they had, unless the program
    // is ending: then they stay ignored until it exits.
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Once the toolkit runs: from now on each signal calls `close` on the
    // event loop.
    void WatchEventLoop();
    // Calls `close` now when a signal has come that no event loop has
    // taken up yet.
    void ClosePending();
    // The program is ending, however it ends: the fallback stands down,
    // and from now until the process exits, the signals change nothing.
    void AbsorbUntilExit() const;

private:
    void takeUp();

    std::function<void()> close_;
    std::array<struct sigaction, 3> previous_{};  // as found, one for each signal
    WatchTimer grace_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
