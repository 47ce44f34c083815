// Ends the program the ordinary way when the session ends.
//
// SIGTERM, SIGHUP and SIGINT (ending_signals.h) are turned into a call on
// the event loop, where the main form can close as if the user had closed
// it. The signals are watched from the moment this object is made, before
// the toolkit starts; a signal that the main thread does not take up in
// time ends the process by the signal's default action.
#pragma once

#include "vcl/life/ending_signals.h"

#include <functional>
#include <memory>

class QSocketNotifier;

class SessionEnd {
public:
    // Watches the signals while this object lives. Throws Exception when
    // they cannot be watched.
    explicit SessionEnd(std::function<void()> close);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Once the toolkit runs: from now on each signal calls `close` on the
    // event loop.
    void WatchEventLoop();
    // Calls `close` now when a signal has come that no event loop has
    // taken up yet.
    void ClosePending();
    // The program is ending, however it ends: from now until the process
    // exits, the signals change nothing.
    void AbsorbUntilExit() const { signals_.AbsorbUntilExit(); }

private:
    void takeUp();

    std::function<void()> close_;
    EndingSignals signals_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
