// Runs widget tests on Qt's offscreen platform unless a display is asked
// for, with the application object living for the whole run, as in the
// program.
#include "scratch_runtime.h"
#include "vcl/life/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const testing_support::ScratchRuntimeFolder runtime;  // outlives the application
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
