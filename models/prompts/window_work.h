#pragma once

#include <functional>

class ProgressHandler;
class QString;

// Runs a long read that a model starts from the window (a picture the user
// chose, image files to import) off the window's thread: the window's
// thread runs its events meanwhile, so the window keeps drawing, shows its
// busy display with the text given and offers its Cancel, which the work
// hears through the handler it is handed (isCancelled()). The program
// installs the window's (the main window's progress page); without one the
// work still runs on a worker, shown nowhere and without a Cancel.
//
// run() returns only once the work has ended, so what the work touches
// need only outlive the call; the work touches nothing of the model, the
// project or the window (its results go back through what it captured,
// and are applied on the window's thread after the call: commands and
// questions to the user never run on the worker). The window's thread
// runs every event meanwhile, the project's closing among them: a caller
// checks that what it applies to is still there. Window's thread only.
class WindowWork
{
public:
    virtual ~WindowWork();

    // Runs work on a worker under a busy display of text and returns once
    // it has ended; what work throws is thrown here.
    virtual void run(QString const& text, std::function<void(ProgressHandler& progress)> const& work) = 0;
    // Runs work here, on the window's thread, under the busy display of
    // text with its Cancel, for work that uses what only that thread may
    // (the fixture library's import) and puts its long steps on a worker
    // (OffWindowThread) reporting to the handler it is handed: under the
    // display, which covers the window, those steps run every event, so a
    // click reaches only the display and its Cancel is heard. Without a
    // display (the default) the work gets a handler of its own.
    virtual void runHere(QString const& text, std::function<void(ProgressHandler& progress)> const& work);

    // The installed work runner, else one that runs the work on a worker
    // with a handler of its own.
    static WindowWork& current();
    // Installs a runner, as the program does (null restores the default);
    // not owned, it must outlive its installation.
    static void install(WindowWork* work);
};
