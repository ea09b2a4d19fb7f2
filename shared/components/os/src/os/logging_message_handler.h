#pragma once

#include "message_handler.h"

// A MessageHandler that writes every message to the log at a fixed level.
class LoggingMessageHandler : public MessageHandler
{
public:
    explicit LoggingMessageHandler(unsigned int level);

    void handleStringMessage(QString const& text) override;
    void handleCaptionedMessage(QString const& caption, QString const& text) override;

private:
    unsigned int m_level;
};
