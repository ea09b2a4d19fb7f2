#pragma once

#include <QObject>
#include <QPointer>

class QString;
class QTimer;
class RemoteManagementApp;
class TestNotificationResponsePacket;

// The test e-mail of the notification settings: the request goes to the
// connected processor, whose answer is reported through the application's
// testEmailResult signal; an answer that does not come in time is told in a
// message box, and one that comes later is dropped. Owned by the
// application object; GUI thread only.
class RemoteEmailTest : public QObject
{
public:
    explicit RemoteEmailTest(RemoteManagementApp& app);
    ~RemoteEmailTest() override;

    // Takes the requests of the e-mail settings model (each model once).
    void follow(QObject* emailSettings);
    // Starts the wait and asks the processor to send a test e-mail.
    void request(QString const& smtpServer, QString const& emailAddress);
    void handleResponse(TestNotificationResponsePacket const* packet);
    bool running() const;

private:
    void showTimeout();

    RemoteManagementApp& m_app;
    QTimer* m_timer = nullptr;
    // The e-mail settings model the test requests are taken from.
    QPointer<QObject> m_source;
};
