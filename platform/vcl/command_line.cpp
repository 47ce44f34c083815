/*
 * Answers --help or --version on the given stream and returns 0; without either it returns no
 * value and writes nothing.
 */
#include "command_line.h"

#include <string_view>

namespace {

void writeHelp(const ProgramIdentity& program, std::ostream& out) {
    out << program.name << " - " << program.summary << "\n\n"
        << "Usage: " << program.name << " [OPTION]...\n"
        << "  --help       show this help and exit\n"
        << "  --version    show the version and exit\n\n"
        << "Qt's standard options apply too, such as -platform NAME, -display DISPLAY,\n"
        << "-style NAME and -reverse. Other arguments are ignored.\n";
}

}  // namespace

std::optional<int> AnswerOwnOption(const ProgramIdentity& program, std::span<char* const> arguments,
                                   std::ostream& out) {
    // The first match wins: "--version --help" prints only the version. Whole arguments are
    // compared, so "--help=x" is passed over like the ones meant for Qt.
    for (const char* argument : arguments) {
        const std::string_view option = argument;
        if (option == "--help") {
            writeHelp(program, out);
            return 0;
        }
        if (option == "--version") {
            out << program.name << ' ' << program.version << '\n';
            return 0;
        }
    }
    return std::nullopt;
}
