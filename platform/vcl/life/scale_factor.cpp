/*
 * Judges the same variable at two moments: first by its value alone, then, with the window built,
 * by the size it leads to. Text that is empty or not a number passes both checks.
 */
#include "vcl/life/scale_factor.h"

#include "vcl/base/program_line.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

constexpr char kVariable[] = "QT_SCALE_FACTOR";

// The factor as the toolkit reads it, when it reads one.
std::optional<double> scaleFactor() {
    const QByteArray text = qgetenv(kVariable);
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (text.isEmpty() || !ok) return std::nullopt;
    return factor;
}

std::string sizeText(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

}  // namespace

std::string ScaleFactorProblem() {
    const std::optional<double> factor = scaleFactor();
    // Infinity is above 0 as well, so it takes the finite test to catch it.
    if (!factor || (std::isfinite(*factor) && *factor > 0)) return {};
    return DescribedVariable(kVariable) + " leaves no window to show: the scale factor must be a number above 0.";
}

std::string ScaledWindowProblem(const QWidget& window) {
    const std::optional<double> factor = scaleFactor();
    if (!factor || *factor <= 1) return {};
    const QSize size = window.size();
    // Both sizes are in the toolkit's scaled units: at factor 4 a 1920x1080 screen counts as
    // 480x270, so a window 600 wide does not fit. One screen that holds it is enough.
    for (const QScreen* screen : QGuiApplication::screens())
        if (size.width() <= screen->size().width() && size.height() <= screen->size().height()) return {};
    return DescribedVariable(kVariable) + " makes the window " + sizeText(size * window.devicePixelRatioF()) +
           " pixels, larger than every screen.";
}
