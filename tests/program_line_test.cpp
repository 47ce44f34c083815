// The program's own lines: one name, the build's, whatever the executable
// is called (this test's own is not "extpen"), one line each, and the end
// after one with status 1.
#include "vcl/base/program_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <functional>
#include <string>

namespace {

struct ChildRun {
    int status = 0;
    std::string said;  // on standard error
};

// Runs `body` in a child process whose standard error is a pipe; the child
// exits 0 when `body` returns.
ChildRun inChild(const std::function<void()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        body();
        _exit(0);
    }
    close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.said.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    waitpid(child, &run.status, 0);
    return run;
}

bool exited(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

}  // namespace

TEST(ProgramLine, EveryLineBeginsWithTheBuildsNameOfTheProgram) {
    ASSERT_NE(std::string(program_invocation_short_name), "extpen");
    EXPECT_EQ(ProgramName(), "extpen");
    const ChildRun run = inChild([] {
        SayLine("the first line.");
        SayLine({"a line ", "in ", "parts."});
    });
    EXPECT_TRUE(exited(run.status, 0)) << run.status;
    EXPECT_EQ(run.said, "extpen: the first line.\nextpen: a line in parts.\n");
}

TEST(ProgramLine, ALineLongerThanItsBufferIsSaidWhole) {
    const std::string longText(10'000, 'x');
    const ChildRun run = inChild([&] { SayLine({"begins, ", longText, ", ends."}); });
    EXPECT_EQ(run.said, "extpen: begins, " + longText + ", ends.\n");
}

TEST(ProgramLine, AnEndSaysItsLineAndEndsWithStatus1) {
    const ChildRun run = inChild([] {
        EndWithLine({"cannot go on: ", "why."});
        SayLine("never said");
    });
    EXPECT_TRUE(exited(run.status, kFailedStatus)) << run.status;
    EXPECT_EQ(kFailedStatus, 1);
    EXPECT_EQ(run.said, "extpen: cannot go on: why.\n");
}

// While standard error is held, the lines go where it was; what was
// written to it meanwhile follows when it is given back.
TEST(ProgramLine, WhileStandardErrorIsHeldTheLinesGoWhereItWas) {
    const ChildRun run = inChild([] {
        const HeldStandardError held;
        const std::string written = "written meanwhile\n";
        if (write(STDERR_FILENO, written.data(), written.size()) != ssize_t(written.size())) _exit(2);
        SayLine("still seen.");
        if (held.Text() != written) _exit(3);
    });
    EXPECT_TRUE(exited(run.status, 0)) << run.status;
    EXPECT_EQ(run.said, "extpen: still seen.\nwritten meanwhile\n");
}
