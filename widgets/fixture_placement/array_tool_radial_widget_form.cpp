/*
 * Builds the radial form and sets its texts. setupUi creates the widgets with the
 * ArrayToolFormParts helpers, hands them row by row to addRadialRow and finally links the tab
 * order from one array. retranslateUi fills the labels afterwards and can be repeated when the
 * language changes. The widgets are stored in public members, through which the widget class later
 * couples sliders and fields.
 */
#include "array_tool_radial_widget_form.h"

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

namespace {

// Puts one row into the grid: label in column 0, slider in column 1, field in column 2. Since the
// columns are fixed here, the rows line up under one another.
void addRadialRow(QGridLayout* layout, int row, QWidget* label, QWidget* slider, QWidget* field)
{
    // A null label leaves column 0 of the row empty. The slider and the field are not tested and
    // must exist.
    if (label)
        layout->addWidget(label, row, 0);
    layout->addWidget(slider, row, 1);
    layout->addWidget(field, row, 2);
}

} // namespace

void ArrayToolRadialWidget::setupUi(QWidget* form)
{
    using namespace ArrayToolFormParts;
    // Gives a name only to a form that has none, so one chosen by the caller survives.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ArrayToolRadialWidget"));
    form->resize(449, 314);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Without margins the rows reach the edges of the form, and the outer spacing is up to its
    // container.
    gridLayout->setContentsMargins(0, 0, 0, 0);

    positionLabel = heading(form, "positionLabel");
    // Spans one row and three columns, as the other headings do, so its text does not set the
    // width of the label column.
    gridLayout->addWidget(positionLabel, 0, 0, 1, 3);
    xPositionLabel = axisLabel(form, "xPositionLabel", "X");
    radialXPositionSlider = slider(form, "radialXPositionSlider");
    radialXPositionDoubleSpinBox = positionField(form, "radialXPositionDoubleSpinBox", true);
    addRadialRow(gridLayout, 1, xPositionLabel, radialXPositionSlider, radialXPositionDoubleSpinBox);
    yPositionLabel = axisLabel(form, "yPositionLabel", "Y");
    radialYPositionSlider = slider(form, "radialYPositionSlider");
    radialYPositionDoubleSpinBox = positionField(form, "radialYPositionDoubleSpinBox", false);
    addRadialRow(gridLayout, 2, yPositionLabel, radialYPositionSlider, radialYPositionDoubleSpinBox);

    // Has no parent until addLayout passes it to gridLayout, which owns it from then on.
    countLayout = new QHBoxLayout();
    countLayout->setObjectName(QStringLiteral("countLayout"));
    fixtureCountLabel = heading(form, "fixtureCountLabel");
    arraySizeWarningLabel = sizeWarning(form);
    countLayout->addWidget(fixtureCountLabel);
    // The warning shares the row of the heading and takes its spare width through stretch 1.
    countLayout->addWidget(arraySizeWarningLabel, 1);
    gridLayout->addLayout(countLayout, 3, 0, 1, 3);
    spokeCountLabel = rowLabel(form, "spokeCountLabel");
    spokeCountSlider = slider(form, "spokeCountSlider");
    spokeCountSpinBox = countField(form, "spokeCountSpinBox");
    // Row 4 is left empty; the numbering goes from the heading in row 3 to this row.
    addRadialRow(gridLayout, 5, spokeCountLabel, spokeCountSlider, spokeCountSpinBox);
    fixturesPerSpokeLabel = rowLabel(form, "fixturesPerSpokeLabel");
    fixturesPerSpokeSlider = slider(form, "fixturesPerSpokeSlider");
    fixturesPerSpokeSpinBox = countField(form, "fixturesPerSpokeSpinBox");
    addRadialRow(gridLayout, 6, fixturesPerSpokeLabel, fixturesPerSpokeSlider, fixturesPerSpokeSpinBox);

    spacingLabel = heading(form, "spacingLabel");
    gridLayout->addWidget(spacingLabel, 7, 0, 1, 3);
    fromCentreLabel = rowLabel(form, "fromCentreLabel");
    fromCentreSlider = slider(form, "fromCentreSlider");
    // The distance from the centre uses the same flag as the X field, while the pitch along a
    // spoke uses that of the Y field.
    fromCentreDoubleSpinBox = positionField(form, "fromCentreDoubleSpinBox", true);
    addRadialRow(gridLayout, 8, fromCentreLabel, fromCentreSlider, fromCentreDoubleSpinBox);
    betweenFixturesLabel = rowLabel(form, "betweenFixturesLabel");
    betweenFixturesSlider = slider(form, "betweenFixturesSlider");
    betweenFixturesDoubleSpinBox = positionField(form, "betweenFixturesDoubleSpinBox", false);
    addRadialRow(gridLayout, 9, betweenFixturesLabel, betweenFixturesSlider, betweenFixturesDoubleSpinBox);

    rotationLabel = heading(form, "rotationLabel");
    gridLayout->addWidget(rotationLabel, 10, 0, 1, 3);
    gridRotationLabel = rowLabel(form, "gridRotationLabel");
    radialGridRotationSlider = slider(form, "radialGridRotationSlider");
    radialGridRotationDoubleSpinBox = rotationField(form, "radialGridRotationDoubleSpinBox");
    addRadialRow(gridLayout, 11, gridRotationLabel, radialGridRotationSlider, radialGridRotationDoubleSpinBox);
    fixtureRotationLabel = rowLabel(form, "fixtureRotationLabel");
    radialFixtureRotationSlider = slider(form, "radialFixtureRotationSlider");
    radialFixtureRotationDoubleSpinBox = rotationField(form, "radialFixtureRotationDoubleSpinBox");
    addRadialRow(gridLayout, 12, fixtureRotationLabel, radialFixtureRotationSlider,
                 radialFixtureRotationDoubleSpinBox);

    // The order in which Tab walks through the form, slider before field and rows from top to
    // bottom. A new row needs its two widgets inserted at the matching place; the loop below takes
    // its length from the array.
    QWidget* const order[] = {radialXPositionSlider,    radialXPositionDoubleSpinBox, radialYPositionSlider,
                              radialYPositionDoubleSpinBox, spokeCountSlider,          spokeCountSpinBox,
                              fixturesPerSpokeSlider,   fixturesPerSpokeSpinBox,      fromCentreSlider,
                              fromCentreDoubleSpinBox,  betweenFixturesSlider,        betweenFixturesDoubleSpinBox,
                              radialGridRotationSlider, radialGridRotationDoubleSpinBox, radialFixtureRotationSlider,
                              radialFixtureRotationDoubleSpinBox};
    // Starts at 1 because each step links an entry to the one before it. With 16 entries, i = 1
    // links the X slider to its field and i = 15 links the fixture rotation slider to its field,
    // 15 links in total.
    for (std::size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Needs the labels made by setupUi. The X and Y labels are not touched, as their letters are the
// same in each language.
void ArrayToolRadialWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ArrayToolRadialWidget", "Form"));
    // The position of a radial array is that of its centre, hence a text that differs from the
    // member name.
    positionLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Centre"));
    fixtureCountLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Fixture Count"));
    // The context and the source text together find the translation, so a changed wording needs a
    // new catalogue entry; until then the source text is shown.
    arraySizeWarningLabel->setText(
        QCoreApplication::translate("ArrayToolRadialWidget", "Warning: Array is too large to commit"));
    spokeCountLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Spoke Count"));
    fixturesPerSpokeLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Fixtures Per Spoke"));
    spacingLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Spacing"));
    fromCentreLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "From Centre"));
    betweenFixturesLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Between Fixtures"));
    rotationLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Rotation"));
    // Names the rotation of the array as a whole, as against that of the fixtures in the row
    // below.
    gridRotationLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Array"));
    fixtureRotationLabel->setText(QCoreApplication::translate("ArrayToolRadialWidget", "Fixture"));
}

} // namespace Ui
