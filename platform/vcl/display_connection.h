// Starting the toolkit, which needs a display it can draw on.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QApplication;

// Runs `start`, which makes the toolkit's application object. When the
// toolkit cannot start, it would print several lines of advice and abort
// with a core dump; instead this prints one line, "PROGRAM: ...", and ends
// the process with status 1: "cannot connect to the display (...)", naming
// the display it tried, when the toolkit could not reach it, and otherwise
// the toolkit's own reason. A screen the toolkit's style cannot draw on
// (screen_depth.h) ends it the same way. The toolkit's other messages from
// its start are passed on unchanged.
std::unique_ptr<QApplication> ConnectToDisplay(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& start);
