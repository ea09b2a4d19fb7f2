#include "application_window_work.h"

#include "management_app.h"

#include <appengine/halcyte_progress_handler.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>

#include <QPointer>
#include <QPushButton>
#include <QString>

namespace {

// Offers the page's Cancel for the handler while a read runs, and leaves it
// as it found it: a read started while another's Cancel shows keeps that.
class ApplicationWindowWorkCancel
{
public:
    ApplicationWindowWorkCancel(HalcyteProgressWidget* page, ProgressHandler& handler)
        : m_page(page)
        , m_shown(page && page->cancelButton()->isVisibleTo(page))
    {
        // A Cancel of an earlier operation does not end this one; one
        // pressed for the operation whose Cancel shows still ends it.
        if (!m_shown)
            handler.clearCancel();
        if (!m_page || m_shown)
            return;
        m_page->setProgressHandler(&handler);
        m_page->setCancelVisible(true);
    }
    ~ApplicationWindowWorkCancel()
    {
        if (!m_page || m_shown)
            return;
        m_page->setCancelVisible(false);
        m_page->setProgressHandler(nullptr);
    }
    ApplicationWindowWorkCancel(ApplicationWindowWorkCancel const&) = delete;
    ApplicationWindowWorkCancel& operator=(ApplicationWindowWorkCancel const&) = delete;

private:
    QPointer<HalcyteProgressWidget> m_page;
    bool m_shown;
};

} // namespace

void ApplicationWindowWork::run(QString const& text, std::function<void(ProgressHandler& progress)> const& work)
{
    ManagementApp* const app = ManagementApp::instance();
    HalcyteProgressHandler* const shown = app ? app->progressHandler() : nullptr;
    MainWindow* const window = MainWindow::get();
    ProgressHandler unshown;
    ProgressHandler& handler = shown && window ? shown->handler() : unshown;
    ApplicationWindowWorkCancel const cancel(window ? window->progressPage() : nullptr, handler);
    // The worker touches the relay of this frame's thread object and what
    // work touches, which its caller keeps; run() waits for it.
    OffWindowThread thread(&handler, true);
    thread.run([&thread, &text, &work] {
        // Told once the busy display has begun, which clears what came
        // before it.
        thread.progress()->setText(text);
        work(*thread.progress());
    });
}

void ApplicationWindowWork::runHere(QString const& text, std::function<void(ProgressHandler& progress)> const& work)
{
    ManagementApp* const app = ManagementApp::instance();
    HalcyteProgressHandler* const shown = app ? app->progressHandler() : nullptr;
    MainWindow* const window = MainWindow::get();
    if (!shown || !window) {
        WindowWork::runHere(text, work);
        return;
    }
    ProgressHandler& handler = shown->handler();
    ApplicationWindowWorkCancel const cancel(window->progressPage(), handler);
    OffWindowThread::Covering const covering(&handler);
    // The busy display begins before the work's first step, and covers the
    // window until its last has ended, also when the work throws.
    struct BusyLevel {
        ProgressHandler& handler;
        ~BusyLevel()
        {
            // A level that counted nothing would end reported as (0, 0),
            // which the display takes for the start of work.
            handler.increment(1);
            handler.finish();
        }
    };
    handler.startUnbounded();
    BusyLevel const level{handler};
    handler.setText(text);
    work(handler);
}
