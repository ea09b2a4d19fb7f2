/*
 * Declares a plain holder of pointers to the widgets and layouts of the video input panel. They
 * start as null, setupUi fills them, and retranslateUi needs them filled. The holder has no
 * destructor of its own and deletes nothing, because the widgets belong to the form passed to
 * setupUi. The pointers are therefore usable only between setupUi and the destruction of that
 * form.
 */
#pragma once

// Pointers need no complete types, so forward declarations are enough here. Code that calls into
// one of these widgets has to include that widget's own header.
class ControlledPropertyLabel;
class GorvikSlider;
class HistogramWidget;
class ProgressiveDisclosureButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SegmentedControl;

namespace Ui {

// The video input panel's body: seven stacked sections (live status with
// the thumbnail and the HDR details, HDMI, DVI, HDR, colour space, picture
// adjustments, histogram), each a widget with its own grid so that the
// panel can show, hide and align them one by one.
class VideoInputPropertiesWidget
{
public:
    // Call it before using any of the pointers below. The form becomes the direct or indirect
    // parent of everything created.
    void setupUi(QWidget* form);
    // Can be called repeatedly after setupUi, for instance after a change of language.
    void retranslateUi(QWidget* form);

    // Stacks the section containers in the order in which setupUi creates them.
    QVBoxLayout* topLayout = nullptr;

    QWidget* statusContainer = nullptr;
    QGridLayout* statusLayout = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* statusDisplay = nullptr;
    // Holds the thumbnail and the spacer below it, in the last column of the status grid.
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* thumbnailDisplay = nullptr;
    QLabel* resolutionLabel = nullptr;
    QLabel* resolutionDisplay = nullptr;
    // Sits in the column beside the resolution value, with its own visibility and text.
    QLabel* resolutionOutOfRangeLabel = nullptr;
    QLabel* frameRateLabel = nullptr;
    QLabel* frameRateDisplay = nullptr;
    QLabel* frameRateOutOfRangeLabel = nullptr;
    QLabel* samplingLabel = nullptr;
    QLabel* samplingDisplay = nullptr;
    QLabel* colourDepthLabel = nullptr;
    QLabel* colourDepthDisplay = nullptr;
    QLabel* sdiStandardLabel = nullptr;
    QLabel* sdiStandardDisplay = nullptr;
    // Holds the disclosure button and the caption of the HDR status row. The numbers in such
    // layout names carry no order.
    QHBoxLayout* horizontalLayout_5 = nullptr;
    // Its checked state decides whether the details are open, as long as the model lets them be
    // visible at all.
    ProgressiveDisclosureButton* hdrStatusButton = nullptr;
    QLabel* hdrStatusLabel = nullptr;
    QLabel* hdrStatusDisplay = nullptr;
    // Parent of the ten detail rows, which are shown and hidden through it.
    QWidget* hdrStatusContainer = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* hdrStatusFormatLabel = nullptr;
    QLabel* hdrStatusFormatDisplay = nullptr;
    QLabel* hdrStatusColourSpaceLabel = nullptr;
    QLabel* hdrStatusColourSpaceDisplay = nullptr;
    QLabel* hdrStatusMinMasteringLuminanceLabel = nullptr;
    QLabel* hdrStatusMinMasteringLuminanceDisplay = nullptr;
    QLabel* hdrStatusMaxMasteringLuminanceLabel = nullptr;
    QLabel* hdrStatusMaxMasteringLuminanceDisplay = nullptr;
    QLabel* hdrStatusMaxLevelLabel = nullptr;
    QLabel* hdrStatusMaxLevelDisplay = nullptr;
    QLabel* hdrStatusFrameAverageLevelLabel = nullptr;
    QLabel* hdrStatusFrameAverageLevelDisplay = nullptr;
    QLabel* hdrStatusRedTargetLabel = nullptr;
    QLabel* hdrStatusRedTargetDisplay = nullptr;
    QLabel* hdrStatusGreenTargetLabel = nullptr;
    QLabel* hdrStatusGreenTargetDisplay = nullptr;
    QLabel* hdrStatusBlueTargetLabel = nullptr;
    QLabel* hdrStatusBlueTargetDisplay = nullptr;
    QLabel* hdrStatusWhiteTargetLabel = nullptr;
    QLabel* hdrStatusWhiteTargetDisplay = nullptr;
    // Closes the status section and is hidden along with it.
    QFrame* line_3 = nullptr;

    QWidget* hdmiContainer = nullptr;
    QGridLayout* hdmiLayout = nullptr;
    // Caption of the HDMI colour format.
    QLabel* label = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    SegmentedControl* hdmiColourFormatEdit = nullptr;
    // Caption of the HDMI quantisation range.
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    SegmentedControl* hdmiQuantisationRangeEdit = nullptr;
    QFrame* line_2 = nullptr;

