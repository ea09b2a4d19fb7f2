/*
 * Keeps one process-wide pointer to the application object: install replaces it, null included,
 * and instance returns it without ownership.
 */
#include "main_window_application.h"

namespace {
MainWindowApplication* g_mainWindowApplication = nullptr;
} // namespace

MainWindowApplication::~MainWindowApplication() = default;

MainWindowApplication* MainWindowApplication::instance()
{
    return g_mainWindowApplication;
}

void MainWindowApplication::install(MainWindowApplication* application)
{
    g_mainWindowApplication = application;
}
