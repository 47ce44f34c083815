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
// lines of advice and abort, trap, or wait without end, this ends the
// process with one line instead (docs/design.md, "How the program ends"),
// naming `display` when the display asked for on the command line could not
// be reached. What the toolkit says while it starts is held in `messages`;
// when it starts, that and what was written to standard error meanwhile
// are passed on unchanged.
std::unique_ptr<QApplication> StartToolkit(ToolkitMessages& messages, const std::string& display,
                                           const std::function<std::unique_ptr<QApplication>()>& start);
