// Start-up's checks, where the toolkit would otherwise fail in ways that
// name something else, abort, trap, wait without end or show no window
// (docs/design.md, "How the program ends"). Each is made where its answer
// is first known, and returns empty when all is well, otherwise one
// sentence for the program's line.
#pragma once

#include <chrono>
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

// Before the toolkit starts: the bus its screen-reader bridge connects to
// (the accessibility bus named by AT_SPI_BUS_ADDRESS, or else the session
// bus), which the bridge waits for without end when it accepts and never
// answers (a bus daemon stopped or hung). Not an ending: points the toolkit
// at no bus in place of a silent one, returning the sentence that says so,
// and at none, silently, when there is no session bus, so none is launched.
std::string TurnAwayFromSilentBus();
// The bus the bridge connects to first, for start-up's lines: "the session
// bus (DBUS_SESSION_BUS_ADDRESS=...)" or "the accessibility bus
// (AT_SPI_BUS_ADDRESS=...)".
std::string BridgeBus();

enum class BusAnswer {
    Answers,     // it answered, or refused at once: the toolkit will not wait on it
    Silent,      // it accepted, or neither accepted nor refused, and said nothing within the patience
    NotChecked,  // no bus is named, or its transport is not one this can try
};
// Tries the bus at a D-Bus address ("unix:path=...;tcp:host=...,port=...")
// as the D-Bus library would: each socket in turn (a Unix socket, or each
// address of a tcp host) until one accepts, and on it the first words of
// the authentication. Any other transport (nonce-tcp, unixexec, ...) met
// first leaves it NotChecked.
BusAnswer TryBus(const std::string& address, std::chrono::milliseconds patience);

// Once the toolkit has started, before any window is made: no screen, or
// too few bits of colour (below 16); `platformSaid`, the platform's own
// first word, ends the line when there is no screen.
std::string ScreenProblem(const std::string& platformSaid);

// Once the main window is built and placed, before it is shown: makes its
// native window, holding what the toolkit says meanwhile, which goes on
// when the platform made it. Otherwise the platform's objection (its first
// warning), and what was held is left unsaid.
std::string WindowProblem(ToolkitMessages& messages, QWidget& window);
