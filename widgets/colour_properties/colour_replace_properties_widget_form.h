#pragma once

class ColourButton;
class DragValWidget;
class GorvikToolButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Ui {

// The colour replace panel's body: the source and target colours with their
// eyedropper and copy buttons, the tolerances, softness and strength, the
// hue, saturation and brightness switches, the matte view and the method,
// in one grid inside a container.
class ColourReplacePropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QWidget* container = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* fromLabel = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    ColourButton* sourceColourButton = nullptr;
    GorvikToolButton* pickSourceFromVideoButton = nullptr;
    QToolButton* sourceToTargetButton = nullptr;
    QLabel* toLabel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    ColourButton* targetColourButton = nullptr;
    GorvikToolButton* pickTargetFromVideoButton = nullptr;
    QToolButton* targetToSourceButton = nullptr;
    QLabel* colourToleranceLabel = nullptr;
    DragValWidget* colourToleranceEdit = nullptr;
    QLabel* hueEnableLabel = nullptr;
    QCheckBox* hueEnableEdit = nullptr;
    QLabel* brightnessToleranceLabel = nullptr;
    DragValWidget* brightnessToleranceEdit = nullptr;
    QLabel* saturationEnableLabel = nullptr;
    QCheckBox* saturationEnableEdit = nullptr;
    QLabel* brightnessEnableLabel = nullptr;
    QCheckBox* brightnessEnableEdit = nullptr;
    QLabel* softnessLabel = nullptr;
    DragValWidget* softnessEdit = nullptr;
    QLabel* strengthLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    DragValWidget* strengthEdit = nullptr;
    QLabel* viewMatteLabel = nullptr;
    QCheckBox* viewMatteEdit = nullptr;
    QLabel* methodLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QComboBox* methodEdit = nullptr;
};

} // namespace Ui
