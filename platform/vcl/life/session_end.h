// Ends the program the ordinary way when the session ends: SIGTERM, SIGHUP
// and SIGINT close the main form on the event loop, as if the user had
// closed it, or else, after a grace period, their default action ends the
// process (docs/design.md, "How the program ends").
#pragma once

#include "vcl/life/startup_watch.h"

#include <signal.h>

#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

class SessionEnd {
public:
    // Watches the signals while this object lives, from before the toolkit
    // starts, except one that was ignored when it started; there is one at
    // a time. Throws Exception when they cannot be watched.
    explicit SessionEnd(std::function<void()> close);
    // Gives the signals back the dispositions they had, unless the program
    // is ending: then they stay ignored until it exits.
    ~SessionEnd();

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
