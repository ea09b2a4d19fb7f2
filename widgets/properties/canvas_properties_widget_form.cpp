/*
 * Builds the panel's child widgets, lays them out and gives them their texts. setupUi creates the
 * controls and stores them in members, which retranslateUi reads afterwards. The layout is a grid
 * of two columns, with captions in column 0 and controls in column 1, while separators and wide
 * items span both. setupUi ends by calling retranslateUi, which sets texts and nothing else, so it
 * can run again after a language change but never before setupUi. No signal is connected here and
 * the combo boxes are left empty; filling and binding them is up to the code that uses the form.
 */
#include "canvas_properties_widget_form.h"

#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/position_units/position_spin_box.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

namespace Ui {

namespace {

// The box is made without a parent, so the caller must hand it to a grid with addLayout, which
// takes ownership. Widgets put in it before then need a parent of their own, which is why setupUi
// creates them with the form or a container.
QHBoxLayout* makeCanvasRowBox(char const* name)
{
    auto* const box = new QHBoxLayout();
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Auto-raise draws the button flat until the mouse is over it, so the pair beside the size list
// stays unobtrusive.
GorvikToolButton* makeCustomSizeButton(QWidget* parent, char const* name)
{
    auto* const button = new GorvikToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    return button;
}

// The height is fixed at the size hint while the width may grow or shrink around it. No range is
// set here: the scale field gets its own in setupUi, and the X and Y fields keep the defaults of
// PositionSpinBox.
PositionSpinBox* makeCanvasPositionField(QWidget* parent, char const* name)
{
    auto* const field = new PositionSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return field;
}

} // namespace

// Run this once for each form, because a widget takes only one layout and a second run would
// create a second set of children. Everything made here ends up owned by the form through Qt's
// parent chain, so the members are plain pointers that must not be used after the form is
// destroyed.
void CanvasPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller gave the form beforehand is kept, so style sheets and lookups that rely on
    // it go on working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CanvasPropertiesWidget"));
    form->resize(345, 415);
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    // Row 0: the size list, its custom-size editor and warning.
    canvasSizeContainer = new QWidget(form);
    canvasSizeContainer->setObjectName(QStringLiteral("canvasSizeContainer"));
    canvasSizeContainerLayout = new QGridLayout(canvasSizeContainer);
    canvasSizeContainerLayout->setObjectName(QStringLiteral("canvasSizeContainerLayout"));
    canvasSizeContainerLayout->setContentsMargins(0, 0, 0, 0);
    // With no spacing between the rows of this grid, the gap under the size list comes from the
    // bottom margin of 6 on its own row, whether or not the editor and the warning below are
    // showing.
    canvasSizeContainerLayout->setVerticalSpacing(0);
    canvasSizeLabel = FormBuilder::label<QLabel>(canvasSizeContainer, "canvasSizeLabel");
    canvasSizeContainerLayout->addWidget(canvasSizeLabel, 0, 0);
    canvasSizeLayout = makeCanvasRowBox("canvasSizeLayout");
    canvasSizeLayout->setContentsMargins(0, 0, 0, 6);
    canvasSizeEdit = new QComboBox(canvasSizeContainer);
    canvasSizeEdit->setObjectName(QStringLiteral("canvasSizeEdit"));
    // The list is empty at this point, so its width has to follow the entries it is given later.
    canvasSizeEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    canvasSizeLayout->addWidget(canvasSizeEdit);
    applyCustomCanvasSizeButton = makeCustomSizeButton(canvasSizeContainer, "applyCustomCanvasSizeButton");
    canvasSizeLayout->addWidget(applyCustomCanvasSizeButton);
    cancelCustomCanvasSizeButton = makeCustomSizeButton(canvasSizeContainer, "cancelCustomCanvasSizeButton");
    canvasSizeLayout->addWidget(cancelCustomCanvasSizeButton);
    canvasSizeLayout->addItem(FormBuilder::rowSpacer());
    canvasSizeContainerLayout->addLayout(canvasSizeLayout, 0, 1);
    // The leading :: picks the class from the global namespace, since this code sits inside
    // namespace Ui.
    canvasCapacityWidget = new ::CanvasCapacityWidget(canvasSizeContainer);
    canvasCapacityWidget->setObjectName(QStringLiteral("canvasCapacityWidget"));
    // The arguments read row 1, column 0, one row high, two columns wide, so the editor runs under
    // both the caption and the list.
    canvasSizeContainerLayout->addWidget(canvasCapacityWidget, 1, 0, 1, 2);
    canvasSizeWarningLabel = new QLabel(canvasSizeContainer);
    canvasSizeWarningLabel->setObjectName(QStringLiteral("canvasSizeWarningLabel"));
    // A long warning breaks into lines instead of forcing the panel wider.
    canvasSizeWarningLabel->setWordWrap(true);
    canvasSizeContainerLayout->addWidget(canvasSizeWarningLabel, 2, 0, 1, 2);
    // The container spans both columns and has its own grid, so the width of its caption column is
    // worked out apart from that of the rows below.
    topLayout->addWidget(canvasSizeContainer, 0, 0, 1, 2);

