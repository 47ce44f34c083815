// What start-up checks before the toolkit starts: the session bus, the file
// descriptors, the scale factor and the display asked for.
#include "vcl/life/startup_checks.h"
#include "vcl/life/toolkit_start.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A bus's socket: it accepts connections, as the kernel does for a
// listening socket, and answers them or not.
class BusSocket {
public:
    enum Kind { Silent, Answering };

    // An abstract socket's name is in no folder: `path_` is its name then.
    explicit BusSocket(Kind kind, bool abstract = false)
        : path_((abstract ? std::string("extpen-") : ::testing::TempDir()) + "bus-" + std::to_string(getpid())),
          abstract_(abstract) {
        // A file left at the path by an earlier run would make bind fail with an address already
        // in use. An abstract name has no file, so there the call normally finds nothing to
        // remove.
        unlink(path_.c_str());
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The name starts one byte in for an abstract socket, as a leading zero byte is what marks
        // it as abstract. The limit of two bytes less than the array keeps a zero at the end in
        // both cases, since the structure starts zeroed.
        std::strncpy(address.sun_path + (abstract ? 1 : 0), path_.c_str(), sizeof address.sun_path - 2);
        // Every byte counted in the length belongs to an abstract name, trailing zeros included,
        // so the length must stop right after the name. A 14-character name counts the family
        // field, the leading zero and 14 bytes; with the full size a client asking for the plain
        // name would not find the socket.
        const auto length = socklen_t(abstract ? offsetof(sockaddr_un, sun_path) + 1 + path_.size() : sizeof address);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0)
            ADD_FAILURE() << "cannot listen on " << path_ << ": " << std::strerror(errno);
        // The thread takes the descriptor by value and serves one connection only: it waits for
        // the client's first bytes, replies once and closes. A second try against the same socket
        // would find no one answering.
        if (kind == Answering)
            answerer_ = std::thread([fd = fd_] {
                const int client = accept(fd, nullptr, nullptr);
                char buffer[256];
                [[maybe_unused]] const ssize_t n = read(client, buffer, sizeof buffer);
                constexpr char kOk[] = "OK 0123456789abcdef0123456789abcdef\r\n";
                // One less than the array's size leaves out the terminating zero, so 37 bytes go
                // out, ending in the line break.
                [[maybe_unused]] const ssize_t m = write(client, kOk, sizeof kOk - 1);
                close(client);
            });
    }
    ~BusSocket() {
        // The thread ends only after a client has connected, so an Answering bus must be tried at
        // least once before it goes out of scope, or the join waits for good. The join comes
        // before the close because the thread still uses the descriptor.
        if (answerer_.joinable()) answerer_.join();
        close(fd_);
        unlink(path_.c_str());
    }
    BusSocket(const BusSocket&) = delete;
    BusSocket& operator=(const BusSocket&) = delete;

    std::string Address() const { return (abstract_ ? "unix:abstract=" : "unix:path=") + path_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool abstract_;
    int fd_ = -1;
    std::thread answerer_;
};

// A bus on the loopback's tcp port that has hung: the kernel accepts
// connections into its backlog and nothing ever answers them.
class SilentTcpBus {
public:
    SilentTcpBus() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at zero, so bind picks a free one and getsockname reads it back into
        // the same structure for Address().
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot listen on the loopback: " << std::strerror(errno);
        port_ = ntohs(address.sin_port);
    }
    ~SilentTcpBus() { close(fd_); }
    SilentTcpBus(const SilentTcpBus&) = delete;
    SilentTcpBus& operator=(const SilentTcpBus&) = delete;

    std::string Address() const { return "tcp:host=127.0.0.1,port=" + std::to_string(port_); }

private:
    int fd_;
    int port_ = 0;
};

const char* answerName(BusAnswer answer) {
    switch (answer) {
        case BusAnswer::Answers: return "answers";
        case BusAnswer::Silent: return "silent";
        case BusAnswer::NotChecked: return "not checked";
    }
    // Reached only by a value outside the three enumerators, which then shows up as a mismatch in
    // the comparison.
    return "?";
}

// A bound on the test's own wait, not a measure: a silent bus is given up
// after this.
constexpr auto kPatience = 200ms;

}  // namespace

