/*
 * Declares the form as a plain struct-like class whose public pointers are null until setupUi()
 * fills them in. The widget of the same name outside this namespace takes it as a template
 * argument and reaches the controls as its own members. The forward declarations are enough here
 * because only pointers are stored.
 */
#pragma once

class ActionCheckBox;
class ControlledPropertyLabel;
class GorvikSlider;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QWidget;
class SpinBoxWithoutZeros;

namespace Clarivane {
class PlotWidget;
} // namespace Clarivane

namespace Ui {

// The spectral light-output block: the enable switch over a container of
// spectral preference, boost, the per-primary balance with its own switch,
// and the preview's panel type, colour temperature and plot.
class ClarivaneControlWidget
{
public:
    // Call once, before any member is used; the created objects belong to the form's widget tree,
    // and these pointers do not own them.
    void setupUi(QWidget* form);
    // Needs a completed setupUi(); may be repeated for each new language.
    void retranslateUi(QWidget* form);

    QGridLayout* clarivaneControlLayout = nullptr;
    QLabel* clarivaneLabel = nullptr;
    ActionCheckBox* clarivaneEdit = nullptr;
    // Parent of everything except the enable switch and its label.
    QWidget* clarivaneContainer = nullptr;
    QGridLayout* containerGridLayout = nullptr;
    ControlledPropertyLabel* spectralPreferenceLabel = nullptr;
    GorvikSlider* spectralPreferenceSlider = nullptr;
    SpinBoxWithoutZeros* spectralPreferenceSpinBox = nullptr;
    QHBoxLayout* spectralPreferenceSublayout = nullptr;
    QLabel* narrowLabel = nullptr;
    QLabel* broadLabel = nullptr;
    ControlledPropertyLabel* spectralBoostLabel = nullptr;
    GorvikSlider* spectralBoostSlider = nullptr;
    QDoubleSpinBox* spectralBoostSpinBox = nullptr;
    ControlledPropertyLabel* spectralBalanceLabel = nullptr;
    ActionCheckBox* spectralBalanceEdit = nullptr;
    // Parent of the three colour rows, but not of spectralBalanceEdit, which switches them.
    QWidget* spectralBalanceContainer = nullptr;
    QGridLayout* spectralBalanceLayout = nullptr;
    ControlledPropertyLabel* redSpectralLabel = nullptr;
    GorvikSlider* redSpectralSlider = nullptr;
    QDoubleSpinBox* redSpectralSpinBox = nullptr;
    ControlledPropertyLabel* greenSpectralLabel = nullptr;
    GorvikSlider* greenSpectralSlider = nullptr;
    QDoubleSpinBox* greenSpectralSpinBox = nullptr;
    ControlledPropertyLabel* blueSpectralLabel = nullptr;
    GorvikSlider* blueSpectralSlider = nullptr;
    QDoubleSpinBox* blueSpectralSpinBox = nullptr;
    QLabel* previewLabel = nullptr;
    QHBoxLayout* previewControlLayout = nullptr;
    QComboBox* previewTypeEdit = nullptr;
    GorvikSlider* previewTemperatureSlider = nullptr;
    QSpinBox* previewTemperatureSpinBox = nullptr;
    Clarivane::PlotWidget* previewWidget = nullptr;
};

} // namespace Ui
