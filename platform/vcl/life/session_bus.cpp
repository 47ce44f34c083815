#include "vcl/life/session_bus.h"

#include "vcl/base/program_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

bool accessibilityBusNamed() {
    const char* address = std::getenv(kAccessibilityVariable);
    return address && *address;
}

std::string busName(bool accessibility) { return accessibility ? "the accessibility bus" : "the session bus"; }
const char* busVariable(bool accessibility) { return accessibility ? kAccessibilityVariable : kVariable; }

// A Unix socket's address: a path, or a name in the abstract namespace.
struct UnixSocket {
    std::string name;
    bool abstract = false;
};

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

// One entry of an address, "unix:path=..." or "unix:abstract=...", as a
// socket; nothing for other transports.
std::optional<UnixSocket> unixSocket(std::string_view entry) {
    constexpr std::string_view kUnix = "unix:";
    if (entry.substr(0, kUnix.size()) != kUnix) return std::nullopt;
    for (const std::string_view pair : split(entry.substr(kUnix.size()), ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (key == "path") return UnixSocket{unescaped(value), false};
        if (key == "abstract") return UnixSocket{unescaped(value), true};
    }
    return std::nullopt;
}

// A connected socket, closed when it goes.
class Connection {
public:
    explicit Connection(const UnixSocket& socket) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = socket.abstract ? 1 : 0;
        if (fd_ < 0 || socket.name.size() + offset >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path + offset, socket.name.data(), socket.name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + socket.name.size() + (offset ? 0 : 1));
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    }
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return connected_; }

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
        pollfd reply{fd_, POLLIN, 0};
        int ready = 0;
        do ready = poll(&reply, 1, int(patience.count()));
        while (ready < 0 && errno == EINTR);
        return ready != 0;  // a reply, a hang-up or an error: not a wait without end
    }

private:
    int fd_;
    bool connected_ = false;
};

}  // namespace

BusAnswer TryBus(const std::string& address, std::chrono::milliseconds patience) {
    if (address.empty()) return BusAnswer::NotChecked;
    for (const std::string_view entry : split(address, ';')) {
        const std::optional<UnixSocket> socket = unixSocket(entry);
        if (!socket) return BusAnswer::NotChecked;
        const Connection connection(*socket);
        if (connection.Connected()) return connection.Answers(patience) ? BusAnswer::Answers : BusAnswer::Silent;
    }
    return BusAnswer::Answers;  // none accepts: the library gives up at once
}

std::string SessionBusAddress() {
    if (const char* address = std::getenv(kVariable); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + path;
}

std::string BridgeBus() {
    const bool accessibility = accessibilityBusNamed();
    return busName(accessibility) + " (" + DescribedVariable(busVariable(accessibility)) + ")";
}

std::string TurnAwayFromSilentBus() {
    const bool accessibility = accessibilityBusNamed();
    const char* variable = busVariable(accessibility);
    const std::string address = accessibility ? std::getenv(variable) : SessionBusAddress();
    if (TryBus(address, kPatience) != BusAnswer::Silent) return {};
    const bool named = std::getenv(variable) && *std::getenv(variable);
    const std::string line = busName(accessibility) + (named ? "" : " at " + address) + " (" +
                             DescribedVariable(variable) +
                             ") does not answer: the window comes up without the screen-reader bridge.";
    setenv(variable, kNoBus, 1);
    return line;
}
