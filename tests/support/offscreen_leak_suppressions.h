#pragma once

// Qt's offscreen platform plugin never frees the screen, cursor and their
// bookkeeping that it makes when the application starts. Qt is built without
// frame pointers, so these stacks end in the frames named here; a leak in
// the tests' own code still shows as a direct leak with the test's frames.
// Included once per test program, by the file holding its main.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:QObject::QObject\n";
}
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
