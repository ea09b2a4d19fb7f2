#pragma once

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace Ui {

// The password prompt: a caption above a password field above OK and Cancel.
class AuthenticationDialog
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* captionLabel = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
