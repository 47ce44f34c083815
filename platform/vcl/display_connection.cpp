#include "display_connection.h"

#include <QApplication>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// What the toolkit says while it starts, held back until it is known
// whether it reached a display. The handler is a plain function, so its
// state is here; it only exists while ConnectToDisplay runs.
struct HeldMessages {
    std::mutex mutex;
    std::vector<std::pair<QtMsgType, QString>> messages;
    std::string program;
    QtMessageHandler previous = nullptr;
};
HeldMessages* held = nullptr;

std::string described(const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(variable) + (value && *value ? "=\"" + std::string(value) + "\"" : " is not set");
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        std::lock_guard lock(held->mutex);
        held->messages.emplace_back(type, text);
        return;
    }
    (void)context;
    // A fatal message while starting means the display could not be used.
    std::fprintf(stderr, "%s: cannot connect to the display (%s, %s).\n", held->program.c_str(),
                 described("DISPLAY").c_str(), described("WAYLAND_DISPLAY").c_str());
    std::fflush(stderr);
    _exit(1);  // nothing has been made that needs taking down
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
    // The display is there: what the toolkit said goes out as it would have.
    const QMessageLogContext context;
    for (const auto& [type, text] : messages.messages)
        if (messages.previous) messages.previous(type, context, text);
    return toolkit;
}
