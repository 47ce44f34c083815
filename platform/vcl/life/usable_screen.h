// Whether the toolkit has a screen the windows can be shown on. Some of its
// platforms start without one (linuxfb with no framebuffer) and then abort
// when the first window is made; some object to every window but Vulkan
// ones (vkkhrdisplay) and never show the others; and with fewer than 16
// bits of colour, the style's group frames crash while they are painted.
#pragma once

#include <string>

class ToolkitMessages;

// The fewest bits of colour per pixel the windows are drawn with.
constexpr int kLeastScreenDepth = 16;

// Empty when the windows can be shown; otherwise one sentence saying what
// is missing, with `platformSaid`, the platform's own first word at its
// start, when it has no screen, or its objection to an ordinary window.
// Needs the toolkit; makes a window and takes it down again, listening to
// what the toolkit says meanwhile.
std::string ScreenProblem(ToolkitMessages& messages, const std::string& platformSaid);
