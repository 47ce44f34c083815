// The options the program answers itself, before it needs a display, and
// the arguments it leaves to the toolkit.
#include "vcl/life/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The expected texts repeat these strings: kVersion joins the name and version, and the help must
// open with the name, " - " and the last string. Change them together.
const ProgramIdentity kProgram{"extpen", "1.0.0", "see how a pen shapes a stroke"};
const std::string kVersion = "extpen 1.0.0\n";

struct Answer {
    std::optional<int> status;
    std::string output;
};

// Takes the arguments by value because the pointers must be to mutable characters; they point into
// this copy, which is not resized while they are in use. No program name is put in front, so the
// first element is already an argument.
Answer answer(std::vector<std::string> arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    std::ostringstream out;
    const std::optional<int> status = AnswerOwnOption(kProgram, pointers, out);
    return {status, out.str()};
}

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool answered;
    bool help;  // when answered: the help, not the version
};

// Where both options appear, the earlier one decides: "-v", "-h" expects the version. The last row
// pins exact matching, so a different case, "-version" or the bundled "-vh" goes unanswered.
const Case kCases[] = {
    {"nothing", {}, false, false},
    {"the version", {"--version"}, true, false},
    {"the help", {"--help"}, true, true},
    {"the version's short form", {"-v"}, true, false},
    {"the help's short form", {"-h"}, true, true},
    {"the help's other short form", {"-?"}, true, true},
    {"a short form after Qt's options", {"-style", "windows", "-v"}, true, false},
    {"the first of short help and version", {"-v", "-h"}, true, false},
    {"the version after Qt's options", {"-platform", "offscreen", "-style", "windows", "--version"}, true, false},
    {"the first of help and version", {"--help", "--version"}, true, true},
    {"the first of version and help", {"--version", "--help"}, true, false},
    {"only Qt's options", {"-platform", "offscreen", "-reverse"}, false, false},
    {"unknown arguments", {"--versions", "-version", "-V", "-H", "--HELP", "-vh", "file.txt"}, false, false},
};

TEST(CommandLine, AnswersHelpAndVersionAndLeavesTheRestToTheToolkit) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Answer got = answer(c.arguments);
        if (!c.answered) {
            EXPECT_FALSE(got.status.has_value());
            EXPECT_EQ(got.output, "");
            continue;
        }
        EXPECT_EQ(got.status, std::optional<int>(0));
        if (c.help) {
            // Searching backwards from position 0 can only match at the very start, so 0 means the
            // output begins with this line.
            EXPECT_EQ(got.output.rfind("extpen - see how a pen shapes a stroke\n", 0), 0u) << got.output;
            for (const char* listed : {"-h, -?, --help", "-v, --version", "-platform", "Ctrl+W", "Ctrl+Q"})
                EXPECT_NE(got.output.find(listed), std::string::npos) << listed << " in " << got.output;
        } else {
            // Compares the whole output, so help text printed after the version would fail here.
            EXPECT_EQ(got.output, kVersion);
        }
    }
}

}  // namespace
