#pragma once

class QString;

// The interface through which long operations (importers, fixture-pack
// loading) report messages to whoever started them.
class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual void handleStringMessage(QString const& text) = 0;
    virtual void handleCaptionedMessage(QString const& caption, QString const& text) = 0;
};
