#include "vcl/life/usable_screen.h"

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
// is; empty when the platform makes it without a word. The handler is a
// plain function, so what it gathers is here, only while the window is made.
QString* objection = nullptr;

void noteObjection(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && objection->isEmpty()) *objection = text;
}

QString objectionToAWindow() {
    QString said;
    objection = &said;
    const QtMessageHandler previous = qInstallMessageHandler(noteObjection);
    {
        QWindow probe;
        probe.create();
        if (!probe.handle() && said.isEmpty()) said = QStringLiteral("no window was made");
    }
    qInstallMessageHandler(previous);
    objection = nullptr;
    return said;
}

}  // namespace

std::string ScreenProblem(const std::string& platformSaid) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return withReason(platform() + " has no screen to show the window on", platformSaid);
    if (const QString said = objectionToAWindow(); !said.isEmpty())
        return withReason(platform() + " cannot show the window", said.toStdString());
    if (screen->depth() >= kLeastScreenDepth) return {};
    return "the screen has " + std::to_string(screen->depth()) + "-bit colour; at least " +
           std::to_string(kLeastScreenDepth) + "-bit colour is needed.";
}
