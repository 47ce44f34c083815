// The program's own lines on standard error, "extpen: ...", with the name
// the build gave the program, and the end that follows one where nothing
// can be unwound (docs/design.md, "How the program ends"). Saying a line
// allocates nothing and uses only write(), so it may be done from a signal
// handler, and when memory has run out.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The status of a program that could not do what it was started for.
constexpr int kFailedStatus = 1;

// The program's name as the build knows it.
std::string_view ProgramName();

// Says "PROGRAM: " and the parts, one after another, then a line break.
void SayLine(std::initializer_list<std::string_view> parts) noexcept;
inline void SayLine(std::string_view line) noexcept { SayLine({line}); }

// Says the line and ends the process with kFailedStatus at once.
[[noreturn]] void EndWithLine(std::initializer_list<std::string_view> parts) noexcept;
[[noreturn]] inline void EndWithLine(std::string_view line) noexcept { EndWithLine({line}); }
// The same for a check's `problem`, unless it is empty: then nothing.
inline void EndOnProblem(std::string_view problem) noexcept {
    if (!problem.empty()) EndWithLine(problem);
}

// Standard error taken into a file while this lives, as the toolkit's
// start takes it to read the display server's reasons; the program's lines
// go where it was. When this goes, standard error is itself again, and what
// was written to it meanwhile follows there.
class HeldStandardError {
public:
    HeldStandardError();
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // What was written to it so far.
    std::string Text() const;

private:
    int saved_;  // standard error as it was
    int file_;
    int linesBefore_ = -1;  // where the lines went before, while it is held
};

// `text` without any of `characters` at its end: what another program
// said, its full stop and trailing blanks taken off, to stand inside a
// line of the program's own. Allocates nothing.
inline std::string_view WithoutTrailing(std::string_view text, std::string_view characters) noexcept {
    return text.substr(0, text.find_last_not_of(characters) + 1);  // npos + 1 is 0
}

// An environment variable as the program's lines name it: NAME="VALUE", or
// "NAME is not set".
std::string DescribedVariable(const char* name);