    // Row 1: pixel pitch.
    pixelPitchLabel = FormBuilder::label<QLabel>(form, "pixelPitchLabel");
    topLayout->addWidget(pixelPitchLabel, 1, 0);
    // Wrapping the controls in a widget lets the pair be hidden or disabled as one, which a bare
    // layout does not offer. The zero margins below keep them level with rows that have no
    // container.
    pixelPitchContainer = new QWidget(form);
    pixelPitchContainer->setObjectName(QStringLiteral("pixelPitchContainer"));
    gridLayout_2 = new QGridLayout(pixelPitchContainer);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    interpolatedEdit = new QCheckBox(pixelPitchContainer);
    interpolatedEdit->setObjectName(QStringLiteral("interpolatedEdit"));
    gridLayout_2->addWidget(interpolatedEdit, 0, 0);
    pixelPitchEdit = new QComboBox(pixelPitchContainer);
    pixelPitchEdit->setObjectName(QStringLiteral("pixelPitchEdit"));
    pixelPitchEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    gridLayout_2->addWidget(pixelPitchEdit, 0, 1);
    gridLayout_2->addItem(FormBuilder::rowSpacer(), 0, 2);
    topLayout->addWidget(pixelPitchContainer, 1, 1);

    // Row 2: units.
    unitsLabel = FormBuilder::label<QLabel>(form, "unitsLabel");
    topLayout->addWidget(unitsLabel, 2, 0);
    unitsContainer = new QWidget(form);
    unitsContainer->setObjectName(QStringLiteral("unitsContainer"));
    horizontalLayout_2 = new QHBoxLayout(unitsContainer);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    unitsEdit = new QComboBox(unitsContainer);
    unitsEdit->setObjectName(QStringLiteral("unitsEdit"));
    horizontalLayout_2->addWidget(unitsEdit);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer());
    topLayout->addWidget(unitsContainer, 2, 1);

    line = FormBuilder::sunkenLine(form, "line");
    topLayout->addWidget(line, 3, 0, 1, 2);

    // Rows 4 to 8: the background.
    horizontalLayout_8 = makeCanvasRowBox("horizontalLayout_8");
    backgroundLabel = new QLabel(form);
    backgroundLabel->setObjectName(QStringLiteral("backgroundLabel"));
    horizontalLayout_8->addWidget(backgroundLabel);
    showBackground = new ActionCheckBox(form);
    showBackground->setObjectName(QStringLiteral("showBackground"));
    horizontalLayout_8->addWidget(showBackground);
    horizontalLayout_8->addItem(FormBuilder::rowSpacer());
    // addLayout makes the grid the owner of the box; the label and check box in it stay children
    // of the form.
    topLayout->addLayout(horizontalLayout_8, 4, 0, 1, 2);

