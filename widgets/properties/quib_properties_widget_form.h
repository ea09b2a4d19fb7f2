/*
 * Holds the pointers to the form's controls and layouts, so that the widget using the form can
 * reach them by member name once setupUi has filled them.
 */
#pragma once

// Forward declarations are enough for pointer members; code that uses a control has to include
// that control's own header.
class GorvikSlider;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class SettingsHeaderLabel;

namespace Ui {

// The distribution unit's rows: its name, screen brightness, show-ID and
// blackout times with the link LEDs' blackout, then its temperatures and
// fan speeds side by side.
class QuibPropertiesWidget
{
public:
    // Must run before retranslateUi and before any member is used.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // These pointers own nothing: the controls and layouts belong to the form through Qt's parent
    // and layout ownership, go when it goes, and must not be deleted through here.
    QGridLayout* topLayout = nullptr;
    QFrame* line = nullptr;
    QLabel* distributionUnitLabel = nullptr;
    QLabel* label = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    GorvikSlider* screenBrightnessSlider = nullptr;
    QSpinBox* screenBrightnessSpinBox = nullptr;
    QLabel* label_4 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QComboBox* showIdEdit = nullptr;
    QLabel* label_3 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* blackoutEdit = nullptr;
    QCheckBox* blackoutLinkEdit = nullptr;
    QGridLayout* propertiesLayout = nullptr;
    SettingsHeaderLabel* label_6 = nullptr;
    SettingsHeaderLabel* label_19 = nullptr;
    QLabel* mainboardTemperatureLabel = nullptr;
    QLabel* mainboardTemperatureDisplay = nullptr;
    QLabel* fanALabel = nullptr;
    QLabel* fanADisplay = nullptr;
    QLabel* copperPhyTemperatureLabel = nullptr;
    QLabel* copperPhyTemperatureDisplay = nullptr;
    QLabel* fanBLabel = nullptr;
    QLabel* fanBDisplay = nullptr;
    QLabel* sfp1TemperatureLabel = nullptr;
    QLabel* sfp1TemperatureDisplay = nullptr;
    QLabel* sfp2TemperatureLabel = nullptr;
    QLabel* sfp2TemperatureDisplay = nullptr;
};

} // namespace Ui
