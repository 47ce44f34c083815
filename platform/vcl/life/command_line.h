// The command line as a desktop program takes it: --help (-h, -?) and
// --version (-v) are answered at once, before any display is needed;
// everything else goes to the toolkit, and what neither knows is ignored.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

struct ProgramIdentity {
    std::string_view name;
    std::string_view version;
    std::string_view summary;  // what the program does, in a few words
};

// When `arguments` (the program's name left out) ask for help or for the
// version, answers the first of the two on `out` and returns the exit
// status; otherwise writes nothing and returns nothing.
std::optional<int> AnswerOwnOption(const ProgramIdentity& program, std::span<char* const> arguments,
                                   std::ostream& out);
