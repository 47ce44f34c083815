/*
 * Words start-up's messages, writes them to standard error and can end the process after one.
 */
#include "vcl/life/startup_message.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string DescribedVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    return std::string(name) + (value && *value ? "=\"" + std::string(value) + "\"" : " is not set");
}

void SayAtStartup(const std::string& program, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
    std::fflush(stderr);
}

void EndStartup(const std::string& program, const std::string& line) {
    SayAtStartup(program, line);
    // Runs no exit handlers or static destructors.
    _exit(1);
}
