/*
 * Declares the set of widget pointers that make up the live-control panel, with one method that
 * creates them and one that sets their captions. The panel class inherits it and so reaches each
 * widget as a member of its own.
 */
#pragma once

// Forward declarations suffice because only pointers are held. Code that calls into one of these
// widgets must include that widget's header itself.
class FramePickerButton;
class GorvikSplitter;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SegmentedControl;

namespace Ui {

// The live-control panel: IP control with the processor's addresses and
// ports, live control by a lighting protocol (universe, profile, start
// address and the splitter that holds the channel table), stacking, and the
// front-panel buttons.
class LiveControlPropertiesWidget
{
public:
    // Fills in the pointers below; call it once, before anything else uses them.
    void setupUi(QWidget* form);
    // May be called repeatedly, but only after setupUi.
    void retranslateUi(QWidget* form);

    // The pointers are null until setupUi has run. They do not own their objects: widgets and
    // layouts are deleted through their Qt parents.
    QVBoxLayout* liveControlPropertiesLayout = nullptr;
    QGridLayout* ipControlContainerLayout = nullptr;
    QLabel* ipLabel = nullptr;
    QLabel* ipEnableLabel = nullptr;
    QCheckBox* ipEnableEdit = nullptr;
    QGridLayout* transportsContainerLayout = nullptr;
    QLabel* telnetLabel = nullptr;
    QLabel* telnetAddressDisplay = nullptr;
    QLabel* label = nullptr;
    QLabel* telnetPortDisplay = nullptr;
    QLabel* webLabel = nullptr;
    QLabel* webAddressDisplay = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* webPortDisplay = nullptr;
    QFrame* liveControlSeparator = nullptr;
    QGridLayout* liveControlContainerLayout = nullptr;
    QLabel* liveLabel = nullptr;
    QLabel* liveEnableLabel = nullptr;
    QCheckBox* liveEnableEdit = nullptr;
    QLabel* protocolLabel = nullptr;
    QComboBox* protocolEdit = nullptr;
    // Parent of universeContainer, profileContainer and splitter; hiding it hides all three,
    // whatever their own state.
    QWidget* protocolContainer = nullptr;
    QVBoxLayout* protocolContainerLayout = nullptr;
    QWidget* universeContainer = nullptr;
    QGridLayout* universeContainerLayout = nullptr;
    QLabel* universeLabel = nullptr;
    QSpinBox* universeEdit = nullptr;
    QWidget* profileContainer = nullptr;
    QGridLayout* profileContainerLayout = nullptr;
    QLabel* profileLabel = nullptr;
    QHBoxLayout* profileLayout = nullptr;
    QComboBox* profileEdit = nullptr;
    QToolButton* importButton = nullptr;
    QLabel* startAddressLabel = nullptr;
    QSpinBox* startAddressEdit = nullptr;
    GorvikSplitter* splitter = nullptr;
    QFrame* stackingSeparator = nullptr;
    QGridLayout* stackingContainerLayout = nullptr;
    QLabel* stackingLabel = nullptr;
    QLabel* modeLabel = nullptr;
    SegmentedControl* modeEdit = nullptr;
    QLabel* stackIdLabel = nullptr;
    QSpinBox* stackIdEdit = nullptr;
    QLabel* stackingNameLabel = nullptr;
    QLineEdit* stackingNameEdit = nullptr;
    QLabel* stackingMemberLabel = nullptr;
    QScrollArea* stackingMemberScrollArea = nullptr;
    // Lies inside stackingMemberScrollArea, so long member lists scroll instead of being cut off.
    QLabel* stackingMemberWidget = nullptr;
    QLabel* errorWidget = nullptr;
    QFrame* buttonsSeparator = nullptr;
    QWidget* buttonsContainer = nullptr;
    QGridLayout* buttonsContainerLayout = nullptr;
    QLabel* buttonsLabel = nullptr;
    QLabel* enableButtonsLabel = nullptr;
    QCheckBox* enableButtonsEdit = nullptr;
    QLabel* freezeButtonBehaviourLabel = nullptr;
    QComboBox* freezeButtonBehaviourEdit = nullptr;
    QLabel* frameSelectLabel = nullptr;
    FramePickerButton* frameButton = nullptr;
};

} // namespace Ui
