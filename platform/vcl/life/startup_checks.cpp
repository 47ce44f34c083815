#include "vcl/life/startup_checks.h"

#include "vcl/base/program_line.h"
#include "vcl/life/toolkit_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <sys/resource.h>

#include <cmath>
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
