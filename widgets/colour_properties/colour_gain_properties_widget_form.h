#pragma once

class ControlledPropertyLabel;
class GorvikSlider;
class QDoubleSpinBox;
class QGridLayout;
class QWidget;

namespace Ui {

// The four gain rows (intensity, red, green, blue) in one grid: label,
// slider and percentage spin box each.
class ColourGainPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* colourGainPropertiesLayout = nullptr;
    ControlledPropertyLabel* intensityGainLabel = nullptr;
    GorvikSlider* intensityGainSlider = nullptr;
    QDoubleSpinBox* intensityGainSpinBox = nullptr;
    ControlledPropertyLabel* redGainLabel = nullptr;
    GorvikSlider* redGainSlider = nullptr;
    QDoubleSpinBox* redGainSpinBox = nullptr;
    ControlledPropertyLabel* greenGainLabel = nullptr;
    GorvikSlider* greenGainSlider = nullptr;
    QDoubleSpinBox* greenGainSpinBox = nullptr;
    ControlledPropertyLabel* blueGainLabel = nullptr;
    GorvikSlider* blueGainSlider = nullptr;
    QDoubleSpinBox* blueGainSpinBox = nullptr;
};

} // namespace Ui
