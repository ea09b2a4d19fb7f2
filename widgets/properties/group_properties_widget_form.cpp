/*
 * Builds the group panel's widget tree and leaves pointers to its parts in public fields.
 * setupUi() lays the rows out from top to bottom in a two-column grid, row captions in column 0
 * and their fields in column 1, and finishes by calling retranslateUi() for the texts. The widgets
 * belong to their Qt parents, so the fields only point at them and must not be deleted through
 * them. Until setupUi() has run the fields are null, and retranslateUi() uses them without a
 * check.
 */
#include "group_properties_widget_form.h"

#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/property_view/controlled_property_label.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

namespace Ui {

namespace {

// The box comes back without a parent, so the caller has to hand it to a grid with addLayout(),
// which takes ownership. Widgets can be added to it before that because they were created with a
// parent of their own.
QHBoxLayout* makeGroupRowBox(char const* name)
{
    auto* const box = new QHBoxLayout();
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Shared by the offset and anchor fields so that the four look alike. Preferred by Fixed lets the
// width follow the row while the height stays at the size hint.
PositionSpinBox* makeGroupPositionField(QWidget* parent, char const* name)
{
    auto* const field = new PositionSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return field;
}

// Places the button as well as making it. The grid has to be the layout of the same parent, since
// adding a widget to a layout moves it to the layout's own widget. Auto raise draws the button
// flat until the mouse is over it.
QToolButton* makeSnapButton(QWidget* parent, char const* name, QGridLayout* grid, int row, int column)
{
    auto* const button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    grid->addWidget(button, row, column);
    return button;
}

} // namespace

// Meant for one call on a form that has no layout yet: Qt does not install a second layout on a
// widget, and another call would overwrite the pointers to the first set of widgets.
void GroupPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("GroupPropertiesWidget"));
    form->resize(338, 304);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    nameLabel = FormBuilder::label<QLabel>(form, "nameLabel");
    gridLayout->addWidget(nameLabel, 0, 0);
    nameEdit = new QLineEdit(form);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    gridLayout->addWidget(nameEdit, 0, 1);

