// The watch on start-up, in child processes of their own, side by side: a
// start that waits in one stage with no processor time is ended with one
// line naming the stage, which says first that memory ran out when it
// did; one that computes for longer than the patience, one that moves
// through many slow stages, and one stopped for longer than the patience
// (SIGSTOP, as a debugger's breakpoint stops it) are not ended. The grace
// period of a signal that comes meanwhile shares the watch's timer.
#include "vcl/life/session_end.h"
#include "vcl/life/startup_watch.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Past the patience, by the wall clock.
constexpr auto kLonger = kStartupPatience + 2s;

void waitWithoutEnd() {
    int never[2];
    if (pipe(never) != 0) _exit(3);
    pollfd wait{never[0], POLLIN, 0};
    while (true) poll(&wait, 1, -1);
}

// Sleeps for `wall`, the watch timer's signals notwithstanding.
void sleepFor(std::chrono::nanoseconds wall) {
    const auto until = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < until) usleep(10'000);
}

void compute(std::chrono::nanoseconds wall) {
    const auto until = std::chrono::steady_clock::now() + wall;
    volatile unsigned long sink = 0;
    while (std::chrono::steady_clock::now() < until) sink = sink + 1;
}

struct Case {
    const char* name;
    std::function<void()> start;  // between the watch's start and the event loop
    bool stopped;                 // stopped by the test for longer than the patience
    int status;                   // the exit status expected
    std::string line;             // what is expected on standard error
};

struct Child {
    pid_t pid;
    int output;  // its standard error
};

Child startChild(const Case& c, int ready) {
    int output[2];
    if (pipe(output) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        {
            const StartupWatch watch;
            if (write(ready, "r", 1) != 1) _exit(3);
            c.start();
            StartupReached();
        }
        _exit(0);
    }
    close(output[1]);
    return {pid, output[0]};
}

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(fd);
    return text;
}

}  // namespace

TEST(StartupWatch, AStuckStartEndsAndASlowOneDoesNot) {
    const std::vector<Case> cases = {
        {"waits without end in one stage",
         [] {
             StartupDoing("waiting for the test");
             waitWithoutEnd();
         },
         false, 1, "extpen: start-up made no progress for 8 s: it is stuck waiting for the test.\n"},
        {"waits without end in one stage with memory used up",
         [] {
             StartupDoing("waiting for the test");
             const rlimit none{0, RLIM_INFINITY};
             setrlimit(RLIMIT_AS, &none);
             waitWithoutEnd();
         },
         false, 1,
         "extpen: not enough memory (ulimit -v 0 KiB): start-up made no progress for 8 s: it is stuck waiting for the "
         "test.\n"},
        {"computes for longer than the patience", [] { compute(kLonger); }, false, 0, ""},
        {"waits a while in each of many stages",
         [] {
             for (int stage = 0; stage < 12; ++stage) {
                 StartupDoing("stage " + std::to_string(stage));
                 sleepFor(1s);
             }
         },
         false, 0, ""},
        {"is stopped for longer than the patience", [] { sleepFor(500ms); }, true, 0, ""},
        {"takes up an ending signal while watched",
         [] {
             bool closed = false;
             SessionEnd end([&] { closed = true; });
             raise(SIGTERM);
             sleepFor(100ms);
             end.ClosePending();
             if (!closed) _exit(2);
             sleepFor(1s);  // past the grace period
         },
         false, 0, ""},
    };
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<Child> children;
    for (const Case& c : cases) {
        children.push_back(startChild(c, ready[1]));
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << c.name;
        if (c.stopped) kill(children.back().pid, SIGSTOP);
    }
    std::this_thread::sleep_for(kLonger);
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i].stopped) kill(children[i].pid, SIGCONT);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string said = readAll(children[i].output);
        int status = 0;
        waitpid(children[i].pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == cases[i].status)
            << "a start that " << cases[i].name << ": wait status " << status << ", said: " << said;
        EXPECT_EQ(said, cases[i].line) << "a start that " << cases[i].name;
    }
}
