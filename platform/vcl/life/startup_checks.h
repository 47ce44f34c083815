// Start-up's checks, where the toolkit would otherwise fail in ways that
// name something else, abort, trap, or show no window (docs/design.md,
// "How the program ends"). Each is made where its answer is first known,
// and returns empty when all is well, otherwise one sentence for the
// program's line.
#pragma once

#include <string>

class QWidget;
class ToolkitMessages;

// The toolkit takes about a dozen descriptors (display, buses, wake-up
// events, the signal pipe); the rest is room for fonts and error boxes.
constexpr int kLeastFreeDescriptors = 32;
// Before anything takes a descriptor of its own.
std::string DescriptorLimitProblem();

// Before the toolkit starts: the scale factor (QT_SCALE_FACTOR), when it
// is a number (the toolkit ignores anything else) and not above zero.
std::string ScaleFactorProblem();
// Once `window` is built, before it is shown: a factor above 1 that makes
// it larger than every screen.
std::string ScaledWindowProblem(const QWidget& window);

// Once the toolkit has started, before any window is made: no screen, or
// too few bits of colour (below 16); `platformSaid`, the platform's own
// first word, ends the line when there is no screen.
std::string ScreenProblem(const std::string& platformSaid);

// Once the main window is built and placed, before it is shown: makes its
// native window, holding what the toolkit says meanwhile, which goes on
// when the platform made it. Otherwise the platform's objection (its first
// warning), and what was held is left unsaid.
std::string WindowProblem(ToolkitMessages& messages, QWidget& window);
