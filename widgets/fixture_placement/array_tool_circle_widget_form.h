/*
 * Holds the ring form's widgets as public members, so that the widget class deriving from it can
 * use them by name. setupUi() creates them and retranslateUi() sets their translated texts, in
 * that order.
 */
#pragma once

class GorvikSlider;
class PositionSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The ring form: the centre, the fixture count with the size warning, the
// radius and the rotations of the ring and of each fixture.
class ArrayToolCircleWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // This pointer and those below are null until setupUi() has run. They do not own their
    // objects: the Qt parent deletes them.
    QGridLayout* gridLayout = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* xPositionLabel = nullptr;
    GorvikSlider* circleXPositionSlider = nullptr;
    PositionSpinBox* circleXPositionDoubleSpinBox = nullptr;
    QLabel* yPositionLabel = nullptr;
    GorvikSlider* circleYPositionSlider = nullptr;
    PositionSpinBox* circleYPositionDoubleSpinBox = nullptr;
    QHBoxLayout* countLayout = nullptr;
    QLabel* fixtureCountLabel = nullptr;
    // Created hidden; the shape form's base shows it while the model's ValidProperty is false.
    QLabel* arraySizeWarningLabel = nullptr;
    GorvikSlider* circleFixtureCountSlider = nullptr;
    QSpinBox* circleFixtureCountSpinBox = nullptr;
    QLabel* radiusLabel = nullptr;
    GorvikSlider* circleRadiusSlider = nullptr;
    // A length rather than a place, yet edited in a position field so that it follows the same
    // units.
    PositionSpinBox* circleRadiusDoubleSpinBox = nullptr;
    QLabel* rotationLabel = nullptr;
    QLabel* gridRotationLabel = nullptr;
    GorvikSlider* circleGridRotationSlider = nullptr;
    RotationSpinBox* circleGridRotationDoubleSpinBox = nullptr;
    QLabel* fixtureRotationLabel = nullptr;
    GorvikSlider* circleFixtureRotationSlider = nullptr;
    RotationSpinBox* circleFixtureRotationDoubleSpinBox = nullptr;
};

} // namespace Ui
