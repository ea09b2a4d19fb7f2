/*
 * Builds the widgets of the failover panel and places them in two nested grids: the settings in an
 * outer two-column grid, and the side-by-side processor status in a three-column grid inside a
 * container of its own. setupUi() creates and names everything, then calls retranslateUi() for the
 * fixed texts. Texts that depend on the role or on the processors' state are left empty here and
 * filled in by the widget class that uses the form.
 */
#include "failover_properties_widget_form.h"

#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// The row has no parent yet; adding it to a grid with addLayout() hands it over, so each row made
// here has to be added to one.
QHBoxLayout* makeFailoverRow(char const* name)
{
    auto* const layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

// The Ui class is not a QObject and has no tr() of its own. Naming the widget class as context
// lets texts such as "Primary" share one translation with that class's tr() calls.
QString failoverFormText(char const* text)
{
    return QCoreApplication::translate("FailoverPropertiesWidget", text);
}

} // namespace

// Meant to run once for a form that has no layout yet, since it installs one and overwrites the
// pointers.
void FailoverPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FailoverPropertiesWidget"));
    form->resize(344, 286);
    // Passing the form as parent installs the grid as its layout, so widgets added to it are
    // arranged in the form.
    gridLayout_2 = new QGridLayout(form);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    enableLabel = FormBuilder::label<QLabel>(form, "enableLabel");
    gridLayout_2->addWidget(enableLabel, 0, 0);
    enableEdit = FormBuilder::child<QCheckBox>(form, "enableEdit");
    gridLayout_2->addWidget(enableEdit, 0, 1);

    roleLabel = FormBuilder::label<QLabel>(form, "roleLabel");
    gridLayout_2->addWidget(roleLabel, 1, 0);
    horizontalLayout_11 = makeFailoverRow("horizontalLayout_11");
    roleEdit = FormBuilder::child<SegmentedControl>(form, "roleEdit");
    horizontalLayout_11->addWidget(roleEdit);
    horizontalLayout_11->addItem(FormBuilder::rowSpacer(40));
    gridLayout_2->addLayout(horizontalLayout_11, 1, 1);

    autoFailoverLabel = FormBuilder::label<QLabel>(form, "autoFailoverLabel");
    gridLayout_2->addWidget(autoFailoverLabel, 2, 0);
    horizontalLayout = makeFailoverRow("horizontalLayout");
    // No gap, so that the check box and its time-out field read as one sentence, such as "If
    // backup processor fails for" followed by the number of seconds.
    horizontalLayout->setSpacing(0);
    // Gets no text here or in retranslateUi(), because the wording names the partner and so
    // depends on the role; the same goes for partnerVideoFailEdit.
    partnerFailEdit = FormBuilder::child<QCheckBox>(form, "partnerFailEdit");
    horizontalLayout->addWidget(partnerFailEdit);
    partnerFailTimeoutEdit = FormBuilder::child<DragValWidget>(form, "partnerFailTimeoutEdit");
    horizontalLayout->addWidget(partnerFailTimeoutEdit);
    horizontalLayout->addItem(FormBuilder::rowSpacer(40));
    gridLayout_2->addLayout(horizontalLayout, 2, 1);

    // Column 0 stays empty from this row to row 5: these rules all belong under the auto-failover
    // label of row 2.
    horizontalLayout_2 = makeFailoverRow("horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    partnerVideoFailEdit = FormBuilder::child<QCheckBox>(form, "partnerVideoFailEdit");
    horizontalLayout_2->addWidget(partnerVideoFailEdit);
    partnerVideoFailTimeoutEdit = FormBuilder::child<DragValWidget>(form, "partnerVideoFailTimeoutEdit");
    horizontalLayout_2->addWidget(partnerVideoFailTimeoutEdit);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer(40));
    gridLayout_2->addLayout(horizontalLayout_2, 3, 1);

    failoverOnButtonPressEdit = FormBuilder::child<QCheckBox>(form, "failoverOnButtonPressEdit");
    gridLayout_2->addWidget(failoverOnButtonPressEdit, 4, 1);
    preferPrimaryEdit = FormBuilder::child<QCheckBox>(form, "preferPrimaryEdit");
    gridLayout_2->addWidget(preferPrimaryEdit, 5, 1);

    // The status widgets are children of this container and not of the form, so hiding it hides
    // the separator, both sides and the button in one call.
    statusWidget = FormBuilder::child<QWidget>(form, "statusWidget");
    statusLayout = new QGridLayout(statusWidget);
    statusLayout->setObjectName(QStringLiteral("statusLayout"));
    // A nested layout would otherwise add its own margins inside the outer grid's and indent the
    // status area.
    statusLayout->setContentsMargins(0, 0, 0, 0);
    line = FormBuilder::child<QFrame>(statusWidget, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    statusLayout->addWidget(line, 0, 0, 1, 3);
    // From here on column 0 is the primary side, column 2 the backup side, and column 1 is left
    // for the button. Both sides use the same rows: picture, keyboard, name, identity, connection
    // and video state in rows 1 to 6.
    primaryImageLabel = FormBuilder::label<QLabel>(statusWidget, "primaryImageLabel", Qt::AlignCenter);
    statusLayout->addWidget(primaryImageLabel, 1, 0);
    backupImageLabel = FormBuilder::label<QLabel>(statusWidget, "backupImageLabel", Qt::AlignCenter);
    statusLayout->addWidget(backupImageLabel, 1, 2);
    primaryKeyboardImageLabel = FormBuilder::label<QLabel>(statusWidget, "primaryKeyboardImageLabel", Qt::AlignCenter);
    statusLayout->addWidget(primaryKeyboardImageLabel, 2, 0);
    backupKeyboardImageLabel = FormBuilder::label<QLabel>(statusWidget, "backupKeyboardImageLabel", Qt::AlignCenter);
    statusLayout->addWidget(backupKeyboardImageLabel, 2, 2);
    primaryLabel = FormBuilder::label<QLabel>(statusWidget, "primaryLabel", Qt::AlignCenter);
    // Both name labels get the same policy, so that the two sides ask for spare width in the same
    // way.
    primaryLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    statusLayout->addWidget(primaryLabel, 3, 0);
    backupLabel = FormBuilder::label<QLabel>(statusWidget, "backupLabel", Qt::AlignCenter);
    backupLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    statusLayout->addWidget(backupLabel, 3, 2);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    failoverButton = FormBuilder::child<QToolButton>(statusWidget, "failoverButton");
    failoverButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    verticalLayout_2->addWidget(failoverButton);
    // Starts at row 3 and spans four rows, so the button stands beside rows 3 to 6, from the names
    // down to the video states.
    statusLayout->addLayout(verticalLayout_2, 3, 1, 4, 1);
    horizontalLayout_3 = makeFailoverRow("horizontalLayout_3");
    // One spacer before and one after the identity label, the same on both sides.
    horizontalLayout_3->addItem(FormBuilder::rowSpacer(40));
    primarySerialLabel = FormBuilder::child<ElidedLabel>(statusWidget, "primarySerialLabel");
    primarySerialLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(primarySerialLabel);
    horizontalLayout_3->addItem(FormBuilder::rowSpacer(40));
    statusLayout->addLayout(horizontalLayout_3, 4, 0);
    horizontalLayout_4 = makeFailoverRow("horizontalLayout_4");
    horizontalLayout_4->addItem(FormBuilder::rowSpacer(40));
    backupSerialLabel = FormBuilder::child<ElidedLabel>(statusWidget, "backupSerialLabel");
    backupSerialLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_4->addWidget(backupSerialLabel);
    horizontalLayout_4->addItem(FormBuilder::rowSpacer(40));
    statusLayout->addLayout(horizontalLayout_4, 4, 2);
    primaryStatusLabel = FormBuilder::label<QLabel>(statusWidget, "primaryStatusLabel", Qt::AlignCenter);
    statusLayout->addWidget(primaryStatusLabel, 5, 0);
    backupStatusLabel = FormBuilder::label<QLabel>(statusWidget, "backupStatusLabel", Qt::AlignCenter);
    statusLayout->addWidget(backupStatusLabel, 5, 2);
    primaryVideoStatusLabel = FormBuilder::label<QLabel>(statusWidget, "primaryVideoStatusLabel", Qt::AlignCenter);
    statusLayout->addWidget(primaryVideoStatusLabel, 6, 0);
    backupVideoStatusLabel = FormBuilder::label<QLabel>(statusWidget, "backupVideoStatusLabel", Qt::AlignCenter);
    statusLayout->addWidget(backupVideoStatusLabel, 6, 2);
    // Row 6 across both columns, below the last rule in row 5.
    gridLayout_2->addWidget(statusWidget, 6, 0, 1, 2);

    // Has to follow the creation of the widgets, since it uses their pointers without checking
    // them.
    retranslateUi(form);
    // Matches slots to children by object name, so it runs after the children have been named.
    QMetaObject::connectSlotsByName(form);
}

// Can be called again after a change of language: it replaces texts and creates nothing. The role
// and status texts are not touched, apart from the two side names.
void FailoverPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(failoverFormText("Form"));
    enableLabel->setText(failoverFormText("Enable"));
    roleLabel->setText(failoverFormText("Role"));
    autoFailoverLabel->setText(failoverFormText("Auto-failover"));
    failoverOnButtonPressEdit->setText(failoverFormText("If both front panel buttons are pressed together"));
    preferPrimaryEdit->setText(failoverFormText("Always prefer primary if available"));
    primaryLabel->setText(failoverFormText("Primary"));
    backupLabel->setText(failoverFormText("Backup"));
}

} // namespace Ui
