#include "vcl/life/startup_checks.h"

#include "vcl/base/program_line.h"
#include "vcl/life/toolkit_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>

namespace {

// Limits this high leave room enough whatever is open.
constexpr rlim_t kAmpleLimit = 4 * kLeastFreeDescriptors;
constexpr int kLeastScreenDepth = 16;

constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";

// The factor as the toolkit reads it, when it reads one: not when it is
// unset, empty or no number.
std::optional<double> scaleFactor() {
    bool ok = false;
    const double factor = qgetenv(kScaleVariable).toDouble(&ok);
    return ok ? std::optional(factor) : std::nullopt;
}

std::string platform() { return "the \"" + QGuiApplication::platformName().toStdString() + "\" platform"; }

// "SENTENCE." or "SENTENCE (WHAT THE PLATFORM SAID)."
std::string withReason(const std::string& sentence, const std::string& platformSaid) {
    const std::string said(WithoutTrailing(platformSaid, ". "));
    return sentence + (said.empty() ? "" : " (" + said + ")") + ".";
}

// Long enough for a busy bus daemon, short enough that start-up is still
// quick when it is hung.
constexpr std::chrono::milliseconds kPatience{2000};

// What the toolkit is given instead of a silent bus: no transport has this
// name, so the D-Bus library fails at once and the bridge stays off.
constexpr char kNoBus[] = "disabled:";

constexpr char kSessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// When set, the bridge connects there and not to the session bus.
constexpr char kAccessibilityVariable[] = "AT_SPI_BUS_ADDRESS";

bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// The variable of the bus the bridge connects to first.
const char* bridgeVariable() { return isSet(kAccessibilityVariable) ? kAccessibilityVariable : kSessionBusVariable; }
std::string busName(const char* variable) {
    return variable == kSessionBusVariable ? "the session bus" : "the accessibility bus";
}

// The address the D-Bus library connects to as the session bus:
// DBUS_SESSION_BUS_ADDRESS, or else the socket $XDG_RUNTIME_DIR/bus when
// there is one; empty when neither.
std::string sessionBusAddress() {
    if (isSet(kSessionBusVariable)) return std::getenv(kSessionBusVariable);
    if (!isSet("XDG_RUNTIME_DIR")) return {};
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + path;
}

// The value of `key` in an entry's "key=value,..." pairs, its %XX escapes
// undone; empty when it has none.
std::string valueOf(const QByteArray& pairs, const QByteArray& key) {
    for (const QByteArray& pair : pairs.split(','))
        if (pair.startsWith(key + '=')) return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1)).toStdString();
    return {};
}

// Waits up to `patience` for `events` on `fd`, signals notwithstanding
// (the watch timer's come twice a second); false when they did not come.
bool await(int fd, short events, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    pollfd ready{fd, events, 0};
    int n = 0;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        n = poll(&ready, 1, int(std::max(left.count(), std::chrono::milliseconds::rep{0})));
    } while (n < 0 && errno == EINTR);
    return n != 0;  // ready, a hang-up or an error: not a wait without end
}

// What the bus on `fd` says when it is connected to `address`; nothing
// when it refuses at once, as the library then moves on to the next.
std::optional<BusAnswer> answerOn(int fd, const sockaddr* address, socklen_t length, std::chrono::milliseconds patience) {
    if (connect(fd, address, length) != 0) {
        if (errno == EAGAIN) return BusAnswer::Silent;  // a Unix socket's backlog is full
        if (errno != EINPROGRESS) return std::nullopt;
        if (!await(fd, POLLOUT, patience)) return BusAnswer::Silent;
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return std::nullopt;
    }
    // The first words of the authentication the D-Bus library sends: a
    // zero byte, then AUTH EXTERNAL with the user's id in hex, each of its
    // decimal digits as its character's code, 30 to 39.
    std::string hello("\0AUTH EXTERNAL ", 15);
    for (const char digit : std::to_string(getuid())) hello += {'3', digit};
    hello += "\r\n";
    if (send(fd, hello.data(), hello.size(), MSG_NOSIGNAL | MSG_DONTWAIT) != ssize_t(hello.size()))
        return BusAnswer::Answers;
    return await(fd, POLLIN, patience) ? BusAnswer::Answers : BusAnswer::Silent;
}

std::optional<BusAnswer> trySocket(const sockaddr* address, socklen_t length, std::chrono::milliseconds patience) {
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    const std::optional<BusAnswer> answer = answerOn(fd, address, length, patience);
    close(fd);
    return answer;
}

// "unix:path=..." or "unix:abstract=...".
std::optional<BusAnswer> tryUnix(const QByteArray& pairs, std::chrono::milliseconds patience) {
    const std::string path = valueOf(pairs, "path");
    const std::string name = path.empty() ? valueOf(pairs, "abstract") : path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t at = path.empty() ? 1 : 0;  // an abstract name follows a zero byte
    if (name.empty() || at + name.size() >= sizeof address.sun_path) return std::nullopt;
    name.copy(address.sun_path + at, name.size());
    // The zero byte before an abstract name, or after a path.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    return trySocket(reinterpret_cast<const sockaddr*>(&address), length, patience);
}

