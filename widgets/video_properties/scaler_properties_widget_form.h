/*
 * Holds the pointers to one panel's controls and layouts and declares the two steps that work on
 * them, setupUi and retranslateUi, both given the form widget. The pointers start as null and the
 * control types are forward declared, so code that uses a control must include that control's own
 * header.
 */
#pragma once

class ControlledPropertyLabel;
class GorvikToolButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class RectEditWidget;
class SegmentedControl;

namespace Ui {

// The scaler panel's body: the input resolution, the viewport and zoom
// mode, the active area with its aspect-ratio choice and shortcuts, and the
// scaling interpolation, in one grid with the input row in its own.
class ScalerPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // The class has no destructor and holds plain pointers, so it frees none of the objects they
    // point to.
    QGridLayout* topLayout = nullptr;
    QWidget* inputContainer = nullptr;
    QGridLayout* inputContainerLayout = nullptr;
    QLabel* resolutionLabel = nullptr;
    QLabel* resolutionDisplay = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* viewportLabel = nullptr;
    QLabel* viewportDimensionsLabel = nullptr;
    QWidget* viewportEditContainer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    RectEditWidget* viewportEdit = nullptr;
    GorvikToolButton* resetViewportButton = nullptr;
    QLabel* zoomModeLabel = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    QComboBox* zoomModeEdit = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* activeAreaLabel = nullptr;
    QLabel* aspectRatiolabel = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    SegmentedControl* aspectRatioWidget = nullptr;
    // Unlike the viewport row's plain QLabel, this type has setControlled, which marks a property
    // as controlled and its control as active, so it cannot simply be swapped for a QLabel.
    ControlledPropertyLabel* activeAreaDimensionsLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    RectEditWidget* activeAreaEdit = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    GorvikToolButton* resetActiveAreaToInputButton = nullptr;
    QToolButton* snapActiveAreaToSelectionButton = nullptr;
    QToolButton* resetActiveAreaToCanvasButton = nullptr;
    QFrame* samplingSectionLine = nullptr;
    QLabel* samplingSectionLabel = nullptr;
    QLabel* scalingModeLabel = nullptr;
    QHBoxLayout* scalingModeHorizontalLayout = nullptr;
    SegmentedControl* scalingModeWidget = nullptr;
    QLabel* scalerBypassedLabel = nullptr;
};

} // namespace Ui
