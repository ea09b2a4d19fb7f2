#pragma once

#include <appengine/halcyte_progress_handler.h>
#include <widgets/controls/halcyte_progress_widget.h>

#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Presses the progress page's Cancel while long work runs, and records what
// the window showed then. It presses once the handler tells `text`, or, with
// no text, once the busy display begins (a report with no total); and it
// presses from a timer of `delayMs` on the window's thread, so that it
// presses only if that thread takes events while the work runs.
class BusyPageCancel
{
public:
    BusyPageCancel(HalcyteProgressHandler* handler, QWidget* window, HalcyteProgressWidget* page,
                   QString const& text = QString(), int delayMs = 0)
    {
        auto const press = [this, window, page, delayMs] {
            if (m_begun)
                return;
            m_begun = true;
            QTimer::singleShot(delayMs, &m_context, [this, window, page] {
                if (meanwhile)
                    meanwhile();
                pressed = true;
                drawn = !window->grab().isNull();
                cancelShown = page->cancelButton()->isVisible();
                shownText = page->textLabel()->text();
                QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
            });
        };
        if (text.isEmpty()) {
            m_connection = QObject::connect(handler, &HalcyteProgressHandler::progress,
                                            [press](unsigned long, unsigned long total) {
                                                if (total == 0)
                                                    press();
                                            });
        } else {
            m_connection = QObject::connect(handler, &HalcyteProgressHandler::progressInfo,
                                            [press, text](QString const& told) {
                                                if (told == text)
                                                    press();
                                            });
        }
    }
    ~BusyPageCancel() { QObject::disconnect(m_connection); }
    BusyPageCancel(BusyPageCancel const&) = delete;
    BusyPageCancel& operator=(BusyPageCancel const&) = delete;

    // Run on the window's thread just before Cancel is pressed, while the
    // work still runs (a click of the user's meanwhile).
    std::function<void()> meanwhile;

    // Cancel was pressed, and what the window showed as it was.
    bool pressed = false;
    bool drawn = false;
    bool cancelShown = false;
    QString shownText;

private:
    // A press still waiting for its timer goes with this.
    QObject m_context;
    bool m_begun = false;
    QMetaObject::Connection m_connection;
};