// "tcp:host=...,port=...,family=ipv4|ipv6": each address the host has.
std::optional<BusAnswer> tryTcp(const QByteArray& pairs, std::chrono::milliseconds patience) {
    const std::string host = valueOf(pairs, "host"), port = valueOf(pairs, "port"), family = valueOf(pairs, "family");
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = family.empty() ? AF_UNSPEC : family == "ipv6" ? AF_INET6 : AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.empty() ? "localhost" : host.c_str(), port.empty() ? "0" : port.c_str(), &hints, &found) != 0)
        return std::nullopt;
    std::optional<BusAnswer> answer;
    for (const addrinfo* a = found; a && !answer; a = a->ai_next) answer = trySocket(a->ai_addr, a->ai_addrlen, patience);
    freeaddrinfo(found);
    return answer;
}

}  // namespace

std::string DescriptorLimitProblem() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kAmpleLimit)
        return {};
    int open = 0;
    for (rlim_t fd = 0; fd < limit.rlim_cur; ++fd)
        if (fcntl(int(fd), F_GETFD) != -1) ++open;
    if (int(limit.rlim_cur) - open >= kLeastFreeDescriptors) return {};
    return "too few file descriptors: the limit is " + std::to_string(limit.rlim_cur) + " (ulimit -n) and " +
           std::to_string(open) + " are open; at least " + std::to_string(kLeastFreeDescriptors) +
           " free ones are needed.";
}

std::string ScaleFactorProblem() {
    const std::optional<double> factor = scaleFactor();
    if (!factor || (std::isfinite(*factor) && *factor > 0)) return {};
    return DescribedVariable(kScaleVariable) + " leaves no window to show: the scale factor must be a number above 0.";
}

std::string ScaledWindowProblem(const QWidget& window) {
    const std::optional<double> factor = scaleFactor();
    if (!factor || *factor <= 1) return {};
    for (const QScreen* screen : QGuiApplication::screens())
        if (window.width() <= screen->size().width() && window.height() <= screen->size().height()) return {};
    const QSize pixels = window.size() * window.devicePixelRatioF();
    return DescribedVariable(kScaleVariable) + " makes the window " + std::to_string(pixels.width()) + "x" +
           std::to_string(pixels.height()) + " pixels, larger than every screen.";
}

BusAnswer TryBus(const std::string& address, std::chrono::milliseconds patience) {
    if (address.empty()) return BusAnswer::NotChecked;
    for (const QByteArray& entry : QByteArray::fromStdString(address).split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0) return BusAnswer::NotChecked;
        const QByteArray transport = entry.left(colon), pairs = entry.mid(colon + 1);
        const std::optional<BusAnswer> answer = transport == "unix" ? tryUnix(pairs, patience)
                                                : transport == "tcp" ? tryTcp(pairs, patience)
                                                                     : BusAnswer::NotChecked;
        if (answer) return *answer;
    }
    return BusAnswer::Answers;  // none accepts: the library gives up at once
}

std::string BridgeBus() {
    const char* variable = bridgeVariable();
    return busName(variable) + " (" + DescribedVariable(variable) + ")";
}

std::string TurnAwayFromSilentBus() {
    // The D-Bus library would launch a session bus of its own, which
    // outlives the program, writes to the home folder, and with a
    // read-only one waits seconds in vain.
    if (sessionBusAddress().empty()) setenv(kSessionBusVariable, kNoBus, 1);
    const char* variable = bridgeVariable();
    const bool named = isSet(variable);
    const std::string address = named ? std::getenv(variable) : sessionBusAddress();
    if (TryBus(address, kPatience) != BusAnswer::Silent) return {};
    const std::string line = busName(variable) + (named ? "" : " at " + address) + " (" + DescribedVariable(variable) +
                             ") does not answer: the window comes up without the screen-reader bridge.";
    setenv(variable, kNoBus, 1);
    return line;
}

std::string ScreenProblem(const std::string& platformSaid) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return withReason(platform() + " has no screen to show the window on", platformSaid);
    if (screen->depth() >= kLeastScreenDepth) return {};
    return "the screen has " + std::to_string(screen->depth()) + "-bit colour; at least " +
           std::to_string(kLeastScreenDepth) + "-bit colour is needed.";
}

std::string WindowProblem(ToolkitMessages& messages, QWidget& window) {
    messages.Hold();
    window.winId();
    const QWindow* made = window.windowHandle();
    QString said = FirstSaid(messages.Held(), IsWarning);
    if (said.isEmpty() && (!made || !made->handle())) said = QStringLiteral("no window was made");
    if (said.isEmpty()) {
        messages.PassOnHeld();
        return {};
    }
    messages.DropHeld();
    return withReason(platform() + " cannot show the window", said.toStdString());
}
