#pragma once

#include <os/message_handler.h>

#include <QString>
#include <QStringList>

class QWidget;

// Collects the messages of one operation and shows them together in one
// critical message box when it goes out of scope; each message also goes to
// the user-visible log. At most 31 lines are kept: a message that would pass
// the limit is cut, "..." marks the cut, and later messages are dropped.
// Made on the stack around the operation, on the GUI thread.
class ErrorBoxMessageHandler : public MessageHandler
{
public:
    static constexpr int maximumLines = 31;

    // parent is not owned and must outlive the handler.
    ErrorBoxMessageHandler(QWidget* parent, QString const& title);
    ~ErrorBoxMessageHandler() override;

    void handleStringMessage(QString const& message) override;
    // The caption is dropped; the message is handled as a plain one.
    void handleCaptionedMessage(QString const& caption, QString const& message) override;

    QStringList const& lines() const { return m_lines; }

private:
    QWidget* m_parent;
    QString m_title;
    QStringList m_lines;
};
