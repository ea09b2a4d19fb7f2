/*
 * Gives the panel class that inherits it named access to the widgets and layouts of the device
 * form. The pointers are null until setupUi has run, and they do not own what they point to: the
 * objects belong to their Qt parents and go with the form widget.
 */
#pragma once

class GorvikSplitter;
class PanelOsdControlWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class QuibPropertiesWidget;

namespace Ui {

// The device panel: the identity grid beside the on-screen display remote,
// the root node's name and configuration buttons, the distribution unit's
// editor and the splitter that holds the parameter and error tables.
class PanelPropertiesWidget
{
public:
    // Run it once, before any of the pointers is used.
    void setupUi(QWidget* form);
    // Needs the widgets made by setupUi, which also calls it for the first texts.
    void retranslateUi(QWidget* form);

    QGridLayout* topLayout = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* macAddressLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* nodeAddressDisplay = nullptr;
    QLabel* offlineLabel = nullptr;
    QLabel* serialNumberLabel = nullptr;
    QLabel* serialNumberDisplay = nullptr;
    QLabel* firmwareLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* firmwareDisplay = nullptr;
    // Starts empty, like its text label beside it.
    QLabel* wrongFirmwareIconLabel = nullptr;
    QLabel* wrongFirmwareLabel = nullptr;
    QLabel* panelConfigLabel = nullptr;
    QHBoxLayout* horizontalLayout_panelConfig = nullptr;
    QLabel* panelConfigDisplay = nullptr;
    QLabel* wrongPanelConfigIconLabel = nullptr;
    QLabel* wrongPanelConfigLabel = nullptr;
    PanelOsdControlWidget* panelOsdControlWidget = nullptr;
    QWidget* rootNodeContainer = nullptr;
    QGridLayout* rootNodeLayout = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* rootNodeLabel = nullptr;
    QToolButton* configureRootNodeButton = nullptr;
    QToolButton* copyRootNodeConfigurationButton = nullptr;
    QToolButton* pasteRootNodeConfigurationButton = nullptr;
    QLabel* rootNodeNameLabel = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    // Shares its grid cell with rootNodeNameDisplay.
    QLineEdit* rootNodeNameEdit = nullptr;
    QLabel* rootNodeNameDisplay = nullptr;
    ::QuibPropertiesWidget* quibPropertiesWidget = nullptr;
    // Comes without children from setupUi; the tables are added afterwards.
    GorvikSplitter* splitter = nullptr;
};

} // namespace Ui
