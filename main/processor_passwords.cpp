#include "processor_passwords.h"

#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/remote_processor_comms.h>
#include <widgets/connection/authentication_dialog.h>
#include <widgets/main_window/main_window.h>

#include <QDialog>

bool ProcessorPasswords::authenticate(unsigned int id, bool firstAttempt)
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    DiscoveredProcessorsModel* const processors = comms ? comms->discoveredProcessors() : nullptr;
    QString const serial = processors ? processors->serial(id) : QString();
    AuthenticationDialog dialog(MainWindow::get());
    dialog.processorName = processors ? processors->processorIdentity(id) : QString();
    dialog.firstAttempt = firstAttempt;
    bool const accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        m_digests[serial] = dialog.authDigest();
    else
        m_digests.erase(serial);
    return accepted;
}

QByteArray ProcessorPasswords::cachedDigest(QString const& serial) const
{
    auto const found = m_digests.find(serial);
    return found == m_digests.end() ? QByteArray() : found->second;
}