    QWidget* dviContainer = nullptr;
    QGridLayout* dviLayout = nullptr;
    QLabel* dviColourFormatLabel = nullptr;
    QHBoxLayout* horizontalLayout_17 = nullptr;
    QComboBox* dviColourFormatEdit = nullptr;
    QFrame* line_6 = nullptr;

    QWidget* hdrContainer = nullptr;
    QGridLayout* hdrLayout = nullptr;
    QLabel* hdrFormatLabel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    // Each segment carries its format number as data, so code should look formats up by data and
    // not by position.
    SegmentedControl* hdrFormatEdit = nullptr;
    QLabel* hdrPqMaxCllOverrideLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    // Switches the override on or off; the level beside it is a property of its own.
    QCheckBox* hdrPqMaxCllOverrideEnabledEdit = nullptr;
    QSpinBox* hdrPqMaxCllOverrideEdit = nullptr;
    QLabel* hdrPqGainLabel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    // Holds a logarithmic position from -100 to 100, not the gain; pqGainSliderPosition and
    // pqGainOfSliderPosition convert between the two.
    GorvikSlider* hdrPqGainSlider = nullptr;
    // Shows the gain itself, from 0.1 to 10.
    QDoubleSpinBox* hdrPqGainSpinBox = nullptr;
    QLabel* hdrPqAutoBrightenLabel = nullptr;
    QCheckBox* hdrPqAutoBrightenEdit = nullptr;
    QFrame* line_5 = nullptr;

    QWidget* colourSpaceContainer = nullptr;
    QGridLayout* colourSpaceLayout = nullptr;
    QLabel* colourSpaceLabel = nullptr;
    QHBoxLayout* horizontalLayout_13 = nullptr;
    SegmentedControl* graviskTargetsEdit = nullptr;
    QToolButton* graviskButton = nullptr;
    QCheckBox* inputOverridesTargetsEdit = nullptr;
    QFrame* line_7 = nullptr;

    QWidget* procAmpContainer = nullptr;
    QGridLayout* procAmpLayout = nullptr;
    // Captioned "Black Level" on screen. From here on each adjustment has a label, a slider and a
    // spin box whose names share one stem, which the table in setupUi relies on for the object
    // names.
    ControlledPropertyLabel* brightnessLabel = nullptr;
    GorvikSlider* brightnessSlider = nullptr;
    QSpinBox* brightnessSpinBox = nullptr;
    ControlledPropertyLabel* contrastLabel = nullptr;
    GorvikSlider* contrastSlider = nullptr;
    QSpinBox* contrastSpinBox = nullptr;
    ControlledPropertyLabel* hueLabel = nullptr;
    GorvikSlider* hueSlider = nullptr;
    QSpinBox* hueSpinBox = nullptr;
    ControlledPropertyLabel* saturationLabel = nullptr;
    GorvikSlider* saturationSlider = nullptr;
    QSpinBox* saturationSpinBox = nullptr;
    // Separates saturation from the shadow and highlight rows, within the same section.
    QFrame* line = nullptr;
    ControlledPropertyLabel* redShadowLabel = nullptr;
    GorvikSlider* redShadowSlider = nullptr;
    QSpinBox* redShadowSpinBox = nullptr;
    ControlledPropertyLabel* greenShadowLabel = nullptr;
    GorvikSlider* greenShadowSlider = nullptr;
    QSpinBox* greenShadowSpinBox = nullptr;
    ControlledPropertyLabel* blueShadowLabel = nullptr;
    GorvikSlider* blueShadowSlider = nullptr;
    QSpinBox* blueShadowSpinBox = nullptr;
    ControlledPropertyLabel* redHighlightLabel = nullptr;
    GorvikSlider* redHighlightSlider = nullptr;
    QSpinBox* redHighlightSpinBox = nullptr;
    ControlledPropertyLabel* greenHighlightLabel = nullptr;
    GorvikSlider* greenHighlightSlider = nullptr;
    QSpinBox* greenHighlightSpinBox = nullptr;
    ControlledPropertyLabel* blueHighlightLabel = nullptr;
    GorvikSlider* blueHighlightSlider = nullptr;
    QSpinBox* blueHighlightSpinBox = nullptr;

    QWidget* histogramContainer = nullptr;
    QGridLayout* histogramLayout = nullptr;
    // Stands above the histogram, not below it.
    QFrame* line_4 = nullptr;
    QLabel* histogramLabel = nullptr;
    // Fills the column beside the caption and the two combo boxes.
    HistogramWidget* histogramWidget = nullptr;
    QComboBox* histogramViewEdit = nullptr;
    QComboBox* histogramScaleEdit = nullptr;
};

} // namespace Ui
