#include "vcl/life/toolkit_start.h"

#include "vcl/base/program_line.h"
#include "vcl/base/system.h"
#include "vcl/life/lack_of_memory.h"
#include "vcl/life/startup_checks.h"
#include "vcl/life/startup_watch.h"

#include <QAccessible>
#include <QApplication>

#include <string_view>

namespace {

// The toolkit's message handler is a plain function: this is its one way
// to the capture, which its owner's scope holds, while the capture lives.
ToolkitMessages* capture = nullptr;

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
        const std::string_view line = WithoutTrailing(text.substr(start, end - start), "\r .");
        if (!line.empty()) out += (out.empty() ? "" : "; ") + std::string(line);
        start = end + 1;
    }
    return out;
}

// The first thing the platform layer said under its own category.
QString platformLayerSaid(const std::vector<ToolkitMessage>& messages) {
    return FirstSaid(messages, [](const ToolkitMessage& m) { return m.category.startsWith("qt.qpa"); });
}

// The same, or else the first warning that is not the toolkit's note on
// its runtime folder: some platforms warn under no category.
QString platformSaid(const std::vector<ToolkitMessage>& messages) {
    if (QString said = platformLayerSaid(messages); !said.isEmpty()) return said;
    return FirstSaid(messages, [](const ToolkitMessage& m) { return IsWarning(m) && !m.text.startsWith(u"QStandardPaths"); });
}

// Why the toolkit did not start, in its own words: what its platform layer
// said, without an empty folder it looked in, and the platforms it has, or
// else the first line of its last word.
std::string reason(const std::vector<ToolkitMessage>& messages, const QString& fatal) {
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

// While the toolkit starts: ends the process with one line when the
// toolkit says it cannot go on; takes no other message.
bool endWhenCannotStart(const ToolkitMessage& message, const ToolkitMessages& messages,
                        const HeldStandardError& standardError, const std::string& display) {
    // The toolkit goes on waiting for a thread it could not start.
    if (const QString& text = message.text; text.startsWith(u"QThread::start: Thread creation error"))
        EndWithLine("the toolkit cannot start: a thread could not be created" +
                    (text.contains(u'(') ? text.mid(text.indexOf(u'(') - 1).toStdString() : std::string()) + ".");
    if (message.type != QtFatalMsg) return false;
    const std::vector<ToolkitMessage> before = messages.Held();
    // The platform layer's first word: the display could not be reached.
    if (platformLayerSaid(before).startsWith(u"could not connect to display")) {
        const std::string server = folded(standardError.Text());  // the display server's own reason
        EndWithLine({"cannot connect to the display (", triedDisplay(display), ")", server.empty() ? "" : ": ", server, "."});
    }
    EndWithLine("the toolkit cannot start: " + reason(before, message.text));
}

// The bridge connects to its bus when it is first used; it is made here,
// where start-up is bounded and says what it waits for.
void startScreenReaderBridge() {
    StartupDoing("connecting to " + BridgeBus() + " for the screen-reader bridge");
    // Its connection runs on a thread of its own, which cannot survive
    // starting with too little memory left.
    if (TooLittleMemoryForAThread()) EndForLackOfMemory("for the screen-reader bridge");
    QAccessible::isActive();
}

}  // namespace

ToolkitMessages::ToolkitMessages(Listener always) : always_(std::move(always)) {
    if (capture) throw Exception("The toolkit's messages are already taken.");
    capture = this;
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        capture->take({type, context.category, text});
    });
}

ToolkitMessages::~ToolkitMessages() {
    PassOnHeld();
    qInstallMessageHandler(previous_);
    capture = nullptr;
}

void ToolkitMessages::Hold(Listener whileHeld) {
    const std::lock_guard lock(mutex_);
    holding_ = true;
    whileHeld_ = std::move(whileHeld);
}

void ToolkitMessages::PassOnHeld() {
    const std::lock_guard lock(mutex_);
    whileHeld_ = nullptr;  // first: what it holds is given back before what was held goes on
    for (const ToolkitMessage& message : held_) passOn(message);
    DropHeld();
}

void ToolkitMessages::DropHeld() {
    const std::lock_guard lock(mutex_);
    whileHeld_ = nullptr;
    holding_ = false;
    held_.clear();
}

std::vector<ToolkitMessage> ToolkitMessages::Held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

void ToolkitMessages::take(const ToolkitMessage& message) {
    const std::lock_guard lock(mutex_);
    if ((whileHeld_ && whileHeld_(message)) || (always_ && always_(message))) return;
    // A fatal one goes on at once, after what was held: the toolkit ends
    // the process when the handler returns.
    if (message.type == QtFatalMsg) PassOnHeld();
    if (holding_) held_.push_back(message);
    else passOn(message);
}

void ToolkitMessages::passOn(const ToolkitMessage& message) const {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
    if (previous_) previous_(message.type, context, message.text);
}

std::string DisplayArgument(int argc, char** argv) {
    std::string display;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-display" || option == "--display") display = argv[++i];
    }
    return display;
}

std::unique_ptr<QApplication> StartToolkit(ToolkitMessages& messages, int& argc, char** argv) {
    EndOnProblem(ScaleFactorProblem());
    if (const std::string line = TurnAwayFromSilentBus(); !line.empty()) SayLine(line);
    const std::string display = DisplayArgument(argc, argv);
    StartupDoing("starting the toolkit (" + triedDisplay(display) + ")");
    // Standard error is held for as long as the listener that reads it.
    messages.Hold([&messages, display, held = std::make_shared<const HeldStandardError>()](const ToolkitMessage& m) {
        return endWhenCannotStart(m, messages, *held, display);
    });
    auto toolkit = std::make_unique<QApplication>(argc, argv);
    startScreenReaderBridge();
    EndOnProblem(ScreenProblem(platformSaid(messages.Held()).toStdString()));
    // The toolkit is there: what it said goes out as it would have.
    messages.PassOnHeld();
    return toolkit;
}
