/*
 * Holds the pointers to the widgets of the grid form, which stay null until setupUi has run.
 */
#pragma once

// Forward declarations are enough for pointers; code that calls into these widgets must include
// their headers itself.
class GorvikSlider;
class PositionSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The grid array form: position, grid size with the size warning, spacing
// and rotation, each row a label, a slider and a field.
class ArrayToolGridWidget
{
public:
    // Call once, on a form without a layout: a widget can have just one layout, and a second call
    // would overwrite the stored pointers.
    void setupUi(QWidget* form);
    // Writes through the label pointers without testing them, so it must come after setupUi.
    void retranslateUi(QWidget* form);

    // The pointers own nothing. The layout is installed on the form, and the widgets become
    // children of the form, which deletes them.
    QGridLayout* gridLayout = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* xPositionLabel = nullptr;
    GorvikSlider* xPositionSlider = nullptr;
    PositionSpinBox* xPositionDoubleSpinBox = nullptr;
    QLabel* yPositionLabel = nullptr;
    GorvikSlider* yPositionSlider = nullptr;
    PositionSpinBox* yPositionDoubleSpinBox = nullptr;
    QHBoxLayout* sizeLayout = nullptr;
    QLabel* sizeLabel = nullptr;
    QLabel* arraySizeWarningLabel = nullptr;
    QLabel* widthLabel = nullptr;
    GorvikSlider* widthSlider = nullptr;
    QSpinBox* widthSpinBox = nullptr;
    QLabel* heightLabel = nullptr;
    GorvikSlider* heightSlider = nullptr;
    QSpinBox* heightSpinBox = nullptr;
    QLabel* spacingLabel = nullptr;
    QLabel* horizontalSpacingLabel = nullptr;
    GorvikSlider* horizontalSpacingSlider = nullptr;
    PositionSpinBox* horizontalSpacingDoubleSpinBox = nullptr;
    QLabel* verticalSpacingLabel = nullptr;
    GorvikSlider* verticalSpacingSlider = nullptr;
    PositionSpinBox* verticalSpacingDoubleSpinBox = nullptr;
    QLabel* rotationLabel = nullptr;
    QLabel* gridRotationLabel = nullptr;
    // The slider of the grid's rotation row; fixtureSlider below belongs to the fixture rotation.
    GorvikSlider* gridSlider = nullptr;
    RotationSpinBox* gridRotationDoubleSpinBox = nullptr;
    QLabel* fixtureRotationLabel = nullptr;
    GorvikSlider* fixtureSlider = nullptr;
    RotationSpinBox* fixtureRotationDoubleSpinBox = nullptr;
};

} // namespace Ui
