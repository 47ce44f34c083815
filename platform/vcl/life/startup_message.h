// What start-up says when it cannot go on as asked: one line on standard
// error, "PROGRAM: ...", and for an end, status 1.
#pragma once

#include <string>

// An environment variable as start-up's lines name it: NAME="VALUE", or
// "NAME is not set".
std::string DescribedVariable(const char* name);

// Says `line` and goes on.
void SayAtStartup(const std::string& program, const std::string& line);

// Says `line` and ends the process with status 1 at once: nothing has been
// made yet that needs taking down.
[[noreturn]] void EndStartup(const std::string& program, const std::string& line);
