// The toolkit's scale factor (QT_SCALE_FACTOR), which it applies to every
// window as it is: at zero it never shows one, below zero it shows a 1x1
// window, and a large one asks for a window far larger than any screen.
#pragma once

#include <string>

class QWidget;

// Before the toolkit starts: empty when QT_SCALE_FACTOR is unset, not a
// number (the toolkit then ignores it) or above zero; otherwise one
// sentence saying what it is and what it must be.
std::string ScaleFactorProblem();

// Once `window` is built, before it is shown: empty unless QT_SCALE_FACTOR
// is above 1 and makes `window` larger than every screen; then one
// sentence saying how large it is.
std::string ScaledWindowProblem(const QWidget& window);
