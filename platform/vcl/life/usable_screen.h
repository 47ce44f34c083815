// Whether the windows can be shown. Some of the toolkit's platforms start
// without a screen (linuxfb with no framebuffer) and then abort when the
// first window is made; some object to every window but Vulkan ones
// (vkkhrdisplay) and never show the others; and with fewer than 16 bits
// of colour, the style's group frames crash while they are painted.
#pragma once

#include <string>

class QWidget;
class ToolkitMessages;

// The fewest bits of colour per pixel the windows are drawn with.
constexpr int kLeastScreenDepth = 16;

// Once the toolkit has started, before any window is made: empty when it
// has a screen of enough colour; otherwise one sentence saying what is
// missing, with `platformSaid`, the platform's own first word, at its end
// when it has no screen.
std::string ScreenProblem(const std::string& platformSaid);

// Once the main window is built and placed, before it is shown: makes its
// native window, holding what the toolkit says meanwhile. Empty when the
// platform made it, and what was held goes on; otherwise one sentence with
// the platform's objection (its first warning), and what was held is left
// unsaid.
std::string WindowProblem(ToolkitMessages& messages, QWidget& window);
