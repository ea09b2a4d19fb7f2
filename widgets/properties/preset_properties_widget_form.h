#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace Ui {

// The preset panel's rows in one grid: the name, the fade time in seconds
// and whether the fade goes through black, under a stretch.
class PresetPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* fadeTimeLabel = nullptr;
    QWidget* fadeTimeContainer = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QDoubleSpinBox* fadeTimeEdit = nullptr;
    QLabel* fadeThroughBlackLabel = nullptr;
    QCheckBox* fadeThroughBlackEdit = nullptr;
};

} // namespace Ui
