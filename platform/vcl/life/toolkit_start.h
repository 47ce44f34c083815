// Starting the toolkit, which needs a display it can draw on, or saying in
// one line why it cannot be started.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QApplication;
class ToolkitMessages;

// The display asked for on the command line (-display or --display, as the
// toolkit reads it), or empty.
std::string DisplayArgument(int argc, char** argv);

// Runs `start`, which makes the toolkit's application object, and starts
// the toolkit's screen-reader bridge. Where the toolkit would print several
// lines of advice and abort, trap, or wait without end, this prints one
// line and ends the process with status 1 (program_line.h):
//  - before it starts: a scale factor of zero or below (startup_checks.h);
//  - "cannot connect to the display (...)", naming the display it tried
//    (`display`, from the command line, or else the environment's) and the
//    display server's own reason, when the toolkit could not reach it;
//  - "the toolkit cannot start: " and the toolkit's own reason otherwise,
//    with the platforms there are when the one asked for is not, and when
//    a thread it needs cannot be created;
//  - no screen the windows can be shown on (startup_checks.h).
// A bus for the screen-reader bridge that does not answer is left out, with
// one line that says so (session_bus.h). What the toolkit says while it
// starts is held in `messages`; when it starts, that and what was written
// to standard error meanwhile are passed on unchanged.
std::unique_ptr<QApplication> StartToolkit(ToolkitMessages& messages, const std::string& display,
                                           const std::function<std::unique_ptr<QApplication>()>& start);
