// Runs widget tests on Qt's offscreen platform unless a display is asked
// for, with the application object living for the whole run, as in the
// program.
#include "vcl/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {  // Qt wants a private runtime folder
        const std::string runtime = "/tmp/extpen-tests-" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
