/*
 * Builds the password prompt's widgets and wires its buttons to the dialog's accept() and
 * reject(). The member pointers are null until setupUi() has run, and the widgets belong to the
 * dialog passed in, which deletes them.
 */
#include "authentication_dialog_form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Ui {

void AuthenticationDialog::setupUi(QDialog* form)
{
    form->setObjectName(QStringLiteral("AuthenticationDialog"));
    form->resize(303, 86);
    // Passing the dialog to the constructor installs the grid as its layout.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    captionLabel = new QLabel(form);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    gridLayout->addWidget(captionLabel, 0, 0);
    passwordEdit = new QLineEdit(form);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(passwordEdit, 1, 0);
    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 2, 0);
    // OK ends exec() with QDialog::Accepted (1), Cancel with QDialog::Rejected (0).
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, form, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, form, &QDialog::reject);
    retranslateUi(form);
}

// Sets the window title only; the caption depends on the processor and is left to the dialog.
void AuthenticationDialog::retranslateUi(QDialog* form)
{
    form->setWindowTitle(QCoreApplication::translate("AuthenticationDialog", "Authentication required"));
}

} // namespace Ui