TEST(SessionBus, ASilentBusIsToldFromOneThatAnswers) {
    {
        // The inner scope matters: both sockets of this test get the same path, made from the
        // process id, so this one has to be closed and unlinked before the answering one binds.
        const BusSocket silent(BusSocket::Silent);
        EXPECT_STREQ(answerName(TryBus(silent.Address(), kPatience)), "silent");
        // Its path escaped as the D-Bus library escapes it, with a guid after it.
        std::string escaped = "unix:path=";
        // Only the slashes are replaced: "/tmp/bus-7" becomes "%2ftmp%2fbus-7", which TryBus has
        // to decode to reach the same socket.
        for (const char c : silent.Path()) escaped += c == '/' ? std::string("%2f") : std::string(1, c);
        EXPECT_STREQ(answerName(TryBus(escaped + ",guid=0123", kPatience)), "silent") << escaped;
    }
    const BusSocket answering(BusSocket::Answering);
    EXPECT_STREQ(answerName(TryBus(answering.Address(), kPatience)), "answers");
}

TEST(SessionBus, AddressesTriedInTurnAsTheLibraryWould) {
    const BusSocket silent(BusSocket::Silent);
    const BusSocket silentAbstract(BusSocket::Silent, true);
    const SilentTcpBus silentTcp;
    struct Case {
        std::string address;
        const char* expected;
    };
    // "answers" here also covers an address that is refused at once, since there is nothing to
    // wait for. In a list separated by semicolons a refusal moves on to the next entry, so one
    // silent bus after it makes the whole list silent. The silent sockets never accept, so tries
    // queue up in a backlog of 4; no socket gets more than two in this table.
    const std::vector<Case> cases = {
        {"", "not checked"},
        {"unix:path=/nonexistent/bus", "answers"},  // refused at once: the library does not wait
        {"unix:path=/nonexistent/bus;" + silent.Address(), "silent"},
        {"tcp:host=localhost,port=1;" + silent.Address(), "silent"},  // refused at once, then the next
        {silentAbstract.Address(), "silent"},
        {"unix:abstract=extpen-no-such-bus", "answers"},
        {silentTcp.Address(), "silent"},
        {silentTcp.Address() + ",family=ipv4", "silent"},
        {"tcp:host=127.0.0.1,port=1;unix:path=/nonexistent/bus", "answers"},
        {"nonce-tcp:host=127.0.0.1,port=1,noncefile=/tmp/none", "not checked"},
        {"unixexec:path=/bin/true", "not checked"},
        {"autolaunch:", "not checked"},
        {"disabled:", "not checked"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(answerName(TryBus(c.address, kPatience)), c.expected) << "address \"" << c.address << "\"";
}

// The bridge's bus is the accessibility bus when one is named, else the
// session bus; a silent one is named in the line and left out.
TEST(SessionBus, ASilentBusOfTheBridgeIsNamedAndLeftOut) {
    const BusSocket silent(BusSocket::Silent);
    struct Case {
        const char* variable;
        const char* bus;
    };
    for (const Case c : {Case{"DBUS_SESSION_BUS_ADDRESS", "the session bus"},
                         Case{"AT_SPI_BUS_ADDRESS", "the accessibility bus"}}) {
        setenv(c.variable, silent.Address().c_str(), 1);
        const std::string named = std::string(c.bus) + " (" + c.variable + "=\"" + silent.Address() + "\")";
        EXPECT_EQ(BridgeBus(), named);
        EXPECT_EQ(TurnAwayFromSilentBus(), named + " does not answer: the window comes up without the screen-reader bridge.");
        // Leaving the bus out works by changing the variable itself: it now holds an address that
        // TryBus does not check. The second call therefore has nothing to report and returns an
        // empty line.
        EXPECT_STREQ(answerName(TryBus(std::getenv(c.variable), kPatience)), "not checked") << std::getenv(c.variable);
        EXPECT_EQ(TurnAwayFromSilentBus(), "") << c.variable;
        unsetenv(c.variable);
    }
}

// With no session bus named and none in the runtime folder, the D-Bus
// library is pointed at none, so that it launches none; a bus that is
// there is left as it is.
TEST(SessionBus, NoSessionBusIsLaunchedWhereThereIsNone) {
    // A fresh, empty runtime folder keeps a real session bus of whoever runs the test from being
    // found.
    const std::string runtime = std::string(::testing::TempDir()) + "runtime-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0) << runtime;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("AT_SPI_BUS_ADDRESS");
    EXPECT_EQ(TurnAwayFromSilentBus(), "");
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    EXPECT_STREQ(answerName(TryBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), kPatience)), "not checked");
    {
        // This bus replies to a single connection, so TurnAwayFromSilentBus is called just once
        // while it is up.
        const BusSocket answering(BusSocket::Answering);
        setenv("DBUS_SESSION_BUS_ADDRESS", answering.Address().c_str(), 1);
        EXPECT_EQ(TurnAwayFromSilentBus(), "");
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), answering.Address()) << "a bus that answers is kept";
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    rmdir(runtime.c_str());
}

