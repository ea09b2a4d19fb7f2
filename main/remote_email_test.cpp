/*
 * Uses one single-shot timer as the whole record of a pending test. A request from the followed
 * settings model starts the timer and sends a packet; handleResponse stops it and emits the
 * result, and showTimeout runs only when no answer has stopped it first.
 */
#include "remote_email_test.h"
#include "app_texts.h"
#include "remote_management_app.h"

#include <appengine/notifications/email_settings_model.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

RemoteEmailTest::RemoteEmailTest(RemoteManagementApp& app)
    : m_app(app)
{
    m_timer = new QTimer(this);
    // Its interval is the timings' at each request: the application object
    // is still being made here.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { showTimeout(); });
}

RemoteEmailTest::~RemoteEmailTest() = default;

void RemoteEmailTest::follow(QObject* emailSettings)
{
    auto* const email = qobject_cast<EmailSettingsModel*>(emailSettings);
    // The comparison keeps a second call with the same model from connecting it twice, which would
    // send each test twice. A null or foreign object leaves the present source in place.
    if (email && m_source.data() != email) {
        m_source = email;
        connect(email, &EmailSettingsModel::testNotificationEventRequested, this,
                [this](QString const& smtpServer, QString const& emailAddress) { request(smtpServer, emailAddress); });
    }
}

bool RemoteEmailTest::running() const
{
    return m_timer->isActive();
}

void RemoteEmailTest::request(QString const& smtpServer, QString const& emailAddress)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    // Without remote mode and a connected peer no packet goes out and no wait begins.
    if (m_app.mode() != RemoteManagementApp::RemoteMode || !comms || !comms->isConnectedToPeer())
        return;
    m_timer->setInterval(m_app.timings().emailTestMs);
    // Starting a running timer gives a repeated request the full interval again. Answers are not
    // told apart, so the first to arrive ends the wait.
    m_timer->start();
    TestNotificationEventRequestPacket request;
    request.smtpServer = smtpServer;
    request.emailAddress = emailAddress;
    m_app.sendToPeer(request);
}

void RemoteEmailTest::handleResponse(TestNotificationResponsePacket const* packet)
{
    // Too late, or never asked: the user has already been told.
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    emit m_app.testEmailResult(packet->smtpServer, packet->emailAddress, packet->result);
}

void RemoteEmailTest::showTimeout()
{
    QMessageBox box(MainWindow::get());
    box.setIconPixmap(m_app.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    box.setWindowTitle(remoteAppText("Timed Out"));
    box.setInformativeText(remoteAppText("Test email request timed out."));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
