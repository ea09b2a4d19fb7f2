/*
 * Builds the widget tree of the scaler panel and sets its fixed texts. setupUi creates the
 * widgets, places them in a two-column grid with field labels on the left and editors on the
 * right, and ends by calling retranslateUi. That second method can run again after a language
 * change, as it only replaces texts on existing widgets. Choices, icons and model values are not
 * set here, so the pointers stored by setupUi are what the panel's own code works on afterwards.
 */
#include "scaler_properties_widget_form.h"

#include <widgets/video_properties/form_children.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/style/styled_frame.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/rect_edit_widget.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// The context must stay equal to the one used by the panel's own code, so that both find their
// translations in the same place.
QString scalerFormText(char const* text)
{
    return QCoreApplication::translate("ScalerPropertiesWidget", text);
}

} // namespace

// Meant to run once per form: it installs a layout and overwrites every widget pointer. Widgets
// placed in the form's layouts become its children, so Qt deletes them with the form.
void ScalerPropertiesWidget::setupUi(QWidget* form)
{
    // A name given by the caller beforehand is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ScalerPropertiesWidget"));
    // Only a starting size; the layout around the form may change it.
    form->resize(349, 293);
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    // The input row sits in a widget of its own so that it can be hidden in one call, together
    // with its line. The price is a separate grid, whose label column has to be aligned with the
    // main one by the panel.
    inputContainer = FormBuilder::child<QWidget>(form, "inputContainer");
    inputContainerLayout = new QGridLayout(inputContainer);
    inputContainerLayout->setObjectName(QStringLiteral("inputContainerLayout"));
    // Without zero margins the nested row would be indented against the rows of the main grid.
    inputContainerLayout->setContentsMargins(0, 0, 0, 0);
    resolutionLabel = FormBuilder::label<QLabel>(inputContainer, "resolutionLabel");
    inputContainerLayout->addWidget(resolutionLabel, 0, 0);
    resolutionDisplay = FormBuilder::child<QLabel>(inputContainer, "resolutionDisplay");
    // Until the model's text arrives; not a translated text, so a language
    // change never puts it back over the model's.
    resolutionDisplay->setText(QStringLiteral("0x0"));
    inputContainerLayout->addWidget(resolutionDisplay, 0, 1);
    line_3 = FormChildren::makeLine(inputContainer, "line_3");
    inputContainerLayout->addWidget(line_3, 1, 0, 1, 2);
    topLayout->addWidget(inputContainer, 0, 0, 1, 2);

    // Headings and separator lines span both columns, so a long heading does not widen the label
    // column.
    viewportLabel = FormBuilder::child<QLabel>(form, "viewportLabel");
    topLayout->addWidget(viewportLabel, 1, 0, 1, 2);
    viewportDimensionsLabel = FormBuilder::label<QLabel>(form, "viewportDimensionsLabel");
    topLayout->addWidget(viewportDimensionsLabel, 2, 0);
    // A container widget instead of a bare layout, because a layout cannot be hidden: hiding this
    // takes the editor and its button away together.
    viewportEditContainer = FormBuilder::child<QWidget>(form, "viewportEditContainer");
    horizontalLayout = new QHBoxLayout(viewportEditContainer);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    viewportEdit = FormBuilder::child<RectEditWidget>(viewportEditContainer, "viewportEdit");
    horizontalLayout->addWidget(viewportEdit);
    resetViewportButton = FormBuilder::child<GorvikToolButton>(viewportEditContainer, "resetViewportButton");
    horizontalLayout->addWidget(resetViewportButton);
    // With a preferred width of 0 the spacer claims no room of its own, but it can grow and take
    // up spare width to the right of the button. The layout owns it.
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    topLayout->addWidget(viewportEditContainer, 2, 1);

    zoomModeLabel = FormBuilder::label<QLabel>(form, "zoomModeLabel");
    topLayout->addWidget(zoomModeLabel, 3, 0);
    zoomModeEdit = FormBuilder::child<QComboBox>(form, "zoomModeEdit");
    horizontalLayout_10 = FormChildren::makeEditRow(zoomModeEdit, "horizontalLayout_10");
    topLayout->addLayout(horizontalLayout_10, 3, 1);
    line_2 = FormChildren::makeLine(form, "line_2");
    topLayout->addWidget(line_2, 4, 0, 1, 2);

    activeAreaLabel = FormBuilder::child<QLabel>(form, "activeAreaLabel");
    topLayout->addWidget(activeAreaLabel, 5, 0, 1, 2);
    aspectRatiolabel = FormBuilder::label<QLabel>(form, "aspectRatiolabel");
    topLayout->addWidget(aspectRatiolabel, 6, 0);
    aspectRatioWidget = FormBuilder::child<SegmentedControl>(form, "aspectRatioWidget");
    horizontalLayout_11 = FormChildren::makeEditRow(aspectRatioWidget, "horizontalLayout_11");
    topLayout->addLayout(horizontalLayout_11, 6, 1);
    activeAreaDimensionsLabel = FormBuilder::child<ControlledPropertyLabel>(form, "activeAreaDimensionsLabel");
    // Sets the text against the editor in the next column, centred on the row's height.
    activeAreaDimensionsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topLayout->addWidget(activeAreaDimensionsLabel, 7, 0);
    activeAreaEdit = FormBuilder::child<RectEditWidget>(form, "activeAreaEdit");
    horizontalLayout_2 = FormChildren::makeEditRow(activeAreaEdit, "horizontalLayout_2");
    topLayout->addLayout(horizontalLayout_2, 7, 1);
    // Created without a parent; addLayout below hands it to the main grid. The buttons themselves
    // are children of the form.
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    resetActiveAreaToInputButton = FormBuilder::child<GorvikToolButton>(form, "resetActiveAreaToInputButton");
    verticalLayout->addWidget(resetActiveAreaToInputButton);
    snapActiveAreaToSelectionButton = FormBuilder::child<QToolButton>(form, "snapActiveAreaToSelectionButton");
    verticalLayout->addWidget(snapActiveAreaToSelectionButton);
    resetActiveAreaToCanvasButton = FormBuilder::child<QToolButton>(form, "resetActiveAreaToCanvasButton");
    verticalLayout->addWidget(resetActiveAreaToCanvasButton);
    // Column 1 only, so the buttons line up under the rectangle editor.
    topLayout->addLayout(verticalLayout, 8, 1);

    // Line, heading, label and control of this section are separate items in the grid, so the
    // panel has to show or hide each of them.
    samplingSectionLine = FormChildren::makeLine(form, "samplingSectionLine");
    topLayout->addWidget(samplingSectionLine, 9, 0, 1, 2);
    samplingSectionLabel = FormBuilder::child<QLabel>(form, "samplingSectionLabel");
    // Row 10 stays empty, and an empty grid row takes no height.
    topLayout->addWidget(samplingSectionLabel, 11, 0);
    scalingModeLabel = FormBuilder::label<QLabel>(form, "scalingModeLabel");
    topLayout->addWidget(scalingModeLabel, 12, 0);
    scalingModeWidget = FormBuilder::child<SegmentedControl>(form, "scalingModeWidget");
    scalingModeHorizontalLayout = FormChildren::makeEditRow(scalingModeWidget, "scalingModeHorizontalLayout", 40);
    topLayout->addLayout(scalingModeHorizontalLayout, 12, 1);
    scalerBypassedLabel = FormBuilder::child<QLabel>(form, "scalerBypassedLabel");
    // The note spans both columns below everything else and has no text until the panel supplies
    // the model's.
    topLayout->addWidget(scalerBypassedLabel, 13, 0, 1, 2);

    // Has to come last, since it uses the labels and buttons without checking that they exist.
    retranslateUi(form);
}

// Covers only texts that are fixed in the form. The bypass note is left out because its text comes
// from the model and would be overwritten here.
void ScalerPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(scalerFormText("Form"));
    resolutionLabel->setText(scalerFormText("Input Resolution"));
    viewportLabel->setText(scalerFormText("Viewport"));
    viewportDimensionsLabel->setText(scalerFormText("Dimensions"));
    // The button texts set here serve until a default action is assigned, as QToolButton then
    // takes over the text of the action.
    resetViewportButton->setText(scalerFormText("Snap to input"));
    zoomModeLabel->setText(scalerFormText("Zoom Mode"));
    activeAreaLabel->setText(scalerFormText("Active Area"));
    aspectRatiolabel->setText(scalerFormText("Aspect Ratio"));
    activeAreaDimensionsLabel->setText(scalerFormText("Dimensions"));
    resetActiveAreaToInputButton->setText(scalerFormText("Reset to input"));
    snapActiveAreaToSelectionButton->setText(scalerFormText("Snap to selection"));
    resetActiveAreaToCanvasButton->setText(scalerFormText("Reset to canvas"));
    samplingSectionLabel->setText(scalerFormText("Sampling"));
    scalingModeLabel->setText(scalerFormText("Scaling Mode"));
}

} // namespace Ui
