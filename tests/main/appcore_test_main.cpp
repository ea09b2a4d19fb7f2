#include <gtest/gtest.h>

#include <cstdlib>

// The application object is the Qt application, so each test makes its own;
// this main makes none.

#include "offscreen_leak_suppressions.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
