/*
 * Wraps the password form: the caption is composed from the public fields at show time, and the
 * digest is computed on request from the field's text.
 */
#include "authentication_dialog.h"

#include <QCryptographicHash>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

AuthenticationDialog::AuthenticationDialog(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
}

AuthenticationDialog::~AuthenticationDialog()
{
    // The password does not outlive the dialog in its field's buffer.
    m_ui.passwordEdit->clear();
}

QByteArray AuthenticationDialog::authDigest() const
{
    // Reads the field at the time of the call, so it has to run before the dialog is destroyed.
    return QCryptographicHash::hash(m_ui.passwordEdit->text().toUtf8(), QCryptographicHash::Md5);
}

void AuthenticationDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
    QDialog::changeEvent(event);
}

void AuthenticationDialog::showEvent(QShowEvent* event)
{
    // Built here and not in the constructor because the caller fills in processorName and
    // firstAttempt after construction.
    m_ui.captionLabel->setText(firstAttempt ? tr("The processor %1 requires a password").arg(processorName)
                                            : tr("The password for processor %1 was incorrect").arg(processorName));
    QDialog::showEvent(event);
}
