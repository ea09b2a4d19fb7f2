/*
 * Holds the pointers to the widgets and layouts of a canvas settings form, apart from the code
 * that reacts to them. It has no base class and no destructor, so it deletes nothing itself; in Qt
 * a child widget or layout goes with its parent. A class that derives from this one can reach the
 * controls by name. All types are forward-declared, which is enough for pointers and keeps the
 * widget headers out of here.
 */
#pragma once

class ActionCheckBox;
// Declared at global scope, which the leading :: on the member's type names explicitly, so that a
// class of the same name inside Ui could not be picked instead.
class CanvasCapacityWidget;
class ColourButton;
class GorvikToolButton;
class PositionSpinBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Ui {

// The canvas panel's rows in one two-column grid: the canvas size with its
// custom-size editor and warning, the pixel pitch and units; the background
// (shown, file, scale and position); the grid's colour and spacing; HDR and
// the canvas-edits switch.
class CanvasPropertiesWidget
{
public:
    // The pointers below start out null, so the form has to be set up before anything uses them,
    // retranslateUi() included.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // The null initialisers make a pointer that has not been assigned testable instead of
    // indeterminate.
    QGridLayout* topLayout = nullptr;

    QWidget* canvasSizeContainer = nullptr;
    QGridLayout* canvasSizeContainerLayout = nullptr;
    QLabel* canvasSizeLabel = nullptr;
    QHBoxLayout* canvasSizeLayout = nullptr;
    QComboBox* canvasSizeEdit = nullptr;
    GorvikToolButton* applyCustomCanvasSizeButton = nullptr;
    GorvikToolButton* cancelCustomCanvasSizeButton = nullptr;
    ::CanvasCapacityWidget* canvasCapacityWidget = nullptr;
    QLabel* canvasSizeWarningLabel = nullptr;

    QLabel* pixelPitchLabel = nullptr;
    QWidget* pixelPitchContainer = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QCheckBox* interpolatedEdit = nullptr;
    QComboBox* pixelPitchEdit = nullptr;

    QLabel* unitsLabel = nullptr;
    QWidget* unitsContainer = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* unitsEdit = nullptr;

    QFrame* line = nullptr;

    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* backgroundLabel = nullptr;
    ActionCheckBox* showBackground = nullptr;

    QLabel* fileLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* backgroundBrowseButton = nullptr;
    GorvikToolButton* backgroundVideoFrameButton = nullptr;
    QToolButton* backgroundClearButton = nullptr;

    QLabel* scaleLabel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    PositionSpinBox* backgroundScaleEdit = nullptr;
    QLabel* label = nullptr;
    QToolButton* editBackgroundScaleButton = nullptr;

    QLabel* backgroundXLabel = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    PositionSpinBox* backgroundXEdit = nullptr;

    QLabel* backgroundYLabel = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    PositionSpinBox* backgroundYEdit = nullptr;

    QFrame* line_2 = nullptr;

    QLabel* gridLabel = nullptr;
    QLabel* gridColourLabel = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    ColourButton* gridColourButton = nullptr;

    QLabel* gridSpacingLabel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QSpinBox* gridPixelsEdit = nullptr;

    QFrame* line_3 = nullptr;

    QCheckBox* enableHdrEdit = nullptr;
    ActionCheckBox* editsEnabledEdit = nullptr;
};

} // namespace Ui
