#include <gtest/gtest.h>

#include <cstdlib>

// The application object is the Qt application, so each test makes its own;
// this main makes none.

#include "offscreen_leak_suppressions.h"
#include "unexpected_modal_guard.h"

// A modal box that no test answers fails its test instead of hanging it.
QV_INSTALL_UNEXPECTED_MODAL_GUARD()

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
