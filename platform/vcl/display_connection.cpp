#include "display_connection.h"

#include "screen_depth.h"

#include <QApplication>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What the toolkit says while it starts, held back until it is known
// whether it started. The handler is a plain function, so its state is
// here; it only exists while ConnectToDisplay runs.
struct HeldMessages {
    std::mutex mutex;
    std::vector<Message> messages;
    std::string program;
    QtMessageHandler previous = nullptr;
};
HeldMessages* held = nullptr;

std::string described(const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(variable) + (value && *value ? "=\"" + std::string(value) + "\"" : " is not set");
}

// The toolkit's own word that the display could not be reached.
bool displayUnreachable(const std::vector<Message>& messages) {
    for (const Message& m : messages)
        if (m.category == "qt.qpa.xcb" && m.text.startsWith(u"could not connect to display")) return true;
    return false;
}

// Why the toolkit did not start, in its own words: the first thing its
// platform layer said, or else the first line of its last word.
QString reason(const std::vector<Message>& messages, const QString& fatal) {
    for (const Message& m : messages)
        if (m.category.startsWith("qt.qpa")) return m.text;
    return fatal.section(u'\n', 0, 0);
}

// Nothing has been made that needs taking down.
[[noreturn]] void endStartup(const std::string& program, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
    std::fflush(stderr);
    _exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(held->mutex);
    if (type != QtFatalMsg) {
        held->messages.push_back({type, context.category, text});
        return;
    }
    if (displayUnreachable(held->messages))
        endStartup(held->program, "cannot connect to the display (" + described("DISPLAY") + ", " + described("WAYLAND_DISPLAY") + ").");
    endStartup(held->program, "the toolkit cannot start: " + reason(held->messages, text).toStdString());
}

}  // namespace

std::unique_ptr<QApplication> ConnectToDisplay(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& start) {
    HeldMessages messages;
    messages.program = program;
    std::unique_ptr<QApplication> toolkit;
    {
        struct Holding {
            explicit Holding(HeldMessages& m) {
                held = &m;
                m.previous = qInstallMessageHandler(holdMessage);
            }
            ~Holding() {
                qInstallMessageHandler(held->previous);
                held = nullptr;
            }
        } holding(messages);
        toolkit = start();
    }
    // The toolkit is there: what it said goes out as it would have.
    for (const Message& m : messages.messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        if (messages.previous) messages.previous(m.type, context, m.text);
    }
    if (const std::string problem = ScreenDepthProblem(); !problem.empty()) {
        toolkit.reset();
        endStartup(program, problem);
    }
    return toolkit;
}
