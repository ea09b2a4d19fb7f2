/*
 * Runs the linked GoogleTest cases under one application object: a QApplication with the modal
 * guard when QV_TEST_GUI is defined, a QCoreApplication otherwise.
 */
#include <gtest/gtest.h>

#ifdef QV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>

#ifdef QV_TEST_GUI
#include "offscreen_leak_suppressions.h"
#include "unexpected_modal_guard.h"

QV_INSTALL_UNEXPECTED_MODAL_GUARD()
#endif

int main(int argc, char** argv)
{
    // Tests never need a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Made after the platform variable is set, because QApplication reads it during construction.
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
