/*
 * Declares the form of the adjustment panel: pointers to its children and layouts, and the two
 * methods that create and label them. The panel class takes this form through its
 * TranslatableWidget base and uses the members as its own. They are null until setupUi has run,
 * and retranslateUi relies on them being set.
 */
#pragma once

// The members are plain pointers, so declarations are enough here; a source file that calls into a
// child has to include that child's header.
class ActionCheckBox;
class ColourLuminancePropertiesWidget;
class IvraModeAdjustmentControl;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The adjustment panel's children in one column: the luminance block, the
// correction switches, the stack of main controls (master colour, seam or a
// notice), the stack of colour controls (per colour, white or a notice), the
// switch-key hint, the module reset and the last two switches.
class IvraModeAdjustmentWidget
{
public:
    void setupUi(QWidget* form);
    // Sets the fixed texts only. Labels that follow the mode or colour are filled by the panel
    // class.
    void retranslateUi(QWidget* form);

    QVBoxLayout* ivraModeAdjustmentLayout = nullptr;
    ColourLuminancePropertiesWidget* luminanceWidget = nullptr;
    QFrame* luminanceDivider = nullptr;
    QWidget* enableControlsWidget = nullptr;
    QVBoxLayout* enableControlsLayout = nullptr;
    ActionCheckBox* enableSeamBrightnessEdit = nullptr;
    ActionCheckBox* enableModuleCMSEdit = nullptr;
    QFrame* enableControlsDivider = nullptr;

    // Shows one page at a time: master controls, seam controls or the notice.
    QStackedWidget* mainStack = nullptr;
    QWidget* masterControlsPage = nullptr;
    QGridLayout* masterControlsLayout = nullptr;
    QLabel* masterColourControlsLabel = nullptr;
    IvraModeAdjustmentControl* masterLuminanceEdit = nullptr;
    IvraModeAdjustmentControl* masterRedEdit = nullptr;
    IvraModeAdjustmentControl* masterGreenEdit = nullptr;
    IvraModeAdjustmentControl* masterBlueEdit = nullptr;
    QWidget* seamLuminancePage = nullptr;
    QGridLayout* seamLuminanceLayout = nullptr;
    QLabel* seamAdjustmentLabel = nullptr;
    IvraModeAdjustmentControl* seamLuminanceEdit = nullptr;
    IvraModeAdjustmentControl* seamStartLuminanceEdit = nullptr;
    IvraModeAdjustmentControl* seamEndLuminanceEdit = nullptr;
    QWidget* disabledMainPage = nullptr;
    QHBoxLayout* disabledMainLayout = nullptr;
    // Its text changes with the mode, unlike that of disabledColourAdjustmentLabel.
    QLabel* disabledMainAdjustmentLabel = nullptr;

    QStackedWidget* colourStack = nullptr;
    QWidget* hueSatLumPage = nullptr;
    QGridLayout* hueSatLumLayout = nullptr;
    // Names the current pattern colour; white has its own page and title.
    QLabel* colourLabel = nullptr;
    IvraModeAdjustmentControl* hueEdit = nullptr;
    IvraModeAdjustmentControl* saturationEdit = nullptr;
    IvraModeAdjustmentControl* luminanceEdit = nullptr;
    QWidget* lumGainsPage = nullptr;
    QGridLayout* lumGainsLayout = nullptr;
    QLabel* whiteAdjustmentsLabel = nullptr;
    IvraModeAdjustmentControl* whiteLuminanceEdit = nullptr;
    IvraModeAdjustmentControl* redEdit = nullptr;
    IvraModeAdjustmentControl* greenEdit = nullptr;
    IvraModeAdjustmentControl* blueEdit = nullptr;
    QWidget* disabledColourPage = nullptr;
    QHBoxLayout* disabledColourLayout = nullptr;
    QLabel* disabledColourAdjustmentLabel = nullptr;

    // Has text only while the tool is in a mode that offers the switch key.
    QLabel* seamSwitchKeyLabel = nullptr;
    QToolButton* resetModulesButton = nullptr;
    ActionCheckBox* hideAdjustmentsEdit = nullptr;
    ActionCheckBox* ivraFineControlsEdit = nullptr;
};

} // namespace Ui
