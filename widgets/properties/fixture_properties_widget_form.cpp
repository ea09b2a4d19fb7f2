/*
 * Builds the fixture panel's controls and places them in a two-column grid, captions on the left
 * and contents on the right. setupUi creates everything and ends by calling retranslateUi, which
 * sets the translated captions and can be run again on its own. The displays and the lock button
 * get no text here, because the panel fills them from its model.
 */
#include "fixture_properties_widget_form.h"

#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

namespace Ui {

namespace {

// Creates a caption as a child of the form, leaving the caller to put it in a layout. Captions
// stand against the right edge of their column, next to the field they name; passing false keeps
// QLabel's default left alignment.
QLabel* makeFixtureRowLabel(QWidget* form, char const* name, bool rightAligned = true)
{
    auto* const label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void FixturePropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FixturePropertiesWidget"));
    form->resize(413, 209);
    // Passing the form installs this grid as its layout. The row layouts below are created without
    // a parent and belong to the grid once addLayout takes them. Rows are numbered by hand, so
    // inserting one means renumbering those after it, including the line and the rotation row.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    manufacturerLabel = makeFixtureRowLabel(form, "manufacturerLabel");
    gridLayout->addWidget(manufacturerLabel, 0, 0);
    manufacturerDisplay = FormBuilder::child<QLabel>(form, "manufacturerDisplay");
    gridLayout->addWidget(manufacturerDisplay, 0, 1);

    typeLabel = makeFixtureRowLabel(form, "typeLabel");
    gridLayout->addWidget(typeLabel, 1, 0);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    typeDisplay = FormBuilder::child<QLabel>(form, "typeDisplay");
    horizontalLayout_2->addWidget(typeDisplay);
    changeTypeButton = new GorvikToolButton(form);
    changeTypeButton->setObjectName(QStringLiteral("changeTypeButton"));
    horizontalLayout_2->addWidget(changeTypeButton);
    gridLayout->addLayout(horizontalLayout_2, 1, 1);

    resolutionLabel = makeFixtureRowLabel(form, "resolutionLabel");
    gridLayout->addWidget(resolutionLabel, 2, 0);
    resolutionDisplay = FormBuilder::child<QLabel>(form, "resolutionDisplay");
    gridLayout->addWidget(resolutionDisplay, 2, 1);

    maxFrameRateLabel = makeFixtureRowLabel(form, "maxFrameRateLabel");
    gridLayout->addWidget(maxFrameRateLabel, 3, 0);
    maxFrameRateDisplay = FormBuilder::child<QLabel>(form, "maxFrameRateDisplay");
    gridLayout->addWidget(maxFrameRateDisplay, 3, 1);

    groupLabel = makeFixtureRowLabel(form, "groupLabel");
    gridLayout->addWidget(groupLabel, 4, 0);
    groupDisplay = new ElidedLabel(form);
    groupDisplay->setObjectName(QStringLiteral("groupDisplay"));
    gridLayout->addWidget(groupDisplay, 4, 1);

    line = new QFrame(form);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // One row high and two columns wide, so the line crosses captions and contents alike.
    gridLayout->addWidget(line, 5, 0, 1, 2);

    // This caption heads the rows below it instead of naming one field, hence the left alignment.
    positionLabel = makeFixtureRowLabel(form, "positionLabel", false);
    gridLayout->addWidget(positionLabel, 6, 0);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    lockButton = new QToolButton(form);
    lockButton->setObjectName(QStringLiteral("lockButton"));
    // Without this the button would not hold a state or emit toggled, which the panel uses to send
    // the lock. Its text depends on that state, so it stays empty until the panel shows a valid
    // lock value.
    lockButton->setCheckable(true);
    lockButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    horizontalLayout_6->addWidget(lockButton);
    horizontalLayout_6->addItem(FormBuilder::rowSpacer());
    gridLayout->addLayout(horizontalLayout_6, 6, 1);

    xPositionLabel = makeFixtureRowLabel(form, "xPositionLabel");
    gridLayout->addWidget(xPositionLabel, 7, 0);
    horizontalLayout_14 = new QHBoxLayout();
    horizontalLayout_14->setObjectName(QStringLiteral("horizontalLayout_14"));
    xPositionEdit = new PositionSpinBox(form);
    xPositionEdit->setObjectName(QStringLiteral("xPositionEdit"));
    // The width may grow or shrink with the panel, while the height stays at the field's own hint.
    xPositionEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_14->addWidget(xPositionEdit);
    yPositionLabel = makeFixtureRowLabel(form, "yPositionLabel");
    horizontalLayout_14->addWidget(yPositionLabel);
    yPositionEdit = new PositionSpinBox(form);
    yPositionEdit->setObjectName(QStringLiteral("yPositionEdit"));
    yPositionEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_14->addWidget(yPositionEdit);
    horizontalLayout_14->addItem(FormBuilder::rowSpacer());
    gridLayout->addLayout(horizontalLayout_14, 7, 1);

    rotationLabel = makeFixtureRowLabel(form, "rotationLabel");
    gridLayout->addWidget(rotationLabel, 8, 0);
    // A layout cannot be hidden, a widget can: wrapping the row lets the panel show or hide the
    // field, the hint and the reorient button with one call.
    rotationContainer = new QWidget(form);
    rotationContainer->setObjectName(QStringLiteral("rotationContainer"));
    rotationContainerLayout = new QHBoxLayout(rotationContainer);
    rotationContainerLayout->setObjectName(QStringLiteral("rotationContainerLayout"));
    // A layout set on a widget brings its own margins, which would indent this row against the
    // plain layouts above it.
    rotationContainerLayout->setContentsMargins(0, 0, 0, 0);
    rotationEdit = new RotationSpinBox(rotationContainer);
    rotationEdit->setObjectName(QStringLiteral("rotationEdit"));
    rotationContainerLayout->addWidget(rotationEdit);
    label = new QLabel(rotationContainer);
    label->setObjectName(QStringLiteral("label"));
    rotationContainerLayout->addWidget(label);
    rotationContainerLayout->addItem(FormBuilder::rowSpacer());
    reorientButton = new GorvikToolButton(rotationContainer);
    reorientButton->setObjectName(QStringLiteral("reorientButton"));
    rotationContainerLayout->addWidget(reorientButton);
    gridLayout->addWidget(rotationContainer, 8, 1);

    // Axis names, the same in every language.
    xPositionLabel->setText(QStringLiteral("X"));
    yPositionLabel->setText(QStringLiteral("Y"));

    // Has to come after all the captions exist, as retranslateUi uses their pointers without
    // checking them.
    retranslateUi(form);
}

// Changes texts and nothing else, so values, states and layout survive a repeated call. The
// context string is the one fixturePanelText uses in the panel, which keeps both sets of texts
// together for translation.
void FixturePropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("FixturePropertiesWidget", "Form"));
    manufacturerLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Manufacturer"));
    typeLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Type"));
    changeTypeButton->setText(QCoreApplication::translate("FixturePropertiesWidget", "Change"));
    resolutionLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Resolution"));
    maxFrameRateLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Max Frame Rate"));
    groupLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Group"));
    positionLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Position"));
    rotationLabel->setText(QCoreApplication::translate("FixturePropertiesWidget", "Rotation"));
    label->setText(QCoreApplication::translate("FixturePropertiesWidget", "Positive is clockwise"));
    reorientButton->setText(QCoreApplication::translate("FixturePropertiesWidget", "Reorient"));
}

} // namespace Ui
