/*
 * Carries a signal from its handler to the event loop through one process-wide pipe: the handler
 * writes a byte, the notifier wakes and calls the stored function. The pipe must exist before the
 * handlers are installed. It outlives the object, and a later one reuses it.
 */
#include "session_end.h"

#include "system.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// A signal handler may only write to a pipe; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    // The write may change errno under the code it interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> close) : close_(std::move(close)) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(std::string("Cannot watch for the end of the session: ") + std::strerror(errno));
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char buffer[16];
        // Unread bytes would wake the notifier again; three waiting signals make one call.
        // Non-blocking reads end the loop once empty.
        while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        close_();
    });
    handle(SIGTERM, onSignal);
    handle(SIGHUP, onSignal);
}

SessionEnd::~SessionEnd() {
    // From here the signal ends the process at once.
    handle(SIGTERM, SIG_DFL);
    handle(SIGHUP, SIG_DFL);
}
