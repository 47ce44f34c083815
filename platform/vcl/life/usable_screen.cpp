#include "vcl/life/usable_screen.h"

#include "vcl/life/toolkit_messages.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

std::string platform() { return "the \"" + QGuiApplication::platformName().toStdString() + "\" platform"; }

// "SENTENCE." or "SENTENCE (WHAT THE PLATFORM SAID)."
std::string withReason(const std::string& sentence, std::string said) {
    while (!said.empty() && (said.back() == '.' || said.back() == ' ')) said.pop_back();
    return sentence + (said.empty() ? "" : " (" + said + ")") + ".";
}

// The first warning said while an ordinary window is made, as every form
// is; empty when the platform makes it without a word. The warnings go on
// as every other message does.
QString objectionToAWindow(ToolkitMessages& messages) {
    QString said;
    const ToolkitMessages::Listening objection(messages, [&said](const ToolkitMessage& message) {
        if ((message.type == QtWarningMsg || message.type == QtCriticalMsg) && said.isEmpty()) said = message.text;
        return false;
    });
    QWindow probe;
    probe.create();
    if (!probe.handle() && said.isEmpty()) said = QStringLiteral("no window was made");
    return said;
}

}  // namespace

std::string ScreenProblem(ToolkitMessages& messages, const std::string& platformSaid) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return withReason(platform() + " has no screen to show the window on", platformSaid);
    if (const QString said = objectionToAWindow(messages); !said.isEmpty())
        return withReason(platform() + " cannot show the window", said.toStdString());
    if (screen->depth() >= kLeastScreenDepth) return {};
    return "the screen has " + std::to_string(screen->depth()) + "-bit colour; at least " +
           std::to_string(kLeastScreenDepth) + "-bit colour is needed.";
}
