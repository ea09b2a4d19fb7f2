#pragma once

class ElidedLabel;
class GorvikToolButton;
class PositionSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The fixture panel's rows in one two-column grid: the type facts
// (manufacturer, type with its Change button, resolution, maximum frame
// rate, group), a line, then the position with its lock button, the X and
// Y fields, and the rotation with the Reorient button.
class FixturePropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* manufacturerLabel = nullptr;
    QLabel* manufacturerDisplay = nullptr;
    QLabel* typeLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* typeDisplay = nullptr;
    GorvikToolButton* changeTypeButton = nullptr;
    QLabel* resolutionLabel = nullptr;
    QLabel* resolutionDisplay = nullptr;
    QLabel* maxFrameRateLabel = nullptr;
    QLabel* maxFrameRateDisplay = nullptr;
    QLabel* groupLabel = nullptr;
    ElidedLabel* groupDisplay = nullptr;
    QFrame* line = nullptr;
    QLabel* positionLabel = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QToolButton* lockButton = nullptr;
    QLabel* xPositionLabel = nullptr;
    QHBoxLayout* horizontalLayout_14 = nullptr;
    PositionSpinBox* xPositionEdit = nullptr;
    QLabel* yPositionLabel = nullptr;
    PositionSpinBox* yPositionEdit = nullptr;
    QLabel* rotationLabel = nullptr;
    QWidget* rotationContainer = nullptr;
    QHBoxLayout* rotationContainerLayout = nullptr;
    RotationSpinBox* rotationEdit = nullptr;
    QLabel* label = nullptr;
    GorvikToolButton* reorientButton = nullptr;
};

} // namespace Ui
