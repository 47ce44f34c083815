// The ending signals in a child process of their own: what ends it, and
// what it leaves behind.
#include "vcl/life/session_end.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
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

// Sleeps for `seconds` of the wall clock, the watch timer's signals
// notwithstanding.
void sleepFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) usleep(10'000);
}

// Long past the grace period: a child still alive then was not ended by it.
void outlastGrace() { sleepFor(2); }

bool endedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }
bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

TEST(EndingSignals, ASignalNoOneTakesUpEndsTheProcessByItsDefaultAction) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const int status = inChild([signal] {
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(signal, &byDefault, nullptr);
            const SessionEnd end([] { _exit(2); });
            raise(signal);
            outlastGrace();
        });
        EXPECT_TRUE(endedBy(status, signal)) << "signal " << signal << ", wait status " << status;
    }
}

TEST(EndingSignals, ASignalTakenUpLeavesTheEndToTheProgram) {
    const int status = inChild([] {
        int closed = 0;
        SessionEnd end([&] { ++closed; });
        raise(SIGTERM);
        end.ClosePending();
        end.ClosePending();  // taken up once
        if (closed != 1) _exit(2);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

// The signal closes on the event loop, which then ends; were it not taken
// up there, the grace period would end the child by the signal.
TEST(EndingSignals, TheSignalIsTakenUpOnTheEventLoop) {
    const int status = inChild([] {
        int argc = 1;
        char name[] = "session_end_tests";
        char* argv[] = {name, nullptr};
        const QCoreApplication loop(argc, argv);
        SessionEnd end([] { QCoreApplication::exit(0); });
        end.WatchEventLoop();
        raise(SIGHUP);
        if (QCoreApplication::exec() != 0) _exit(2);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

TEST(EndingSignals, ASignalIgnoredBeforehandStaysIgnored) {
    const int status = inChild([] {
        signal(SIGINT, SIG_IGN);
        SessionEnd end([] { _exit(2); });
        raise(SIGINT);
        end.ClosePending();
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}

TEST(EndingSignals, TheDispositionsFoundAreGivenBack) {
    const int status = inChild([] {
        signal(SIGHUP, SIG_IGN);
        signal(SIGTERM, SIG_DFL);
        { const SessionEnd end([] {}); }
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
                    bool closed = false;
                    SessionEnd end([&] { closed = true; });
                    if (write(ready[1], "r", 1) != 1) _exit(3);
                    for (int waited = 0; waited < 10'000 && !closed; ++waited) {
                        usleep(1000);
                        end.ClosePending();
                    }
                    if (!closed) _exit(2);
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
            const SessionEnd end([] { _exit(2); });
            end.AbsorbUntilExit();
        }
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) raise(signal);
        outlastGrace();
    });
    EXPECT_TRUE(exitedCleanly(status)) << "wait status " << status;
}