    colourLabel = FormBuilder::label<QLabel>(form, "colourLabel");
    gridLayout->addWidget(colourLabel, 1, 0);
    horizontalLayout_2 = makeGroupRowBox("horizontalLayout_2");
    colourButton = new ColourButton(form);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    horizontalLayout_2->addWidget(colourButton);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer());
    gridLayout->addLayout(horizontalLayout_2, 1, 1);

    // Spans one row and both columns, so the separator crosses the captions too.
    line = FormBuilder::sunkenLine(form, "line");
    gridLayout->addWidget(line, 2, 0, 1, 2);

    positionLabel = new QLabel(form);
    positionLabel->setObjectName(QStringLiteral("positionLabel"));
    gridLayout->addWidget(positionLabel, 3, 0);
    horizontalLayout_3 = makeGroupRowBox("horizontalLayout_3");
    lockButton = new QToolButton(form);
    lockButton->setObjectName(QStringLiteral("lockButton"));
    // Checkable, so the button itself holds the on or off state instead of only reporting clicks.
    lockButton->setCheckable(true);
    lockButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    horizontalLayout_3->addWidget(lockButton);
    horizontalLayout_3->addItem(FormBuilder::rowSpacer());
    gridLayout->addLayout(horizontalLayout_3, 3, 1);

    offsetXLabel = FormBuilder::label<ControlledPropertyLabel>(form, "offsetXLabel");
    // The axis letters are set here and not in retranslateUi(), so they stay the same in every
    // language.
    offsetXLabel->setText(QStringLiteral("X"));
    gridLayout->addWidget(offsetXLabel, 4, 0);
    horizontalLayout_11 = makeGroupRowBox("horizontalLayout_11");
    offsetXEdit = makeGroupPositionField(form, "offsetXEdit");
    horizontalLayout_11->addWidget(offsetXEdit);
    offsetYLabel = FormBuilder::label<ControlledPropertyLabel>(form, "offsetYLabel");
    offsetYLabel->setText(QStringLiteral("Y"));
    // The Y caption sits inside the right-hand cell, between the two fields, so that both offsets
    // share grid row 4.
    horizontalLayout_11->addWidget(offsetYLabel);
    offsetYEdit = makeGroupPositionField(form, "offsetYEdit");
    horizontalLayout_11->addWidget(offsetYEdit);
    horizontalLayout_11->addItem(FormBuilder::rowSpacer());
    gridLayout->addLayout(horizontalLayout_11, 4, 1);

    rotationLabel = FormBuilder::label<ControlledPropertyLabel>(form, "rotationLabel");
    gridLayout->addWidget(rotationLabel, 5, 0);
    // A layout cannot be hidden but a widget can, so the field and its hint get a container that
    // one setVisible() call covers. The caption in column 0 is outside it and has to be hidden
    // separately.
    rotationContainer = new QWidget(form);
    rotationContainer->setObjectName(QStringLiteral("rotationContainer"));
    horizontalLayout = new QHBoxLayout(rotationContainer);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Without this the container's layout would add the style's margins and the field would sit
    // indented against the other rows.
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    rotationEdit = new RotationSpinBox(rotationContainer);
    rotationEdit->setObjectName(QStringLiteral("rotationEdit"));
    horizontalLayout->addWidget(rotationEdit);
    label = new QLabel(rotationContainer);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    // Takes up the spare width, which keeps the field and the hint together at the left.
    horizontalLayout->addItem(new QSpacerItem(111, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(rotationContainer, 5, 1);

    // The rotation centre, in a section of its own.
    rotationCenterContainer = new QWidget(form);
    rotationCenterContainer->setObjectName(QStringLiteral("rotationCenterContainer"));
    // A grid of its own shares no column widths with the outer grid. The separator line_2 is
    // inside the container as well, so hiding the section leaves no stray line behind.
    rotationCenterContainerLayout = new QGridLayout(rotationCenterContainer);
    rotationCenterContainerLayout->setObjectName(QStringLiteral("rotationCenterContainerLayout"));
    rotationCenterContainerLayout->setContentsMargins(0, 0, 0, 0);
    line_2 = FormBuilder::sunkenLine(rotationCenterContainer, "line_2");
    rotationCenterContainerLayout->addWidget(line_2, 0, 0, 1, 2);
    anchorLabel = new QLabel(rotationCenterContainer);
    anchorLabel->setObjectName(QStringLiteral("anchorLabel"));
    rotationCenterContainerLayout->addWidget(anchorLabel, 1, 0, 1, 2);
    anchorXLabel = FormBuilder::label<QLabel>(rotationCenterContainer, "anchorXLabel");
    anchorXLabel->setText(QStringLiteral("X"));
    rotationCenterContainerLayout->addWidget(anchorXLabel, 2, 0);
    horizontalLayout_7 = makeGroupRowBox("horizontalLayout_7");
    anchorXEdit = makeGroupPositionField(rotationCenterContainer, "anchorXEdit");
    horizontalLayout_7->addWidget(anchorXEdit);
    anchorYLabel = FormBuilder::label<QLabel>(rotationCenterContainer, "anchorYLabel");
    anchorYLabel->setText(QStringLiteral("Y"));
    horizontalLayout_7->addWidget(anchorYLabel);
    anchorYEdit = makeGroupPositionField(rotationCenterContainer, "anchorYEdit");
    horizontalLayout_7->addWidget(anchorYEdit);
    horizontalLayout_7->addItem(FormBuilder::rowSpacer());
    rotationCenterContainerLayout->addLayout(horizontalLayout_7, 2, 1);
    snapToLabel = FormBuilder::label<QLabel>(rotationCenterContainer, "snapToLabel");
    rotationCenterContainerLayout->addWidget(snapToLabel, 3, 0);
    anchorSnapContainer = new QWidget(rotationCenterContainer);
    anchorSnapContainer->setObjectName(QStringLiteral("anchorSnapContainer"));
    gridLayout_4 = new QGridLayout(anchorSnapContainer);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    // The cell of each button mirrors the point it stands for: row 0 is the top edge and column 2
    // the right one, so cell (0, 2) is the top right corner and cell (1, 1) the centre.
    snapTopLeftButton = makeSnapButton(anchorSnapContainer, "snapTopLeftButton", gridLayout_4, 0, 0);
    snapTopButton = makeSnapButton(anchorSnapContainer, "snapTopButton", gridLayout_4, 0, 1);
    snapTopRightButton = makeSnapButton(anchorSnapContainer, "snapTopRightButton", gridLayout_4, 0, 2);
    snapLeftButton = makeSnapButton(anchorSnapContainer, "snapLeftButton", gridLayout_4, 1, 0);
    snapCenterButton = makeSnapButton(anchorSnapContainer, "snapCenterButton", gridLayout_4, 1, 1);
    snapRightButton = makeSnapButton(anchorSnapContainer, "snapRightButton", gridLayout_4, 1, 2);
    snapBottomLeftButton = makeSnapButton(anchorSnapContainer, "snapBottomLeftButton", gridLayout_4, 2, 0);
    snapBottomButton = makeSnapButton(anchorSnapContainer, "snapBottomButton", gridLayout_4, 2, 1);
    snapBottomRightButton = makeSnapButton(anchorSnapContainer, "snapBottomRightButton", gridLayout_4, 2, 2);
    // One spacer in a fourth column is enough for the three button rows, because a grid column has
    // the same width in every row.
    gridLayout_4->addItem(FormBuilder::rowSpacer(), 1, 3);
    rotationCenterContainerLayout->addWidget(anchorSnapContainer, 3, 1);
    gridLayout->addWidget(rotationCenterContainer, 6, 0, 1, 2);

    // Comes last because it writes to widgets from all the sections above.
    retranslateUi(form);
}

// Can be called again after a language change: it only sets texts and creates nothing.
void GroupPropertiesWidget::retranslateUi(QWidget* form)
{
    // This class is not a QObject and has no tr() of its own. The context string is the key under
    // which the translations are looked up, so changing it would lose them.
    auto const tr = [](char const* text) { return QCoreApplication::translate("GroupPropertiesWidget", text); };
    form->setWindowTitle(tr("Form"));
    nameLabel->setText(tr("Name"));
    colourLabel->setText(tr("Colour"));
    colourButton->setText(QString());
    positionLabel->setText(tr("Position"));
    rotationLabel->setText(tr("Rotation"));
    label->setText(tr("Positive is clockwise"));
    anchorLabel->setText(tr("Rotation Center"));
    snapToLabel->setText(tr("Snap To"));
    // The snap buttons carry no text, which leaves their face to the icon.
    for (QToolButton* button : {snapTopLeftButton, snapTopButton, snapTopRightButton, snapLeftButton, snapCenterButton,
                                snapRightButton, snapBottomLeftButton, snapBottomButton, snapBottomRightButton})
        button->setText(QString());
}

} // namespace Ui
