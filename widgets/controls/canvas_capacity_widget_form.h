#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QSpacerItem;
class QSpinBox;
class QWidget;

namespace Ui {

// The children of the canvas capacity editor, laid out in one grid: the four
// fields in column 1 under their labels in column 0, a fixed gap for the
// brackets in column 2 and the two count labels in column 3.
class CanvasCapacityWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* widthLabel = nullptr;
    QSpinBox* widthEdit = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLabel* pixelsLabel = nullptr;
    QLabel* heightLabel = nullptr;
    QSpinBox* heightEdit = nullptr;
    QLabel* frameRateLabel = nullptr;
    QDoubleSpinBox* frameRateEdit = nullptr;
    QLabel* maxPixelsLabel = nullptr;
    QLabel* ultraLowLatencyLabel = nullptr;
    QCheckBox* ultraLowLatencyEdit = nullptr;
};

} // namespace Ui
