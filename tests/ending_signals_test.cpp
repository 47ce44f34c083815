// The ending signals in a child process of their own: what ends it, and
// what it leaves behind.
#include "vcl/life/ending_signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

// A second ending signal, some milliseconds after the first, reaches a
// child that takes up the first and then ends in an orderly way, its
// watch gone and a teardown still to run: it still exits 0.
TEST(EndingSignals, FurtherSignalsOnceEndingChangeNothing) {
    constexpr std::array delaysMs = {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20};
    for (const int second : {SIGTERM, SIGHUP, SIGINT})
        for (const int delay : delaysMs) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            if (child == 0) {
                {
                    EndingSignals signals;
                    if (write(ready[1], "r", 1) != 1) _exit(3);
                    pollfd taken{signals.ReadEnd(), POLLIN, 0};
                    int ready = 0;
                    do ready = poll(&taken, 1, 10'000);
                    while (ready < 0 && errno == EINTR);
                    if (ready != 1) _exit(2);
                    signals.Drain();
                    signals.Acknowledge();
                }
                usleep(40'000);  // the teardown, longer than every delay
                _exit(0);
            }
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            close(ready[1]);
            kill(child, SIGTERM);
            usleep(useconds_t(delay) * 1000);
            kill(child, second);
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(exitedCleanly(status))
                << "SIGTERM, then signal " << second << " " << delay << " ms later: wait status " << status;
        }
}

TEST(EndingSignals, OnceAbsorbingTheSignalsChangeNothingAfterTheWatchIsGone) {
    const int status = inChild([] {
        {
            EndingSignals signals;
            signals.AbsorbUntilExit();
        }
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) raise(signal);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}
