#pragma once

// Qt's offscreen platform plugin never frees the screen, cursor and their
// bookkeeping that it makes when the application starts: the plugin's own
// allocations, the screen it adds (QScreen and QPlatformScreen with the
// system interface's record of it) and the weak reference to that screen.
// Each is named by a frame of its own stack, so that anything else leaked,
// a QObject's private data included, is reported.
// Fontconfig keeps the font patterns and caches it builds when Qt first asks
// for fonts until the process ends: they are named by its library.
// Included once per test program, by the file holding its main.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
