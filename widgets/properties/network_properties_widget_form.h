/*
 * Declares the form as a plain class without a Qt base, so that a widget class can inherit it as a
 * second base and reach the form's widgets as its own members. setupUi fills the pointers, and
 * retranslateUi sets the texts through them.
 */
#pragma once

// Forward declarations are enough because the class holds nothing but pointers. Code that calls
// into one of these widgets has to include its header itself. They stand outside namespace Ui, as
// inside it they would name different types.
class ActionCheckBox;
class FrmPropertiesWidget;
class GenlockPropertiesWidget;
class GorvikToolButton;
class NetworkLoadWidget;
class NetworkRedundancyWidget;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The network panel's body: video (bit depth, delay, low latency), genlock,
// frame-rate multiplication, cable redundancy and the network load, then the
// capacity warning.
class NetworkPropertiesWidget
{
public:
    // Call this before using a member: until then the pointers are null.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // These pointers do not own what they point to. The widgets and layouts end up in the form's
    // object tree and are deleted with it, so they must neither be deleted through this class nor
    // used after the form is gone.
    QVBoxLayout* topLayout = nullptr;
    QWidget* videoWidgetsContainer = nullptr;
    QGridLayout* videoLayout = nullptr;
    QHBoxLayout* horizontalLayout_28 = nullptr;
    QLabel* videoLabel = nullptr;
    QLabel* bitDepthLabel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QComboBox* bitDepthEdit = nullptr;
    QLabel* frameDelayLabel = nullptr;
    QHBoxLayout* horizontalLayout_30 = nullptr;
    QSpinBox* frameDelayEdit = nullptr;
    QLabel* delayUnitsLabel = nullptr;
    QLabel* lowLatencyLabel = nullptr;
    ActionCheckBox* lowLatencyEdit = nullptr;
    QLabel* lowLatencyWarningLabel = nullptr;
    QWidget* genlockContainer = nullptr;
    QVBoxLayout* genlockLayout = nullptr;
    QFrame* genlockSeparator = nullptr;
    QLabel* genlockLabel = nullptr;
    GenlockPropertiesWidget* genlockWidget = nullptr;
    QWidget* frameRateMultiplicationContainer = nullptr;
    QVBoxLayout* frameRateMultiplicationLayout = nullptr;
    QFrame* frameRateMultiplicationSeparator = nullptr;
    QLabel* frameRateMultiplicationLabel = nullptr;
    FrmPropertiesWidget* frameRateMultiplicationWidget = nullptr;
    QWidget* cableRedundancyContainer = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QFrame* line_4 = nullptr;
    QHBoxLayout* cableRedundancyHeaderLayout = nullptr;
    QLabel* cableRedundancyLabel = nullptr;
    GorvikToolButton* applyCableRedundancyEditButton = nullptr;
    GorvikToolButton* cancelCableRedundancyEditButton = nullptr;
    NetworkRedundancyWidget* networkRedundancyWidget = nullptr;
    QLabel* cableRedundancyWarningLabel = nullptr;
    QWidget* networkContainer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* networkLabel = nullptr;
    NetworkLoadWidget* networkLoadWidget = nullptr;
    QLabel* capacityWarningLabel = nullptr;
};

} // namespace Ui
