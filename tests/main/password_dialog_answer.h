#pragma once

#include <widgets/connection/authentication_dialog.h>

#include <modal_answer.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <functional>

// Answers the next password dialog through its widgets: the caption read
// into `caption` (when given), the password typed and OK pressed, or Cancel;
// then `then` runs (to answer a dialog that follows).
inline void answerPasswordDialog(QString const& password, bool accept, QString* caption,
                                 std::function<void()> then = {})
{
    ModalAnswer::next<AuthenticationDialog>([password, accept, caption, then](AuthenticationDialog* dialog) {
        if (caption)
            *caption = dialog->form().captionLabel->text();
        if (accept) {
            QTest::keyClicks(dialog->form().passwordEdit, password);
            ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Ok));
        } else {
            ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Cancel));
        }
        if (then)
            then();
    });
}
