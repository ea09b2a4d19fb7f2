/*
 * Lays out the reset form as a grid of four rows: description, button with warning, state line and
 * a spacer. The widgets are children of the form, and the texts given here stand until the page
 * sets its own.
 */
#include "reset_settings_widget_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

namespace Ui {

void ResetSettingsWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ResetSettingsWidget"));
    form->resize(400, 300);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    descriptionLabel = new QLabel(QStringLiteral("Description"), form);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    descriptionLabel->setWordWrap(true);
    gridLayout->addWidget(descriptionLabel, 0, 0);
    // Has no parent at first; addLayout() below passes it to the grid, which then owns it.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    actionButton = new QToolButton(form);
    actionButton->setObjectName(QStringLiteral("actionButton"));
    horizontalLayout->addWidget(actionButton);
    warningLabel = new QLabel(QStringLiteral("Unavailable when a project is open"), form);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    // A long warning wraps rather than widening the dialog.
    warningLabel->setWordWrap(true);
    horizontalLayout->addWidget(warningLabel);
    // Pushes the button and the warning to the left when the row is wider than they need.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 1, 0);
    stateLabel = new QLabel(QStringLiteral("State"), form);
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    gridLayout->addWidget(stateLabel, 2, 0);
    // Fills row 3 and takes the spare height, so the three rows above stay at the top.
    gridLayout->addItem(new QSpacerItem(20, 211, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
}

void ResetSettingsWidget::retranslateUi(QWidget*)
{
}

} // namespace Ui
