#pragma once

#include <models/prompts/window_work.h>

// The models' long reads run on a worker under the main window's progress
// page: the application's progress handler shows the busy display and the
// text, and the page offers Cancel, which the work hears through that
// handler. Without the application or its window (a test's models alone)
// the work runs on a worker that nothing shows. Installed once at start-up,
// for the life of the process; window's thread only.
class ApplicationWindowWork : public WindowWork
{
public:
    void run(QString const& text, std::function<void(ProgressHandler& progress)> const& work) override;
    void runHere(QString const& text, std::function<void(ProgressHandler& progress)> const& work) override;
};
