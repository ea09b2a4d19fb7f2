/*
 * Builds the grid form and fills in its texts in two separate steps. setupUi makes the widgets
 * through the ArrayToolFormParts helpers, places them in a three-column grid of label, slider and
 * field, and links the tab order. retranslateUi then writes the translated texts through the
 * pointers that setupUi stored, so setupUi has to run first; after that it can run again whenever
 * the language changes. Neither method connects a slider to its field, which is left to the widget
 * class that uses the form.
 */
#include "array_tool_grid_widget_form.h"

#include "array_tool_form_parts.h"

#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>

namespace Ui {

void ArrayToolGridWidget::setupUi(QWidget* form)
{
    using namespace ArrayToolFormParts;
    // A name the form already has is kept, so code or style sheets that look it up by that name go
    // on working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ArrayToolGridWidget"));
    // Only a starting size: once the form sits in a layout of its parent, that layout decides the
    // size.
    form->resize(418, 314);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The form adds no margin of its own, so its rows line up with the edges of whatever holds it.
    gridLayout->setContentsMargins(0, 0, 0, 0);

    positionLabel = heading(form, "positionLabel");
    // Headings span the three columns, so a long heading does not widen the label column. Row 0
    // stays empty, as does row 5 below.
    gridLayout->addWidget(positionLabel, 1, 0, 1, 3);
    xPositionLabel = axisLabel(form, "xPositionLabel", "X");
    xPositionSlider = slider(form, "xPositionSlider");
    // The last argument is true for the horizontal fields and false for the vertical ones; the
    // spacing rows follow the same pattern.
    xPositionDoubleSpinBox = positionField(form, "xPositionDoubleSpinBox", true);
    gridLayout->addWidget(xPositionLabel, 2, 0);
    gridLayout->addWidget(xPositionSlider, 2, 1);
    gridLayout->addWidget(xPositionDoubleSpinBox, 2, 2);
    yPositionLabel = axisLabel(form, "yPositionLabel", "Y");
    yPositionSlider = slider(form, "yPositionSlider");
    yPositionDoubleSpinBox = positionField(form, "yPositionDoubleSpinBox", false);
    gridLayout->addWidget(yPositionLabel, 3, 0);
    gridLayout->addWidget(yPositionSlider, 3, 1);
    gridLayout->addWidget(yPositionDoubleSpinBox, 3, 2);

    // Made without a parent: addLayout below hands it to gridLayout, which then owns it.
    sizeLayout = new QHBoxLayout();
    sizeLayout->setObjectName(QStringLiteral("sizeLayout"));
    sizeLabel = heading(form, "sizeLabel");
    arraySizeWarningLabel = sizeWarning(form);
    sizeLayout->addWidget(sizeLabel);
    // Stretch 1 gives the warning the spare width of the row, while the heading beside it keeps
    // the width it asks for.
    sizeLayout->addWidget(arraySizeWarningLabel, 1);
    gridLayout->addLayout(sizeLayout, 4, 0, 1, 3);
    widthLabel = rowLabel(form, "widthLabel");
    widthSlider = slider(form, "widthSlider");
    widthSpinBox = countField(form, "widthSpinBox");
    // Set after countField, so that it replaces a minimum width the helper may have set. The
    // height field gets the same 53 pixels.
    widthSpinBox->setMinimumWidth(53);
    gridLayout->addWidget(widthLabel, 6, 0);
    gridLayout->addWidget(widthSlider, 6, 1);
    gridLayout->addWidget(widthSpinBox, 6, 2);
    heightLabel = rowLabel(form, "heightLabel");
    heightSlider = slider(form, "heightSlider");
    heightSpinBox = countField(form, "heightSpinBox");
    heightSpinBox->setMinimumWidth(53);
    gridLayout->addWidget(heightLabel, 7, 0);
    gridLayout->addWidget(heightSlider, 7, 1);
    gridLayout->addWidget(heightSpinBox, 7, 2);

    spacingLabel = heading(form, "spacingLabel");
    gridLayout->addWidget(spacingLabel, 8, 0, 1, 3);
    horizontalSpacingLabel = rowLabel(form, "horizontalSpacingLabel");
    horizontalSpacingSlider = slider(form, "horizontalSpacingSlider");
    horizontalSpacingDoubleSpinBox = positionField(form, "horizontalSpacingDoubleSpinBox", true);
    gridLayout->addWidget(horizontalSpacingLabel, 9, 0);
    gridLayout->addWidget(horizontalSpacingSlider, 9, 1);
    gridLayout->addWidget(horizontalSpacingDoubleSpinBox, 9, 2);
    verticalSpacingLabel = rowLabel(form, "verticalSpacingLabel");
    verticalSpacingSlider = slider(form, "verticalSpacingSlider");
    verticalSpacingDoubleSpinBox = positionField(form, "verticalSpacingDoubleSpinBox", false);
    gridLayout->addWidget(verticalSpacingLabel, 10, 0);
    gridLayout->addWidget(verticalSpacingSlider, 10, 1);
    gridLayout->addWidget(verticalSpacingDoubleSpinBox, 10, 2);

    rotationLabel = heading(form, "rotationLabel");
    gridLayout->addWidget(rotationLabel, 11, 0, 1, 3);
    gridRotationLabel = rowLabel(form, "gridRotationLabel");
    gridSlider = slider(form, "gridSlider");
    gridRotationDoubleSpinBox = rotationField(form, "gridRotationDoubleSpinBox");
    gridLayout->addWidget(gridRotationLabel, 12, 0);
    gridLayout->addWidget(gridSlider, 12, 1);
    gridLayout->addWidget(gridRotationDoubleSpinBox, 12, 2);
    fixtureRotationLabel = rowLabel(form, "fixtureRotationLabel");
    fixtureSlider = slider(form, "fixtureSlider");
    fixtureRotationDoubleSpinBox = rotationField(form, "fixtureRotationDoubleSpinBox");
    gridLayout->addWidget(fixtureRotationLabel, 13, 0);
    gridLayout->addWidget(fixtureSlider, 13, 1);
    gridLayout->addWidget(fixtureRotationDoubleSpinBox, 13, 2);

    // A call puts its second widget right after its first, so the 15 calls form one chain through
    // 16 widgets and must stay in this order. A new row has to be linked in at its place: the
    // field before it to its slider, its slider to its field, and its field to the next slider.
    QWidget::setTabOrder(xPositionSlider, xPositionDoubleSpinBox);
    QWidget::setTabOrder(xPositionDoubleSpinBox, yPositionSlider);
    QWidget::setTabOrder(yPositionSlider, yPositionDoubleSpinBox);
    QWidget::setTabOrder(yPositionDoubleSpinBox, widthSlider);
    QWidget::setTabOrder(widthSlider, widthSpinBox);
    QWidget::setTabOrder(widthSpinBox, heightSlider);
    QWidget::setTabOrder(heightSlider, heightSpinBox);
    QWidget::setTabOrder(heightSpinBox, horizontalSpacingSlider);
    QWidget::setTabOrder(horizontalSpacingSlider, horizontalSpacingDoubleSpinBox);
    QWidget::setTabOrder(horizontalSpacingDoubleSpinBox, verticalSpacingSlider);
    QWidget::setTabOrder(verticalSpacingSlider, verticalSpacingDoubleSpinBox);
    QWidget::setTabOrder(verticalSpacingDoubleSpinBox, gridSlider);
    QWidget::setTabOrder(gridSlider, gridRotationDoubleSpinBox);
    QWidget::setTabOrder(gridRotationDoubleSpinBox, fixtureSlider);
    QWidget::setTabOrder(fixtureSlider, fixtureRotationDoubleSpinBox);
}

void ArrayToolGridWidget::retranslateUi(QWidget* form)
{
    // The context string is part of the lookup key of a translation. If it changes, the catalogue
    // entries no longer match and the English source text is shown instead.
    auto tr = [](char const* text) { return QCoreApplication::translate("ArrayToolGridWidget", text); };
    form->setWindowTitle(tr("Form"));
    // The X and Y labels are left out: they get their letters from axisLabel in setupUi and are
    // not translated.
    positionLabel->setText(tr("Position"));
    sizeLabel->setText(tr("Grid Size"));
    arraySizeWarningLabel->setText(tr("Warning: Array is too large to commit"));
    widthLabel->setText(tr("Width"));
    heightLabel->setText(tr("Height"));
    spacingLabel->setText(tr("Spacing"));
    horizontalSpacingLabel->setText(tr("Horizontal"));
    verticalSpacingLabel->setText(tr("Vertical"));
    rotationLabel->setText(tr("Rotation"));
    gridRotationLabel->setText(tr("Grid"));
    fixtureRotationLabel->setText(tr("Fixture"));
}

} // namespace Ui