    fileLabel = FormBuilder::label<QLabel>(form, "fileLabel");
    topLayout->addWidget(fileLabel, 5, 0);
    horizontalLayout = makeCanvasRowBox("horizontalLayout");
    backgroundBrowseButton = new QToolButton(form);
    backgroundBrowseButton->setObjectName(QStringLiteral("backgroundBrowseButton"));
    horizontalLayout->addWidget(backgroundBrowseButton);
    backgroundVideoFrameButton = new GorvikToolButton(form);
    backgroundVideoFrameButton->setObjectName(QStringLiteral("backgroundVideoFrameButton"));
    horizontalLayout->addWidget(backgroundVideoFrameButton);
    backgroundClearButton = new QToolButton(form);
    backgroundClearButton->setObjectName(QStringLiteral("backgroundClearButton"));
    horizontalLayout->addWidget(backgroundClearButton);
    horizontalLayout->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout, 5, 1);

    scaleLabel = FormBuilder::label<QLabel>(form, "scaleLabel");
    topLayout->addWidget(scaleLabel, 6, 0);
    horizontalLayout_4 = makeCanvasRowBox("horizontalLayout_4");
    backgroundScaleEdit = makeCanvasPositionField(form, "backgroundScaleEdit");
    // Two decimals are needed for the minimum of 0.01, which would round to 0.0 with one. That
    // minimum also keeps zero and negative scales out of the field.
    backgroundScaleEdit->setDecimals(2);
    backgroundScaleEdit->setMinimum(0.01);
    backgroundScaleEdit->setMaximum(30000);
    backgroundScaleEdit->setSingleStep(0.1);
    horizontalLayout_4->addWidget(backgroundScaleEdit);
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_4->addWidget(label);
    editBackgroundScaleButton = new QToolButton(form);
    editBackgroundScaleButton->setObjectName(QStringLiteral("editBackgroundScaleButton"));
    horizontalLayout_4->addWidget(editBackgroundScaleButton);
    horizontalLayout_4->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout_4, 6, 1);

    backgroundXLabel = FormBuilder::label<QLabel>(form, "backgroundXLabel");
    // The axis letters are set here and not in retranslateUi because they are not translated, so a
    // language change leaves them alone.
    backgroundXLabel->setText(QStringLiteral("X"));
    topLayout->addWidget(backgroundXLabel, 7, 0);
    horizontalLayout_11 = makeCanvasRowBox("horizontalLayout_11");
    backgroundXEdit = makeCanvasPositionField(form, "backgroundXEdit");
    horizontalLayout_11->addWidget(backgroundXEdit);
    horizontalLayout_11->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout_11, 7, 1);

    backgroundYLabel = FormBuilder::label<QLabel>(form, "backgroundYLabel");
    backgroundYLabel->setText(QStringLiteral("Y"));
    topLayout->addWidget(backgroundYLabel, 8, 0);
    horizontalLayout_12 = makeCanvasRowBox("horizontalLayout_12");
    backgroundYEdit = makeCanvasPositionField(form, "backgroundYEdit");
    horizontalLayout_12->addWidget(backgroundYEdit);
    horizontalLayout_12->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout_12, 8, 1);

    line_2 = FormBuilder::sunkenLine(form, "line_2");
    topLayout->addWidget(line_2, 9, 0, 1, 2);

    // Rows 10 to 12: the grid.
    gridLabel = new QLabel(form);
    gridLabel->setObjectName(QStringLiteral("gridLabel"));
    topLayout->addWidget(gridLabel, 10, 0);

    gridColourLabel = FormBuilder::label<QLabel>(form, "gridColourLabel");
    topLayout->addWidget(gridColourLabel, 11, 0);
    horizontalLayout_6 = makeCanvasRowBox("horizontalLayout_6");
    gridColourButton = new ColourButton(form);
    gridColourButton->setObjectName(QStringLiteral("gridColourButton"));
    horizontalLayout_6->addWidget(gridColourButton);
    horizontalLayout_6->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout_6, 11, 1);

    gridSpacingLabel = FormBuilder::label<QLabel>(form, "gridSpacingLabel");
    topLayout->addWidget(gridSpacingLabel, 12, 0);
    horizontalLayout_3 = makeCanvasRowBox("horizontalLayout_3");
    gridPixelsEdit = new QSpinBox(form);
    gridPixelsEdit->setObjectName(QStringLiteral("gridPixelsEdit"));
    // A spin box clamps what it is given: 0 becomes 1 and 2000 becomes 1920. Without this call
    // Qt's default range of 0 to 99 would apply, and a spacing of 120 would show as 99.
    gridPixelsEdit->setRange(1, 1920);
    horizontalLayout_3->addWidget(gridPixelsEdit);
    horizontalLayout_3->addItem(FormBuilder::rowSpacer());
    topLayout->addLayout(horizontalLayout_3, 12, 1);

    line_3 = FormBuilder::sunkenLine(form, "line_3");
    topLayout->addWidget(line_3, 13, 0, 1, 2);

    // Rows 14 and 15: HDR and the canvas-edits switch.
    enableHdrEdit = new QCheckBox(form);
    enableHdrEdit->setObjectName(QStringLiteral("enableHdrEdit"));
    topLayout->addWidget(enableHdrEdit, 14, 0, 1, 2);
    editsEnabledEdit = new ActionCheckBox(form);
    editsEnabledEdit->setObjectName(QStringLiteral("editsEnabledEdit"));
    topLayout->addWidget(editsEnabledEdit, 15, 0, 1, 2);

    // This has to stay last, since retranslateUi dereferences the labels, buttons and check boxes
    // created above.
    retranslateUi(form);
}

