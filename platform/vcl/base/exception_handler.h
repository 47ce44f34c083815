// Where errors raised in event handlers end up.
//
// Forms and controls are given the handler they report to: the application
// object for every form it creates. Nothing reaches for a global, so a
// control never depends on what owns the toolkit.
#pragma once

#include <exception>
#include <functional>

class TExceptionHandler {
public:
    // Shows or records the error. Never throws: it is the last stop.
    virtual void HandleException(const std::exception& error) noexcept = 0;

protected:
    ~TExceptionHandler() = default;
};

// For forms made without an application: says the message in a line of
// the program's own (program_line.h), so that nothing is lost.
TExceptionHandler& StandardErrorHandler();

// Runs `work`; an error it raises goes to `handler` instead of on into the
// toolkit's event loop, which cannot carry exceptions.
void Dispatch(TExceptionHandler& handler, const std::function<void()>& work) noexcept;
