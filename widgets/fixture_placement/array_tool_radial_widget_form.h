/*
 * Holds the widgets of the radial form as plain pointers, null until setupUi creates them.
 */
#pragma once

// Only pointers are declared here, so these names are enough; users of the members include the
// full headers.
class GorvikSlider;
class PositionSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The radial form: the centre, the spoke and per-spoke counts with the size
// warning, the distances from the centre and between fixtures, and the
// rotations.
class ArrayToolRadialWidget
{
public:
    // Installs a layout on the form, so it is meant for a form that has none, and to be called
    // once.
    void setupUi(QWidget* form);
    // Changes texts only and may be called repeatedly, but not before setupUi.
    void retranslateUi(QWidget* form);

    // The form deletes its layout and child widgets, so these pointers must not be deleted here or
    // used after the form is gone.
    QGridLayout* gridLayout = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* xPositionLabel = nullptr;
    GorvikSlider* radialXPositionSlider = nullptr;
    PositionSpinBox* radialXPositionDoubleSpinBox = nullptr;
    QLabel* yPositionLabel = nullptr;
    GorvikSlider* radialYPositionSlider = nullptr;
    PositionSpinBox* radialYPositionDoubleSpinBox = nullptr;
    QHBoxLayout* countLayout = nullptr;
    QLabel* fixtureCountLabel = nullptr;
    QLabel* arraySizeWarningLabel = nullptr;
    QLabel* spokeCountLabel = nullptr;
    // Drives the columns of the model; fixturesPerSpokeSlider drives its rows.
    GorvikSlider* spokeCountSlider = nullptr;
    QSpinBox* spokeCountSpinBox = nullptr;
    QLabel* fixturesPerSpokeLabel = nullptr;
    GorvikSlider* fixturesPerSpokeSlider = nullptr;
    QSpinBox* fixturesPerSpokeSpinBox = nullptr;
    QLabel* spacingLabel = nullptr;
    QLabel* fromCentreLabel = nullptr;
    // Sets the radius of the array, while betweenFixturesSlider sets the vertical spacing of the
    // model.
    GorvikSlider* fromCentreSlider = nullptr;
    PositionSpinBox* fromCentreDoubleSpinBox = nullptr;
    QLabel* betweenFixturesLabel = nullptr;
    GorvikSlider* betweenFixturesSlider = nullptr;
    PositionSpinBox* betweenFixturesDoubleSpinBox = nullptr;
    QLabel* rotationLabel = nullptr;
    QLabel* gridRotationLabel = nullptr;
    GorvikSlider* radialGridRotationSlider = nullptr;
    RotationSpinBox* radialGridRotationDoubleSpinBox = nullptr;
    QLabel* fixtureRotationLabel = nullptr;
    GorvikSlider* radialFixtureRotationSlider = nullptr;
    RotationSpinBox* radialFixtureRotationDoubleSpinBox = nullptr;
};

} // namespace Ui
