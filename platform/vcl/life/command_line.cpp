/*
 * Takes the arguments left to right and returns at the first that is exactly a help or version
 * option, so `-v --help` prints the version alone. Position does not matter: in `-style NAME -v`
 * the `-v` still counts.
 */
#include "vcl/life/command_line.h"

std::optional<int> AnswerOwnOption(const ProgramIdentity& program, std::span<char* const> arguments,
                                   std::ostream& out) {
    // Each with its short forms, as Qt programs spell them.
    for (const std::string_view option : arguments) {
        if (option == "--help" || option == "-h" || option == "-?") {
            out << program.name << " - " << program.summary << "\n\n"
                << "Usage: " << program.name << " [OPTION]...\n"
                << "  -h, -?, --help    show this help and exit\n"
                << "  -v, --version     show the version and exit\n\n"
                << "Qt's standard options apply too, such as -platform NAME, -display DISPLAY,\n"
                << "-style NAME and -reverse. Other arguments are ignored.\n\n"
                << "Ctrl+W or Ctrl+Q in the window ends the program, as closing the window does.\n";
            // Zero is an answer too: the caller has to test whether a status is there, not its
            // value.
            return 0;
        }
        if (option == "--version" || option == "-v") {
            out << program.name << ' ' << program.version << '\n';
            return 0;
        }
    }
    return std::nullopt;
}
