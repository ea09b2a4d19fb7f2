/*
 * Makes the controls and layouts of the camera form reachable as public pointers. The rows are
 * split over five container widgets, each paired with a grid layout of its own, which lets a group
 * be shown or hidden as one. The pointers start null, so the form has to be set up before they are
 * used.
 */
#pragma once

// Forward declarations are enough because the class holds just pointers to these types; code that
// calls into a control has to include that control's own header.
class DoubleSpinBoxWithDefaults;
class DoubleSpinBoxWithFineControl;
class IPAddressEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;
class SegmentedControl;

namespace Ui {

// The camera form of the Blinkward section: the shutter mode, then one
// group of rows per way of describing the camera's shutter (speed, angle
// with the camera's frame rate, a connected ARRI camera) and the sensor.
class BlinkwardCameraWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // These are raw pointers and the class has no destructor, so destroying it deletes none of the
    // widgets; their lifetime has to come from elsewhere, such as Qt parent ownership.
    QGridLayout* blinkwardLayout = nullptr;
    QLabel* modeLabel = nullptr;
    QComboBox* modeEdit = nullptr;

    QWidget* prioritiseRefreshRateContainer = nullptr;
    QGridLayout* prioritiseRefreshRateLayout = nullptr;
    QLabel* prioritiseRefreshRateLabel = nullptr;
    QCheckBox* prioritiseRefreshRate = nullptr;

    QWidget* speedContainer = nullptr;
    QGridLayout* speedLayout = nullptr;
    QLabel* speedLabel = nullptr;
    QHBoxLayout* shutterSpeedLayout = nullptr;
    DoubleSpinBoxWithDefaults* speedEdit = nullptr;
    QLabel* equalsLabel = nullptr;
    DoubleSpinBoxWithFineControl* timeEdit = nullptr;

    QWidget* angleContainer = nullptr;
    QGridLayout* angleLayout = nullptr;
    QLabel* angleLabel = nullptr;
    DoubleSpinBoxWithDefaults* angleEdit = nullptr;
    QLabel* frameRateLabel = nullptr;
    QHBoxLayout* frameRateLayout = nullptr;
    SegmentedControl* frameRateModeEdit = nullptr;
    DoubleSpinBoxWithDefaults* angleFrameRateEdit = nullptr;

    QWidget* arriCameraContainer = nullptr;
    QGridLayout* arriCameraLayout = nullptr;
    QLabel* arriCameraIpLabel = nullptr;
    IPAddressEdit* arriCameraIpEdit = nullptr;
    QLabel* arriCameraPasswordLabel = nullptr;
    QLineEdit* arriCameraPasswordEdit = nullptr;
    QLabel* arriCameraConnectionLabel = nullptr;
    // A plain label, like the shutter display below: code sets its text and the user cannot type
    // into it.
    QLabel* arriCameraConnectionDisplay = nullptr;
    QLabel* arriCameraShutterLabel = nullptr;
    QLabel* arriCameraShutterDisplay = nullptr;

    QWidget* miscContainer = nullptr;
    QGridLayout* miscLayout = nullptr;
    QLabel* sensorTypeLabel = nullptr;
    SegmentedControl* sensorTypeEdit = nullptr;
    QLabel* sensorReadoutTimeLabel = nullptr;
    QHBoxLayout* sensorReadoutLayout = nullptr;
    DoubleSpinBoxWithFineControl* sensorReadoutTimeEdit = nullptr;
    QLabel* sensorReadoutWarning = nullptr;
};

} // namespace Ui
