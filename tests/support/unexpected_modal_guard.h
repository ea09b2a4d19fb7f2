#pragma once

// Fails the running test, naming the dialog, when a modal dialog stays up
// longer than any test answers one, and closes it, so that its exec()
// returns and the program goes on instead of waiting for a click that no
// offscreen test gives (CTest would only end it at its own time-out, with
// nothing said about the box). Tests answer their dialogs at once
// (ModalAnswer, MessageBoxRecorder), so the limit is one only a dialog that
// nobody expected reaches. Progress dialogs are left alone: they close
// themselves when their work ends. Header only: a widget tests' main names
// QV_INSTALL_UNEXPECTED_MODAL_GUARD() once, and every application object the
// program makes (one per test where the test makes the application) gets a
// guard of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <string>

class UnexpectedModalGuard : public QObject
{
public:
    static constexpr int defaultLimitMs = 120000;

    explicit UnexpectedModalGuard(QCoreApplication* application, int limitMs = defaultLimitMs)
        : QObject(application)
        , m_limitMs(limitMs)
    {
        application->installEventFilter(this);
    }

    // What the failure says about the dialog: its class, title and texts.
    static std::string describe(QWidget const* dialog)
    {
        QString text = QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"")
            + dialog->windowTitle() + QLatin1Char('"');
        if (auto const* const box = qobject_cast<QMessageBox const*>(dialog)) {
            text += QStringLiteral(": ") + box->text();
            if (!box->informativeText().isEmpty())
                text += QStringLiteral(" / ") + box->informativeText();
        }
        return text.toStdString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* const widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !widget->isModal() || qobject_cast<QProgressDialog*>(widget))
            return false;
        QPointer<QWidget> const dialog(widget);
        // A timer per showing: a dialog shown again later gets its own limit.
        int const showing = ++m_showings[widget];
        QTimer::singleShot(m_limitMs, this, [this, dialog, showing] { expire(dialog, showing); });
        return false;
    }

private:
    void expire(QPointer<QWidget> const& dialog, int showing)
    {
        if (!dialog || !dialog->isVisible() || m_showings.value(dialog.data()) != showing)
            return;
        ADD_FAILURE() << "a modal dialog nobody answered was up for " << m_limitMs << " ms and is closed: " << describe(dialog);
        if (auto* const modal = qobject_cast<QDialog*>(dialog.data()))
            modal->reject();
        else
            dialog->close();
    }

    int m_limitMs;
    QHash<QWidget*, int> m_showings;
};

// Guards the application object being made.
inline void installUnexpectedModalGuard()
{
    new UnexpectedModalGuard(QCoreApplication::instance());
}

// Qt calls the start-up functions each time an application object is made.
#define QV_INSTALL_UNEXPECTED_MODAL_GUARD() Q_COREAPP_STARTUP_FUNCTION(installUnexpectedModalGuard)
