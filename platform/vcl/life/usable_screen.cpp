// The screen's checks, and the platform's word on the main window's own.
#include "vcl/life/usable_screen.h"

#include "vcl/base/program_line.h"
#include "vcl/life/toolkit_messages.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

std::string platform() { return "the \"" + QGuiApplication::platformName().toStdString() + "\" platform"; }

// "SENTENCE." or "SENTENCE (WHAT THE PLATFORM SAID)."
std::string withReason(const std::string& sentence, const std::string& platformSaid) {
    // Trailing stops and spaces go, as the sentence adds its own full stop after the bracket; a
    // reason of nothing else counts as none.
    const std::string said(WithoutTrailing(platformSaid, ". "));
    return sentence + (said.empty() ? "" : " (" + said + ")") + ".";
}

}  // namespace

std::string ScreenProblem(const std::string& platformSaid) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return withReason(platform() + " has no screen to show the window on", platformSaid);
    // A depth of exactly 16 passes; 15 gets the sentence below.
    if (screen->depth() >= kLeastScreenDepth) return {};
    return "the screen has " + std::to_string(screen->depth()) + "-bit colour; at least " +
           std::to_string(kLeastScreenDepth) + "-bit colour is needed.";
}

std::string WindowProblem(ToolkitMessages& messages, QWidget& window) {
    messages.Hold();
    // Called for its effect: asking for the id forces the native window into being, so the hold
    // must already be on to catch the platform's warnings.
    window.winId();
    const QWindow* made = window.windowHandle();
    // One warning is enough to fail, even if a window was made.
    QString said = FirstSaid(messages.Held(), IsWarning);
    // A platform may also fail without a word: a missing platform handle tells.
    if (said.isEmpty() && (!made || !made->handle())) said = QStringLiteral("no window was made");
    if (said.isEmpty()) {
        messages.PassOnHeld();
        return {};
    }
    messages.DropHeld();
    return withReason(platform() + " cannot show the window", said.toStdString());
}
