/*
 * Builds the root-node dialog's widgets in code, in two steps. setupUi creates them, names them
 * and places them in a two-column grid, without any visible text; retranslateUi then fills in the
 * texts. The second step can be repeated whenever the language changes, but only after the first,
 * since it writes through the pointers set there. The port frame is left with an empty layout for
 * the port widgets.
 */
#include "root_node_configuration_widget_form.h"

#include <gorvik_gui/dpi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

// Run once per form: it installs the form's top-level layout. The widgets are children of the
// form, so Qt deletes them with it, and the pointers kept here own nothing.
void RootNodeConfigurationWidget::setupUi(QDialog* form)
{
    // An object name given before the call is kept; only an unnamed form gets the default.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("RootNodeConfigurationWidget"));
    form->resize(600, 400);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    nameLabel = new QLabel(form);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(nameLabel, 0, 0);
    nameEdit = new QLineEdit(form);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    gridLayout->addWidget(nameEdit, 0, 1);

    label_2 = new QLabel(form);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_2, 1, 0);
    // Created without a parent, as addLayout below hands the row over to the grid.
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    typeEdit = new QComboBox(form);
    typeEdit->setObjectName(QStringLiteral("typeEdit"));
    // The box is as wide as its longest entry and changes its width when the entries change.
    typeEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    horizontalLayout_3->addWidget(typeEdit);
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_3->addWidget(label);
    // No range is set here, so QSpinBox's own 0 to 99 holds until a caller sets another.
    countEdit = new QSpinBox(form);
    countEdit->setObjectName(QStringLiteral("countEdit"));
    horizontalLayout_3->addWidget(countEdit);
    addButton = new QPushButton(form);
    addButton->setObjectName(QStringLiteral("addButton"));
    horizontalLayout_3->addWidget(addButton);
    deleteButton = new QPushButton(form);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    // Starts disabled, as a fresh form has no device to delete.
    deleteButton->setEnabled(false);
    horizontalLayout_3->addWidget(deleteButton);
    clearAllPortsButton = new QPushButton(form);
    clearAllPortsButton->setObjectName(QStringLiteral("clearAllPortsButton"));
    horizontalLayout_3->addWidget(clearAllPortsButton);
    // Takes the spare width of the row, so that the controls before it stay together on the left.
    horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer);
    gridLayout->addLayout(horizontalLayout_3, 1, 1);

    portWidgetFrame = new QWidget(form);
    portWidgetFrame->setObjectName(QStringLiteral("portWidgetFrame"));
    // Lets the frame take the spare height when the dialog grows, while the rows above and below
    // keep theirs.
    portWidgetFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    portFrameLayout = new QVBoxLayout(portWidgetFrame);
    portFrameLayout->setContentsMargins(0, 0, 0, 0);
    // Row 2, column 0, one row high and two columns wide: the ports use the full width, below the
    // captions as well as the fields.
    gridLayout->addWidget(portWidgetFrame, 2, 0, 1, 2);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    resetButton = new QToolButton(form);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setAutoRaise(true);
    resetButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    resetButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    horizontalLayout_4->addWidget(resetButton);
    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Push buttons in a dialog are auto-default from the start, so both flags are cleared
    // explicitly. The loop has to follow setStandardButtons, which creates the buttons, and the
    // cast is needed because QAbstractButton has neither property.
    for (QAbstractButton* button : buttonBox->buttons()) {
        if (auto* const push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    horizontalLayout_4->addWidget(buttonBox);
    gridLayout->addLayout(horizontalLayout_4, 3, 0, 1, 2);
}

// Sets texts only and touches no entered value, so it may run while the dialog is in use.
void RootNodeConfigurationWidget::retranslateUi(QDialog* form)
{
    // The context under which translations are looked up; it has to match the one in the
    // translation files, otherwise the English texts appear.
    char const* const context = "RootNodeConfigurationWidget";
    form->setWindowTitle(QCoreApplication::translate(context, "Configure Root Node"));
    nameLabel->setText(QCoreApplication::translate(context, "Name"));
    label_2->setText(QCoreApplication::translate(context, "Sub-fixture"));
    label->setText(QCoreApplication::translate(context, "Count"));
    addButton->setText(QCoreApplication::translate(context, "Add devices"));
    deleteButton->setText(QCoreApplication::translate(context, "Delete"));
    clearAllPortsButton->setText(QCoreApplication::translate(context, "Clear all ports"));
    resetButton->setText(QCoreApplication::translate(context, "Reset to defaults"));
}

} // namespace Ui
