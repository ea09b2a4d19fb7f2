#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The eye form of the Blinkward section: whether dark time is inserted and,
// below it, how it is entered, its value and the light time that remains.
class BlinkwardEyeWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QVBoxLayout* blinkwardEyeLayout = nullptr;
    QGridLayout* insertDarkTimeLayout = nullptr;
    QLabel* insertDarkTimeLabel = nullptr;
    QCheckBox* insertDarkTime = nullptr;
    QWidget* darkTimeContainer = nullptr;
    QGridLayout* darkTimeLayout = nullptr;
    QLabel* darkTimeModeLabel = nullptr;
    QComboBox* darkTimeMode = nullptr;
    QLabel* darkTimeLabel = nullptr;
    QDoubleSpinBox* darkTimeSpinBox = nullptr;
    QLabel* lightTimeLabel = nullptr;
    QLabel* lightTime = nullptr;
};

} // namespace Ui
