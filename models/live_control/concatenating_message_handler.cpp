/*
 * Appends each message's text to one list in order of arrival; the captioned form goes through the
 * plain one.
 */
#include "concatenating_message_handler.h"

ConcatenatingMessageHandler::ConcatenatingMessageHandler() = default;

ConcatenatingMessageHandler::~ConcatenatingMessageHandler() = default;

void ConcatenatingMessageHandler::handleStringMessage(QString const& text)
{
    m_messages << text;
}

void ConcatenatingMessageHandler::handleCaptionedMessage(QString const&, QString const& text)
{
    handleStringMessage(text);
}
