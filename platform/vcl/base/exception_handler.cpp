/*
 * Turns an exception escaping from a piece of work into a call on a handler, and supplies the
 * fallback handler that prints the message as one line.
 */
#include "vcl/base/exception_handler.h"

#include "vcl/base/program_line.h"
#include "vcl/base/system.h"


namespace {

class StandardError final : public TExceptionHandler {
public:
    void HandleException(const std::exception& error) noexcept override {
        SayLine(error.what());
    }
};

}  // namespace

TExceptionHandler& StandardErrorHandler() {
    // Holds nothing, so it needs no lifetime of its own.
    static StandardError handler;
    return handler;
}

void Dispatch(TExceptionHandler& handler, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        handler.HandleException(error);
    } catch (...) {
        // A thrown value outside std::exception has no what(), so a fixed message takes its place.
        handler.HandleException(Exception("An unknown error occurred."));
    }
}
