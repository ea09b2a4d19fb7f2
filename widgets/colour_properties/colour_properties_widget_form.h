#pragma once

class ActionCheckBox;
class ColourLuminancePropertiesWidget;
class ControlledPropertyLabel;
class GorvikSlider;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;
class SpinBoxWithoutZeros;

namespace Ui {

// The colour adjustment block's rows in one grid: the brightness block,
// temperature, gamma and low-end boost sliders, extended bit depth, and the
// Nightveil and Solvenor switches with the Solvenor support note.
class ColourPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* colourPropertiesLayout = nullptr;
    ColourLuminancePropertiesWidget* luminancePropertiesWidget = nullptr;
    ControlledPropertyLabel* temperatureLabel = nullptr;
    GorvikSlider* temperatureSlider = nullptr;
    QSpinBox* temperatureSpinBox = nullptr;
    ControlledPropertyLabel* gammaLabel = nullptr;
    GorvikSlider* gammaSlider = nullptr;
    SpinBoxWithoutZeros* gammaSpinBox = nullptr;
    ControlledPropertyLabel* lowEndBoostLabel = nullptr;
    GorvikSlider* lowEndBoostSlider = nullptr;
    QDoubleSpinBox* lowEndBoostSpinBox = nullptr;
    QLabel* extendedBitDepthLabel = nullptr;
    QCheckBox* extendedBitDepthEdit = nullptr;
    ControlledPropertyLabel* nightveilLabel = nullptr;
    ActionCheckBox* nightveilEdit = nullptr;
    ControlledPropertyLabel* solvenorLabel = nullptr;
    QHBoxLayout* solvenorControlsLayout = nullptr;
    ActionCheckBox* solvenorEdit = nullptr;
    QLabel* solvenorSupportLabel = nullptr;
};

} // namespace Ui
