// What start-up checks where the toolkit would otherwise fail in ways that
// name something else, abort, trap, or show no window. Each check is made
// where its answer is first known, and returns empty when all is well,
// otherwise one sentence for the program's line (program_line.h).
#pragma once

#include <string>

class QWidget;
class ToolkitMessages;

// File descriptors: with too few, the toolkit blames a missing platform
// plugin, or the event loop's library reports an error and traps. The
// toolkit takes about a dozen (display, buses, wake-up events, the signal
// pipe); the rest is room for fonts and error boxes.
constexpr int kLeastFreeDescriptors = 32;
// Before anything takes a descriptor of its own: the limit (ulimit -n)
// and what is needed, when too few are free.
std::string DescriptorLimitProblem();

// The toolkit's scale factor (QT_SCALE_FACTOR), which it applies to every
// window as it is: at zero it never shows one, below zero it shows a 1x1
// window, and a large one asks for a window far larger than any screen.
// Before the toolkit starts: what it is and what it must be, when it is a
// number (the toolkit ignores anything else) and not above zero.
std::string ScaleFactorProblem();
// Once `window` is built, before it is shown: how large it is, when the
// factor is above 1 and makes it larger than every screen.
std::string ScaledWindowProblem(const QWidget& window);

// The screen: some of the toolkit's platforms start without one (linuxfb
// with no framebuffer) and then abort when the first window is made; some
// object to every window but Vulkan ones (vkkhrdisplay) and never show the
// others; and with fewer than 16 bits of colour, the style's group frames
// crash while they are painted.
constexpr int kLeastScreenDepth = 16;
// Once the toolkit has started, before any window is made: what is
// missing, with `platformSaid`, the platform's own first word, at its end
// when it has no screen.
std::string ScreenProblem(const std::string& platformSaid);

// Once the main window is built and placed, before it is shown: makes its
// native window, holding what the toolkit says meanwhile, which goes on
// when the platform made it. Otherwise the platform's objection (its first
// warning), and what was held is left unsaid.
std::string WindowProblem(ToolkitMessages& messages, QWidget& window);
