#pragma once

#include "authentication_dialog_form.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QEvent;
class QShowEvent;

// Asks for a protected processor's password. The caller sets whose password
// it is and whether an earlier one was refused, runs exec() and, when it is
// accepted, takes the password's digest; the password itself never leaves
// the dialog. GUI thread only.
class AuthenticationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AuthenticationDialog(QWidget* parent = nullptr);
    ~AuthenticationDialog() override;

    // The MD5 digest (16 bytes) of the typed password in UTF-8.
    QByteArray authDigest() const;

    Ui::AuthenticationDialog const& form() const { return m_ui; }

    // The processor's identity text.
    QString processorName;
    // False when the processor refused the password given before.
    bool firstAttempt = true;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ui::AuthenticationDialog m_ui;
};
