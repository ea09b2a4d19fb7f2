/*
 * Builds the ring form's widgets and lays them out in a grid of three columns: row label, slider
 * and field. setupUi() creates the widgets, the layout and the tab order but sets only the fixed
 * texts "X" and "Y". retranslateUi() fills in the translated texts through the pointers that
 * setupUi() stored, so it must run after it, and it can run again whenever the language changes.
 */
#include "array_tool_circle_widget_form.h"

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

// Meant for one call per form, as each pointer is overwritten with a new object. The form owns the
// widgets as their parent and the grid takes over the nested layout, so nothing here has to be
// deleted by hand.
void ArrayToolCircleWidget::setupUi(QWidget* form)
{
    using namespace ArrayToolFormParts;
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ArrayToolCircleWidget"));
    form->resize(374, 263);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Without this the style's default margins would indent the form within its container.
    gridLayout->setContentsMargins(0, 0, 0, 0);

    positionLabel = heading(form, "positionLabel");
    // A heading spans all three columns, so it need not fit into the narrow label column.
    gridLayout->addWidget(positionLabel, 0, 0, 1, 3);
    xPositionLabel = axisLabel(form, "xPositionLabel", "X");
    xPositionLabel->setMinimumWidth(10);
    circleXPositionSlider = slider(form, "circleXPositionSlider");
    // The flag picks the unit mapper: horizontal for x, and vertical for y below.
    circleXPositionDoubleSpinBox = positionField(form, "circleXPositionDoubleSpinBox", true);
    gridLayout->addWidget(xPositionLabel, 1, 0);
    gridLayout->addWidget(circleXPositionSlider, 1, 1);
    gridLayout->addWidget(circleXPositionDoubleSpinBox, 1, 2);
    yPositionLabel = axisLabel(form, "yPositionLabel", "Y");
    yPositionLabel->setMinimumWidth(10);
    circleYPositionSlider = slider(form, "circleYPositionSlider");
    circleYPositionDoubleSpinBox = positionField(form, "circleYPositionDoubleSpinBox", false);
    gridLayout->addWidget(yPositionLabel, 2, 0);
    gridLayout->addWidget(circleYPositionSlider, 2, 1);
    gridLayout->addWidget(circleYPositionDoubleSpinBox, 2, 2);

    // The heading and the warning share one row. The warning takes the spare width through its
    // stretch of 1 and, being right-aligned, ends at the form's right edge.
    countLayout = new QHBoxLayout();
    countLayout->setObjectName(QStringLiteral("countLayout"));
    fixtureCountLabel = heading(form, "fixtureCountLabel");
    arraySizeWarningLabel = sizeWarning(form);
    countLayout->addWidget(fixtureCountLabel);
    countLayout->addWidget(arraySizeWarningLabel, 1);
    gridLayout->addLayout(countLayout, 3, 0, 1, 3);
    circleFixtureCountSlider = slider(form, "circleFixtureCountSlider");
    circleFixtureCountSpinBox = countField(form, "circleFixtureCountSpinBox");
    // Row 4 holds nothing, and neither does row 7 below. An empty grid row adds no height, so the
    // controls still follow their heading.
    gridLayout->addWidget(circleFixtureCountSlider, 5, 1);
    gridLayout->addWidget(circleFixtureCountSpinBox, 5, 2);

    radiusLabel = heading(form, "radiusLabel");
    gridLayout->addWidget(radiusLabel, 6, 0, 1, 3);
    circleRadiusSlider = slider(form, "circleRadiusSlider");
    // The radius is mapped horizontally, in line with its range, which the ring widget takes from
    // the canvas width.
    circleRadiusDoubleSpinBox = positionField(form, "circleRadiusDoubleSpinBox", true);
    gridLayout->addWidget(circleRadiusSlider, 8, 1);
    gridLayout->addWidget(circleRadiusDoubleSpinBox, 8, 2);

    rotationLabel = heading(form, "rotationLabel");
    gridLayout->addWidget(rotationLabel, 9, 0, 1, 3);
    gridRotationLabel = rowLabel(form, "gridRotationLabel");
    gridRotationLabel->setMinimumWidth(23);
    circleGridRotationSlider = slider(form, "circleGridRotationSlider");
    circleGridRotationDoubleSpinBox = rotationField(form, "circleGridRotationDoubleSpinBox");
    gridLayout->addWidget(gridRotationLabel, 10, 0);
    gridLayout->addWidget(circleGridRotationSlider, 10, 1);
    gridLayout->addWidget(circleGridRotationDoubleSpinBox, 10, 2);
    fixtureRotationLabel = rowLabel(form, "fixtureRotationLabel");
    // The row labels share column 0, so this largest of their minimum widths (10, 10, 23 and 37)
    // is the least the column can shrink to, even before the texts are set.
    fixtureRotationLabel->setMinimumWidth(37);
    circleFixtureRotationSlider = slider(form, "circleFixtureRotationSlider");
    circleFixtureRotationDoubleSpinBox = rotationField(form, "circleFixtureRotationDoubleSpinBox");
    gridLayout->addWidget(fixtureRotationLabel, 11, 0);
    gridLayout->addWidget(circleFixtureRotationSlider, 11, 1);
    gridLayout->addWidget(circleFixtureRotationDoubleSpinBox, 11, 2);

    // Each call links two neighbours, so the chain has to be built from first to last, with each
    // slider before its field. A new control needs a link from its predecessor and one to its
    // successor, placed at that point of the sequence.
    QWidget::setTabOrder(circleXPositionSlider, circleXPositionDoubleSpinBox);
    QWidget::setTabOrder(circleXPositionDoubleSpinBox, circleYPositionSlider);
    QWidget::setTabOrder(circleYPositionSlider, circleYPositionDoubleSpinBox);
    QWidget::setTabOrder(circleYPositionDoubleSpinBox, circleFixtureCountSlider);
    QWidget::setTabOrder(circleFixtureCountSlider, circleFixtureCountSpinBox);
    QWidget::setTabOrder(circleFixtureCountSpinBox, circleRadiusSlider);
    QWidget::setTabOrder(circleRadiusSlider, circleRadiusDoubleSpinBox);
    QWidget::setTabOrder(circleRadiusDoubleSpinBox, circleGridRotationSlider);
    QWidget::setTabOrder(circleGridRotationSlider, circleGridRotationDoubleSpinBox);
    QWidget::setTabOrder(circleGridRotationDoubleSpinBox, circleFixtureRotationSlider);
    QWidget::setTabOrder(circleFixtureRotationSlider, circleFixtureRotationDoubleSpinBox);
}

// The context string and the source text together are the key of a translation. If either is
// changed here alone, the lookup fails and the source text is shown.
void ArrayToolCircleWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ArrayToolCircleWidget", "Form"));
    positionLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Centre"));
    fixtureCountLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Fixture Count"));
    // This sets the text only; whether the label is seen depends on the model's ValidProperty.
    arraySizeWarningLabel->setText(
        QCoreApplication::translate("ArrayToolCircleWidget", "Warning: Array is too large to commit"));
    radiusLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Radius"));
    rotationLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Rotation"));
    gridRotationLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Array"));
    fixtureRotationLabel->setText(QCoreApplication::translate("ArrayToolCircleWidget", "Fixture"));
}

} // namespace Ui
