#pragma once

// Answers modal dialogs in widget tests: the action runs from the event loop
// of the dialog's own exec(), once the dialog is the active modal widget, and
// must close it (through the dialog's own buttons or keys). Header only.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QList>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

namespace ModalAnswer {

namespace Detail {

class WatcherBase;

// The watchers answer dialogs in the order they were asked for: only the
// oldest one waiting looks, so that an answer asked for a later dialog does
// not meet an earlier one still on screen.
inline std::deque<WatcherBase*>& waitingWatchers()
{
    static std::deque<WatcherBase*> watchers;
    return watchers;
}

// Dialogs already answered: one that is still up while its answer runs (a
// nested dialog of its own may be the next awaited) is not answered again.
inline QList<QPointer<QWidget>>& answeredDialogs()
{
    static QList<QPointer<QWidget>> dialogs;
    return dialogs;
}

// Looks once on the next pass of the event loop after it becomes the oldest
// waiting watcher (a dialog may already be up), then each time a modal window
// is shown, on the pass after its show event, once the dialog has become the
// active modal widget. Deletes itself once it has acted or given up.
class WatcherBase : public QObject
{
public:
    explicit WatcherBase(int timeoutMs)
        : QObject(QCoreApplication::instance())
        , m_timeoutMs(timeoutMs)
    {
        waitingWatchers().push_back(this);
        // A dialog may be awaited before the application is made: the
        // watching starts on the first pass of an event loop.
        if (waitingWatchers().size() == 1)
            QTimer::singleShot(0, this, [this] { start(); });
    }

    ~WatcherBase() override
    {
        std::deque<WatcherBase*>& watchers = waitingWatchers();
        watchers.erase(std::remove(watchers.begin(), watchers.end(), this), watchers.end());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* const widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                QTimer::singleShot(0, this, [this] { look(); });
        }
        return false;
    }

    virtual void act(QWidget* modal) = 0;

private:
    void start()
    {
        // Made before the application: it goes with the application at the latest.
        if (!parent())
            setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(this);
        m_timeout.setSingleShot(true);
        QObject::connect(&m_timeout, &QTimer::timeout, this, [this] {
            finish();
            ADD_FAILURE() << "no modal dialog appeared";
        });
        m_timeout.start(m_timeoutMs);
        look();
    }

    void look()
    {
        if (m_finished)
            return;
        QWidget* const modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QList<QPointer<QWidget>>& answered = answeredDialogs();
        answered.removeAll(QPointer<QWidget>());
        for (QPointer<QWidget> const& dialog : answered) {
            if (dialog == modal && modal->isVisible())
                return;
        }
        answered.append(modal);
        finish();
        act(modal);
    }

    void finish()
    {
        m_finished = true;
        m_timeout.stop();
        if (QCoreApplication* const application = QCoreApplication::instance())
            application->removeEventFilter(this);
        std::deque<WatcherBase*>& watchers = waitingWatchers();
        watchers.erase(std::remove(watchers.begin(), watchers.end(), this), watchers.end());
        if (!watchers.empty()) {
            WatcherBase* const next = watchers.front();
            QTimer::singleShot(0, next, [next] { next->start(); });
        }
        deleteLater();
    }

    int m_timeoutMs;
    QTimer m_timeout;
    bool m_finished = false;
};

template <class T>
class ModalWatcher : public WatcherBase
{
public:
    ModalWatcher(std::function<void(T*)> action, int timeoutMs)
        : WatcherBase(timeoutMs)
        , m_action(std::move(action))
    {
    }

protected:
    void act(QWidget* modal) override
    {
        // The action may run nested event loops: it is the watcher's last work.
        std::function<void(T*)> const action = std::move(m_action);
        T* const dialog = qobject_cast<T*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            modal->close();
            return;
        }
        action(dialog);
    }

private:
    std::function<void(T*)> m_action;
};

} // namespace Detail

// Runs action on the next modal dialog of type T, from the dialog's own event
// loop. A dialog of another type fails the test and is closed, and so does no
// dialog at all within timeoutMs (a time-out only a failure reaches), so that
// the test goes on rather than hanging.
template <class T>
void next(std::function<void(T*)> action, int timeoutMs = 30000)
{
    new Detail::ModalWatcher<T>(std::move(action), timeoutMs);
}

// Fails the test and closes the dialog, so that its exec() returns.
inline void fail(QWidget* dialog, char const* what)
{
    ADD_FAILURE() << what;
    dialog->close();
}

inline void click(QWidget* dialog, QAbstractButton* button)
{
    if (!button || !button->isEnabled())
        return fail(dialog, "the button is missing or disabled");
    QTest::mouseClick(button, Qt::LeftButton);
}

// The file dialog's name field.
inline QLineEdit* fileNameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Enters text in the file dialog's name field and presses its accepting
// button (Open, Save or Choose).
inline void enter(QFileDialog* dialog, QString const& text)
{
    QLineEdit* const edit = fileNameEdit(dialog);
    auto* const box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !box)
        return fail(dialog, "not a widget file dialog");
    edit->setText(text);
    QAbstractButton* accept = box->button(QDialogButtonBox::Open);
    if (!accept)
        accept = box->button(QDialogButtonBox::Save);
    click(dialog, accept);
}

inline void cancel(QFileDialog* dialog)
{
    auto* const box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box)
        return fail(dialog, "not a widget file dialog");
    click(dialog, box->button(QDialogButtonBox::Cancel));
}

// Clicks the message box's button that shows text.
inline void clickButton(QMessageBox* box, QString const& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return click(box, button);
    }
    fail(box, "no button with that text");
}

} // namespace ModalAnswer
