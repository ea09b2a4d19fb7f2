/*
 * Chooses between the installed runner and a built-in one that shows nothing, and gives runHere()
 * a default that calls the work directly on the caller's thread.
 */
#include "window_work.h"

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>

#include <QString>

namespace WindowWorkInstance {

WindowWork* installed = nullptr;

// A worker with a handler of its own, which no window shows and nothing
// cancels.
class Unshown : public WindowWork
{
public:
    void run(QString const& text, std::function<void(ProgressHandler& progress)> const& work) override
    {
        ProgressHandler handler;
        // The thread is given the handler's address, so the handler is declared first and
        // destroyed last. The lambda captures by reference, which holds because run() returns only
        // after the work has ended.
        OffWindowThread thread(&handler, true);
        thread.run([&thread, &text, &work] {
            thread.progress()->setText(text);
            work(*thread.progress());
        });
    }
};

} // namespace WindowWorkInstance

WindowWork::~WindowWork() = default;

void WindowWork::runHere(QString const& text, std::function<void(ProgressHandler& progress)> const& work)
{
    ProgressHandler handler;
    handler.setText(text);
    work(handler);
}

WindowWork& WindowWork::current()
{
    if (WindowWorkInstance::installed)
        return *WindowWorkInstance::installed;
    static WindowWorkInstance::Unshown unshown;
    return unshown;
}

void WindowWork::install(WindowWork* work)
{
    WindowWorkInstance::installed = work;
}
