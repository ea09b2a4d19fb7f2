/*
 * Creates the widgets of the mode selection: two command buttons in a column and a Close button at
 * the bottom right. setupUi() has to run before retranslateUi() is called from outside, since the
 * latter writes to the buttons without checking them. The dialog passed in owns the widgets.
 */
#include "mode_select_dialog_form.h"

#include <gorvik_widgets/buttons/command_button.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace Ui {

void ModeSelectDialog::setupUi(QDialog* form)
{
    form->setObjectName(QStringLiteral("ModeSelectDialog"));
    form->resize(482, 227);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    remoteButton = new CommandButton(form);
    remoteButton->setObjectName(QStringLiteral("remoteButton"));
    offlineButton = new CommandButton(form);
    offlineButton->setObjectName(QStringLiteral("offlineButton"));
    for (CommandButton* button : {remoteButton, offlineButton}) {
        button->setIconSize(QSize(32, 32));
        // Keeps Enter on the default Close button even when one of these has the focus.
        button->setAutoDefault(false);
    }
    gridLayout->addWidget(remoteButton, 0, 0);
    gridLayout->addWidget(offlineButton, 1, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The expanding spacer takes the spare width and pushes Close to the right edge.
    horizontalLayout->addItem(horizontalSpacer);
    closeButton = new QPushButton(form);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    horizontalLayout->addWidget(closeButton);
    gridLayout->addLayout(horizontalLayout, 2, 0);

    retranslateUi(form);
}

// The dialog argument is unused, as the window title is set by the dialog itself.
void ModeSelectDialog::retranslateUi(QDialog*)
{
    remoteButton->setText(QCoreApplication::translate("ModeSelectDialog", "Start Quorvel Remote"));
    offlineButton->setText(QCoreApplication::translate("ModeSelectDialog", "Start Quorvel Offline Editor"));
    closeButton->setText(QCoreApplication::translate("ModeSelectDialog", "Close"));
}

} // namespace Ui
