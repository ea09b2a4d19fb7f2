/*
 * Gathers lines until destruction, which joins them into one box; an operation that reported
 * nothing shows none.
 */
#include "error_box_message_handler.h"

#include <os/logging.h>

#include <QMessageBox>

ErrorBoxMessageHandler::ErrorBoxMessageHandler(QWidget* parent, QString const& title)
    : m_parent(parent)
    , m_title(title)
{
}

ErrorBoxMessageHandler::~ErrorBoxMessageHandler()
{
    if (m_lines.isEmpty())
        return;
    QMessageBox::critical(m_parent, m_title, m_lines.join(QLatin1Char('\n')), QMessageBox::Ok, QMessageBox::NoButton);
}

void ErrorBoxMessageHandler::handleStringMessage(QString const& message)
{
    // Only the added "..." takes the count past the limit, so this means the list is closed; later
    // messages are not logged either.
    if (m_lines.size() > maximumLines)
        return;
    // Passed as an argument, so that a '%' in the message is not a conversion.
    Logging::_gLog(Logging::UserError, "%s", message.toLocal8Bit().constData());
    m_lines.append(message.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive));
    // With 30 lines held, a message of 3 makes 33; these are cut to 31 and "..." follows.
    if (m_lines.size() > maximumLines) {
        m_lines.erase(m_lines.begin() + maximumLines, m_lines.end());
        m_lines.append(QStringLiteral("..."));
    }
}

void ErrorBoxMessageHandler::handleCaptionedMessage(QString const&, QString const& message)
{
    handleStringMessage(message);
}
