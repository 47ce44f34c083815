// The ending signals in a child process of their own: what ends it, and
// what it leaves behind.
#include "vcl/ending_signals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Runs `body` in a child process, which then exits 0; returns its wait status.
int inChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Long past the grace period: a child still alive then was not ended by it.
void outlastGrace() { usleep(2'000'000); }

bool endedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }
bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

TEST(EndingSignals, ASignalNoOneTakesUpEndsTheProcessByItsDefaultAction) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const int status = inChild([signal] {
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(signal, &byDefault, nullptr);
            EndingSignals signals;
            raise(signal);
            if (!signals.Requested()) _exit(2);
            outlastGrace();
        });
        EXPECT_TRUE(endedBy(status, signal)) << "signal " << signal << ", wait status " << status;
    }
}

TEST(EndingSignals, AnAcknowledgedSignalLeavesTheEndToTheProgram) {
    const int status = inChild([] {
        EndingSignals signals;
        raise(SIGTERM);
        signals.Acknowledge();
        if (signals.Requested()) _exit(2);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

TEST(EndingSignals, TheSignalReachesTheReadEnd) {
    const int status = inChild([] {
        EndingSignals signals;
        raise(SIGHUP);
        char byte = 0;
        if (read(signals.ReadEnd(), &byte, 1) != 1) _exit(2);
        signals.Acknowledge();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

TEST(EndingSignals, ASignalIgnoredBeforehandStaysIgnored) {
    const int status = inChild([] {
        signal(SIGINT, SIG_IGN);
        EndingSignals signals;
        raise(SIGINT);
        if (signals.Requested()) _exit(2);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

TEST(EndingSignals, TheDispositionsFoundAreGivenBack) {
    const int status = inChild([] {
        signal(SIGHUP, SIG_IGN);
        signal(SIGTERM, SIG_DFL);
        { EndingSignals signals; }
        struct sigaction hup {}, term {};
        sigaction(SIGHUP, nullptr, &hup);
        sigaction(SIGTERM, nullptr, &term);
        if (hup.sa_handler != SIG_IGN || term.sa_handler != SIG_DFL) _exit(2);
        raise(SIGTERM);  // ends the child by the default action
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "wait status " << status;
}
