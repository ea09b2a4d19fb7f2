#pragma once

class GorvikSlider;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace Ui {

// The 3D LUT panel's body: the loaded file with its browse button, the LUT's
// name and source, and the strength row, in one two-column grid whose
// second row stays empty.
class ColourLutPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* fileNameLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* fileNameEdit = nullptr;
    QToolButton* browseButton = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* nameDisplay = nullptr;
    QLabel* sourceLabel = nullptr;
    QLabel* sourceDisplay = nullptr;
    QLabel* strengthLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    GorvikSlider* strengthSlider = nullptr;
    QDoubleSpinBox* strengthSpinBox = nullptr;
};

} // namespace Ui
