#pragma once

#include <os/message_handler.h>

#include <QStringList>

// Collects the messages of an import so that they can be shown together in
// one box once it has finished; captions are dropped. Owned by whoever runs
// the import, on that thread.
class ConcatenatingMessageHandler : public MessageHandler
{
public:
    ConcatenatingMessageHandler();
    ~ConcatenatingMessageHandler() override;

    void handleStringMessage(QString const& text) override;
    void handleCaptionedMessage(QString const& caption, QString const& text) override;

    QStringList const& messages() const { return m_messages; }

private:
    QStringList m_messages;
};
