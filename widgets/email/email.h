#pragma once

#include <QString>
#include <QStringList>

// One e-mail message as the message builder composes it.
struct Email
{
    // The server to send through; not part of the message text.
    QString smtpServer;
    QString sender;
    QStringList recipients;
    QString subject;
    QString body;
    // Without the angle brackets.
    QString messageId;
};
