#include "vcl/life/toolkit_start.h"

#include "vcl/life/scale_factor.h"
#include "vcl/life/session_bus.h"
#include "vcl/life/startup_deadline.h"
#include "vcl/life/startup_message.h"
#include "vcl/life/usable_screen.h"

#include <QAccessible>
#include <QApplication>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Standard error, taken into a file while the toolkit starts: the display
// server's reasons come through it, written by the display library itself.
class HeldStandardError {
public:
    HeldStandardError() : saved_(dup(STDERR_FILENO)), file_(memfd_create("standard error", MFD_CLOEXEC)) {
        holding_ = saved_ >= 0 && file_ >= 0 && dup2(file_, STDERR_FILENO) >= 0;
    }
    ~HeldStandardError() {
        Release();
        if (saved_ >= 0) close(saved_);
        if (file_ >= 0) close(file_);
    }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Standard error is itself again.
    void Release() {
        if (holding_) dup2(saved_, STDERR_FILENO);
        holding_ = false;
    }
    // What was written to it meanwhile.
    std::string Text() const {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        for (off_t at = 0; file_ >= 0 && (n = pread(file_, buffer, sizeof buffer, at)) > 0; at += n)
            text.append(buffer, std::size_t(n));
        return text;
    }

private:
    int saved_;
    int file_;
    bool holding_ = false;
};

// What the toolkit says while it starts, held back until it is known
// whether it started. The handler is a plain function, so its state is
// here; it only exists while StartToolkit runs.
struct Held {
    std::mutex mutex;
    std::vector<Message> messages;
    std::string program;
    std::string display;  // as asked for on the command line
    HeldStandardError standardError;
    QtMessageHandler previous = nullptr;
};
Held* held = nullptr;

std::string triedDisplay(const std::string& display) {
    if (!display.empty()) return "-display \"" + display + "\"";
    return DescribedVariable("DISPLAY") + ", " + DescribedVariable("WAYLAND_DISPLAY");
}

// Lines of text, blank ones left out, as one: "first; second".
std::string folded(std::string_view text) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '.')) line.remove_suffix(1);
        if (!line.empty()) out += (out.empty() ? "" : "; ") + std::string(line);
        start = end + 1;
    }
    return out;
}

// The toolkit's own word that the display could not be reached.
bool displayUnreachable(const std::vector<Message>& messages) {
    for (const Message& m : messages)
        if (m.category == "qt.qpa.xcb" && m.text.startsWith(u"could not connect to display")) return true;
    return false;
}

bool isWarning(const Message& m) { return m.type == QtWarningMsg || m.type == QtCriticalMsg; }

// The first thing the platform layer said under its own category.
QString platformLayerSaid(const std::vector<Message>& messages) {
    for (const Message& m : messages)
        if (m.category.startsWith("qt.qpa")) return m.text;
    return {};
}

// The same, or else the first warning that is not the toolkit's note on
// its runtime folder: some platforms warn under no category.
QString platformSaid(const std::vector<Message>& messages) {
    if (QString said = platformLayerSaid(messages); !said.isEmpty()) return said;
    for (const Message& m : messages)
        if (isWarning(m) && !m.text.startsWith(u"QStandardPaths")) return m.text;
    return {};
}

// Why the toolkit did not start, in its own words: what its platform layer
// said, without an empty folder it looked in, and the platforms it has, or
// else the first line of its last word.
std::string reason(const std::vector<Message>& messages, const QString& fatal) {
    QString said = platformLayerSaid(messages);
    if (said.isEmpty()) return fatal.section(u'\n', 0, 0).toStdString();
    if (said.endsWith(u" in \"\"")) said.chop(6);
    const QString availableIntro = QStringLiteral("Available platform plugins are: ");
    if (const qsizetype at = fatal.indexOf(availableIntro); at >= 0) {
        const QString available = fatal.mid(at + availableIntro.size()).section(u'\n', 0, 0);
        said += QStringLiteral(" (available platforms: %1)").arg(available.endsWith(u'.') ? available.chopped(1) : available);
    }
    return said.toStdString();
}

// Standard error is given back first, so that the line reaches it.
[[noreturn]] void endHeld(const std::string& line) {
    held->standardError.Release();
    EndStartup(held->program, line);
}

std::string withServerReason(const std::string& line) {
    const std::string server = folded(held->standardError.Text());
    return server.empty() ? line + "." : line + ": " + server + ".";
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(held->mutex);
    // The toolkit goes on waiting for a thread it could not start.
    if (text.startsWith(u"QThread::start: Thread creation error"))
        endHeld("the toolkit cannot start: a thread could not be created" +
                (text.contains(u'(') ? text.mid(text.indexOf(u'(') - 1).toStdString() : std::string()) + ".");
    if (type != QtFatalMsg) {
        held->messages.push_back({type, context.category, text});
        return;
    }
    if (displayUnreachable(held->messages))
        endHeld(withServerReason("cannot connect to the display (" + triedDisplay(held->display) + ")"));
    endHeld("the toolkit cannot start: " + reason(held->messages, text));
}

// The bridge connects to its bus when it is first used; it is made here,
// where start-up is bounded and says what it waits for.
void startScreenReaderBridge() {
    StartupDoing("connecting to " + BridgeBus() + " for the screen-reader bridge");
    QAccessible::isActive();
}

}  // namespace

std::string DisplayArgument(int argc, char** argv) {
    std::string display;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-display" || option == "--display") display = argv[++i];
    }
    return display;
}

std::unique_ptr<QApplication> StartToolkit(const std::string& program, const std::string& display,
                                           const std::function<std::unique_ptr<QApplication>()>& start) {
    if (const std::string problem = ScaleFactorProblem(); !problem.empty()) EndStartup(program, problem);
    if (const std::string line = TurnAwayFromSilentBus(); !line.empty()) SayAtStartup(program, line);
    StartupDoing("starting the toolkit (" + triedDisplay(display) + ")");
    Held state;
    state.program = program;
    state.display = display;
    std::unique_ptr<QApplication> toolkit;
    {
        struct Holding {
            explicit Holding(Held& h) {
                held = &h;
                h.previous = qInstallMessageHandler(holdMessage);
            }
            ~Holding() {
                qInstallMessageHandler(held->previous);
                held = nullptr;
            }
        } holding(state);
        toolkit = start();
        startScreenReaderBridge();
        if (const std::string problem = ScreenProblem(platformSaid(state.messages).toStdString()); !problem.empty())
            endHeld(problem);
    }
    // The toolkit is there: what it said goes out as it would have.
    state.standardError.Release();
    const std::string written = state.standardError.Text();
    if (!written.empty()) {
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, written.data(), written.size());
    }
    for (const Message& m : state.messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        if (state.previous) state.previous(m.type, context, m.text);
    }
    return toolkit;
}
