#include "vcl/base/program_line.h"
#include "vcl/life/application.h"
#include "vcl/life/command_line.h"
#include "vcl/life/lack_of_memory.h"
#include "vcl/life/startup_checks.h"
#include "vcl/life/startup_watch.h"

#include <iostream>
#include <span>

// The one owner of the application object, and through it of everything
// the toolkit shows: all of it is gone before any static destructor runs.
int main(int argc, char** argv) {
    const ProgramIdentity program{ProgramName(), PROGRAM_VERSION, PROGRAM_SUMMARY};
    const auto arguments = std::span(argv, std::size_t(argc)).subspan(argc > 0 ? 1 : 0);
    if (const auto status = AnswerOwnOption(program, arguments, std::cout)) {
        if (std::cout.flush()) return *status;
        SayLine("cannot write to standard output");
        return kFailedStatus;
    }
    // Before anything takes a descriptor of its own.
    EndOnProblem(DescriptorLimitProblem());
    try {
        LackOfMemoryWatch lackOfMemory;
        StartupWatch startup;
        TApplication application(argc, argv);
        WinMain();
        return application.ExitCode();
    } catch (const std::exception& error) {  // what fails before the toolkit could show it in a box
        if (IsLackOfMemory(error)) EndForLackOfMemory(error);
        SayLine(error.what());
        return kFailedStatus;
    }
}