void CanvasPropertiesWidget::retranslateUi(QWidget* form)
{
    // The context string is part of the key for finding a translation, so changing it would lose
    // the existing ones. Where none is found, translate returns the English source text.
    auto const tr = [](char const* text) { return QCoreApplication::translate("CanvasPropertiesWidget", text); };
    form->setWindowTitle(tr("Form"));
    canvasSizeLabel->setText(tr("Size"));
    applyCustomCanvasSizeButton->setText(tr("..."));
    cancelCustomCanvasSizeButton->setText(tr("..."));
    pixelPitchLabel->setText(tr("Pixel Pitch"));
    interpolatedEdit->setText(tr("Interpolated"));
    unitsLabel->setText(tr("Units"));
    backgroundLabel->setText(tr("Background"));
    showBackground->setText(tr("Show"));
    fileLabel->setText(tr("File"));
    // A button bound to a model action shows the action's own text, which
    // a language change must not cover with the form's.
    auto const setButtonText = [](QToolButton* button, QString const& text) {
        // A new tool button has no default action, so the call from setupUi gives the browse
        // button "Browse...". Once setDefaultAction has bound an action, the button takes that
        // action's text, and a later call passes over it.
        if (!button->defaultAction())
            button->setText(text);
    };
    setButtonText(backgroundBrowseButton, tr("Browse..."));
    setButtonText(backgroundVideoFrameButton, tr("Video Snapshot"));
    setButtonText(backgroundClearButton, tr("Clear"));
    scaleLabel->setText(tr("Scale"));
    label->setText(tr("per image pixel"));
    setButtonText(editBackgroundScaleButton, tr("Edit Scale..."));
    gridLabel->setText(tr("Grid"));
    gridColourLabel->setText(tr("Colour"));
    gridColourButton->setText(QString());
    gridSpacingLabel->setText(tr("Spacing"));
    enableHdrEdit->setText(tr("Enable HDR"));
    editsEnabledEdit->setText(tr("Canvas edits enabled"));
}

} // namespace Ui
