// The signals that end the program: SIGTERM, SIGHUP and SIGINT (Ctrl+C).
//
// Each is honoured at once, whatever the main thread is doing. The signal
// handler itself does only what is async-signal-safe:
//
//  - it notes the first signal in a lock-free atomic,
//  - writes one byte to a pipe, whose other end the event loop watches
//    (SessionEnd), and
//  - arms a one-shot timer for a grace period (timer_settime).
//
// Orderly path: the main thread takes the byte on its event loop, or finds
// the noted signal before the main window is shown, calls Acknowledge(),
// which disarms the timer, and closes the main window as if the user had:
// the orderly teardown, status 0.
//
// Fallback: when the main thread does not get there within the grace period
// (the event loop is not running yet, or the main thread is blocked, e.g.
// on a session bus that never answers), the timer's SIGALRM restores the
// signal's default action and sends the signal again, so the process ends
// as it would have without a handler (status 128 + the signal's number).
// The program keeps no state, so nothing is lost. The fallback needs no
// thread of its own, so it works also when no thread can be created.
//
// Once the program is ending (a signal has come, or AbsorbUntilExit() was
// called), further ending signals change nothing until the process exits:
// a closing terminal sends SIGHUP twice, a service manager SIGTERM and then
// SIGHUP. They are ignored from then on, also after this object is gone.
//
// A signal that was ignored when the program started (nohup, a script's
// background job) stays ignored. SIGQUIT is not touched: it keeps its
// default meaning, quit with a core, for debugging.
#pragma once

class EndingSignals {
public:
    // Installs the handlers. There is one at a time. Throws Exception when
    // the signals cannot be watched.
    EndingSignals();
    // Gives the signals back the dispositions they had, unless the program
    // is ending: then they stay ignored until it exits.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // Readable when a signal has come; Drain() empties it.
    int ReadEnd() const;
    void Drain() const;

    // Whether an ending signal has come that is not acknowledged yet.
    bool Requested() const;
    // The main thread has begun the orderly end: the fallback stands down.
    void Acknowledge() const;
    // The program is ending, by a signal or otherwise: the fallback stands
    // down, and the ending signals are ignored until the process exits.
    void AbsorbUntilExit() const;
};