TEST(StartupChecks, TheScaleFactorMustBeANumberAboveZero) {
    struct Case {
        const char* value;  // null: unset
        bool refused;
    };
    for (const Case c : {Case{nullptr, false}, Case{"", false}, Case{"1", false}, Case{"2.5", false},
                         Case{"0.5", false}, Case{"abc", false}, Case{"0", true}, Case{"-1", true},
                         Case{"-0.5", true}, Case{"nan", true}, Case{"inf", true}}) {
        // setenv needs a real string, so the null row removes the variable instead. Empty and
        // "abc" are expected to pass: only text that reads as zero, negative, nan or infinite is
        // refused.
        if (c.value) setenv("QT_SCALE_FACTOR", c.value, 1);
        else unsetenv("QT_SCALE_FACTOR");
        const std::string problem = ScaleFactorProblem();
        EXPECT_EQ(!problem.empty(), c.refused) << "QT_SCALE_FACTOR " << (c.value ? c.value : "unset") << ": " << problem;
        if (c.refused) {
            // The message has to quote the setting as given, for example QT_SCALE_FACTOR="-1". No
            // refused row has a null value, so the concatenation is sound.
            EXPECT_NE(problem.find(std::string("QT_SCALE_FACTOR=\"") + c.value + "\""), std::string::npos);
        }
    }
    unsetenv("QT_SCALE_FACTOR");
}

TEST(StartupChecks, TooFewFileDescriptorsAreNamedByTheirLimit) {
    // A limit of exactly kLeastFreeDescriptors is still too low, because the child already holds
    // some descriptors, its end of the pipe among them.
    for (const rlim_t limit : {rlim_t{8}, rlim_t{kLeastFreeDescriptors}, rlim_t{1024}}) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            // Both the soft and the hard limit are lowered, which an ordinary process cannot undo;
            // hence a child for each limit.
            rlimit lowered{limit, limit};
            if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) _exit(2);
            const std::string problem = DescriptorLimitProblem();
            if (write(report[1], problem.data(), problem.size()) != ssize_t(problem.size())) _exit(3);
            _exit(0);
        }
        // The parent must drop its own write end first, or the read loop below would never see the
        // end of the data.
        close(report[1]);
        std::string problem;
        char buffer[256];
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, std::size_t(n));
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Exit status 2 means the limit could not be set, 3 that the report was not written whole;
        // either way the text read is no evidence.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "limit " << limit << ": status " << status;
        // Every limit below 1024 is expected to be refused, so this holds only while
        // kLeastFreeDescriptors stays under that.
        if (limit < 1024) {
            EXPECT_NE(problem.find("the limit is " + std::to_string(limit) + " (ulimit -n)"), std::string::npos)
                << "limit " << limit << ": " << problem;
        } else {
            EXPECT_EQ(problem, "") << "limit " << limit;
        }
    }
}

TEST(StartupChecks, TheDisplayAskedForIsTheToolkitsOption) {
    struct Case {
        std::vector<const char*> arguments;
        const char* display;
    };
    // The last -display wins, and one with no value after it counts as not given. In the row with
    // -style, "-display" is the value of -style and so not an option itself.
    const std::vector<Case> cases = {
        {{"extpen"}, ""},
        {{"extpen", "-display", ":4321"}, ":4321"},
        {{"extpen", "--display", ":5"}, ":5"},
        {{"extpen", "-display", ":1", "-display", ":2"}, ":2"},
        {{"extpen", "-display"}, ""},
        {{"extpen", "-style", "-display"}, ""},
        {{"extpen", "-platform", "xcb", "-display", "host:0.1"}, "host:0.1"},
    };
    for (const Case& c : cases) {
        // Unlike the array main receives, this one has no null pointer at its end, so
        // DisplayArgument must go by the count alone. The strings are literals behind the
        // const_cast and must not be written to.
        std::vector<char*> argv;
        for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(DisplayArgument(int(argv.size()), argv.data()), c.display) << c.arguments.size() << " arguments";
    }
}
