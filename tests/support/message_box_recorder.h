#pragma once

// Notes every message box that shows as "<title>|<text>" and closes it with
// Ok, for tests whose boxes come from deep inside a longer operation (an
// event loop of their own, a reply from a peer) rather than at one known
// step. Header only.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        m_watcher.setInterval(5);
        QObject::connect(&m_watcher, &QTimer::timeout, [this] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                box->done(QMessageBox::Ok);
            }
        });
    }

    // Stopped while another dialog of the test is answered its own way.
    void start() { m_watcher.start(); }
    void stop() { m_watcher.stop(); }

    QStringList const& boxes() const { return m_boxes; }

private:
    QTimer m_watcher;
    QStringList m_boxes;
};
