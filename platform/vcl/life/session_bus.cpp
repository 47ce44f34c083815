#include "vcl/life/session_bus.h"

#include "vcl/base/program_line.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Long enough for a busy bus daemon, short enough that start-up is still
// quick when it is hung.
constexpr std::chrono::milliseconds kPatience{2000};

// What the toolkit is given instead of a silent bus: no transport has this
// name, so the D-Bus library fails at once and the bridge stays off.
constexpr char kNoBus[] = "disabled:";

constexpr char kVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// When set, the bridge connects there and not to the session bus.
constexpr char kAccessibilityVariable[] = "AT_SPI_BUS_ADDRESS";

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The variable of the bus the bridge connects to first.
const char* bridgeVariable() { return isSet(kAccessibilityVariable) ? kAccessibilityVariable : kVariable; }
std::string busName(const char* variable) { return variable == kVariable ? "the session bus" : "the accessibility bus"; }

// The address the D-Bus library connects to as the session bus:
// DBUS_SESSION_BUS_ADDRESS, or else the socket $XDG_RUNTIME_DIR/bus when
// there is one; empty when neither.
std::string sessionBusAddress() {
    if (isSet(kVariable)) return std::getenv(kVariable);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + path;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An address's values escape bytes as %XX.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// An entry's key=value pairs, its values unescaped.
std::map<std::string, std::string, std::less<>> pairsOf(std::string_view entry) {
    std::map<std::string, std::string, std::less<>> pairs;
    for (const std::string_view pair : split(entry, ',')) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) pairs[std::string(pair.substr(0, equals))] = unescaped(pair.substr(equals + 1));
    }
    return pairs;
}

// A socket address to try.
struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// "unix:path=..." or "unix:abstract=...".
std::vector<Endpoint> unixEndpoints(const std::map<std::string, std::string, std::less<>>& pairs) {
    const auto path = pairs.find("path"), abstract = pairs.find("abstract");
    const bool isAbstract = path == pairs.end();
    if (isAbstract && abstract == pairs.end()) return {};
    const std::string& name = isAbstract ? abstract->second : path->second;
    Endpoint endpoint;
    auto& address = reinterpret_cast<sockaddr_un&>(endpoint.address);
    address.sun_family = AF_UNIX;
    const std::size_t offset = isAbstract ? 1 : 0;
    if (name.size() + offset >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    endpoint.length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (offset ? 0 : 1));
    return {endpoint};
}

// "tcp:host=...,port=...,family=ipv4|ipv6": every address the host has.
std::vector<Endpoint> tcpEndpoints(const std::map<std::string, std::string, std::less<>>& pairs) {
    const auto host = pairs.find("host"), port = pairs.find("port"), family = pairs.find("family");
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = family == pairs.end() ? AF_UNSPEC : family->second == "ipv6" ? AF_INET6 : AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host == pairs.end() ? "localhost" : host->second.c_str(),
                    port == pairs.end() ? "0" : port->second.c_str(), &hints, &found) != 0)
        return {};
    std::vector<Endpoint> endpoints;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        Endpoint endpoint;
        std::memcpy(&endpoint.address, a->ai_addr, a->ai_addrlen);
        endpoint.length = a->ai_addrlen;
        endpoints.push_back(endpoint);
    }
    freeaddrinfo(found);
    return endpoints;
}

// The sockets an entry names; nothing for a transport this cannot try.
std::optional<std::vector<Endpoint>> endpointsOf(std::string_view entry) {
    const std::size_t colon = entry.find(':');
    const std::string_view transport = entry.substr(0, colon);
    if (colon == std::string_view::npos || (transport != "unix" && transport != "tcp")) return std::nullopt;
    const auto pairs = pairsOf(entry.substr(colon + 1));
    return transport == "unix" ? unixEndpoints(pairs) : tcpEndpoints(pairs);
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

// A connection to a bus, closed when it goes.
class Connection {
public:
    enum State {
        Connected,
        Refused,  // at once: the library moves on too
        Pending,  // not accepted within the patience: the library would wait on it
    };

    Connection(const Endpoint& endpoint, std::chrono::milliseconds patience)
        : fd_(socket(endpoint.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        if (fd_ < 0) return;
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) == 0) {
            state_ = Connected;
            return;
        }
        if (errno == EAGAIN) state_ = Pending;  // a Unix socket's backlog is full
        if (errno != EINPROGRESS) return;
        if (!await(fd_, POLLOUT, patience)) {
            state_ = Pending;
            return;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) state_ = Connected;
    }
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    State Now() const { return state_; }

    // Sends the first words of the authentication the D-Bus library sends
    // (a zero byte, then AUTH EXTERNAL with the user's id in hex) and
    // waits for any reply, or for the bus to hang up.
    bool Answers(std::chrono::milliseconds patience) const {
        std::string hello(1, '\0');
        hello += "AUTH EXTERNAL ";
        for (const char digit : std::to_string(getuid())) {
            constexpr char kHex[] = "0123456789abcdef";
            hello += kHex[(unsigned char)digit >> 4];
            hello += kHex[(unsigned char)digit & 15];
        }
        hello += "\r\n";
        if (send(fd_, hello.data(), hello.size(), MSG_NOSIGNAL | MSG_DONTWAIT) != ssize_t(hello.size())) return true;
        return await(fd_, POLLIN, patience);  // a reply, a hang-up or an error: not a wait without end
    }

private:
    int fd_;
    State state_ = Refused;
};

}  // namespace

BusAnswer TryBus(const std::string& address, std::chrono::milliseconds patience) {
    if (address.empty()) return BusAnswer::NotChecked;
    for (const std::string_view entry : split(address, ';')) {
        const std::optional<std::vector<Endpoint>> endpoints = endpointsOf(entry);
        if (!endpoints) return BusAnswer::NotChecked;
        for (const Endpoint& endpoint : *endpoints) {
            const Connection connection(endpoint, patience);
            if (connection.Now() == Connection::Pending) return BusAnswer::Silent;
            if (connection.Now() == Connection::Connected)
                return connection.Answers(patience) ? BusAnswer::Answers : BusAnswer::Silent;
        }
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
    if (sessionBusAddress().empty()) setenv(kVariable, kNoBus, 1);
    const char* variable = bridgeVariable();
    const bool named = isSet(variable);
    const std::string address = named ? std::getenv(variable) : sessionBusAddress();
    if (TryBus(address, kPatience) != BusAnswer::Silent) return {};
    const std::string line = busName(variable) + (named ? "" : " at " + address) + " (" + DescribedVariable(variable) +
                             ") does not answer: the window comes up without the screen-reader bridge.";
    setenv(variable, kNoBus, 1);
    return line;
}
