// Ends the program the ordinary way when the session ends.
//
// SIGTERM and SIGHUP are turned into a call on the event loop, where the
// main form can close as if the user had closed it.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class SessionEnd {
public:
    // Calls `close` on the event loop for each SIGTERM or SIGHUP, while this
    // object lives. Throws Exception when the signals cannot be watched.
    explicit SessionEnd(std::function<void()> close);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    std::function<void()> close_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
