// Starting the toolkit, which needs a display.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QApplication;

// Runs `start`, which makes the toolkit's application object. Without a
// display to connect to, the toolkit would print several lines of advice
// and abort with a core dump; instead this prints one line naming the
// display it tried, "PROGRAM: ...", and ends the process with status 1.
// The toolkit's other messages from its start are passed on unchanged.
std::unique_ptr<QApplication> ConnectToDisplay(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& start);
