/*
 * Passes plain and captioned texts to the log in the local 8-bit encoding, as %s arguments, so
 * that a '%' in them is no conversion.
 */
#include "logging_message_handler.h"
#include "logging.h"

#include <QString>

LoggingMessageHandler::LoggingMessageHandler(unsigned int level)
    : m_level(level)
{
}

void LoggingMessageHandler::handleStringMessage(QString const& text)
{
    Logging::_gLog(m_level, "%s", text.toLocal8Bit().constData());
}

void LoggingMessageHandler::handleCaptionedMessage(QString const& caption, QString const& text)
{
    Logging::_gLog(m_level, "[%s] %s", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
