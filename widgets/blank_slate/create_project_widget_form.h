#pragma once

class CanvasCapacityWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SegmentedControl;

namespace Ui {

// The children of the create-project form, section by section, each section
// in its own container under a bold heading and a sunken line: target
// platform; project name and location; canvas; on-screen colour adjustment;
// redundancy (the loop boxes' container and the failover choice); and, below
// a line, Create and Cancel.
class CreateProjectWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QWidget* platformContainer = nullptr;
    QLabel* platformHeading = nullptr;
    QLabel* platformLabel = nullptr;
    QComboBox* platformEdit = nullptr;

    QWidget* nameContainer = nullptr;
    QLabel* projectHeading = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* locationLabel = nullptr;
    QLineEdit* directoryEdit = nullptr;
    QPushButton* browseButton = nullptr;

    QWidget* canvasContainer = nullptr;
    QLabel* canvasHeading = nullptr;
    QComboBox* canvasSizeEdit = nullptr;
    CanvasCapacityWidget* canvasCapacityWidget = nullptr;
    QLabel* canvasSizeWarningLabel = nullptr;
    QCheckBox* lowLatencyEdit = nullptr;
    QCheckBox* enableHdrEdit = nullptr;

    QWidget* colourCorrectionContainer = nullptr;
    QLabel* ivraHeading = nullptr;
    QCheckBox* enableSeamCorrectionBox = nullptr;
    QCheckBox* enableModuleCorrectionBox = nullptr;

    QWidget* redundancyContainer = nullptr;
    QLabel* redundancyHeading = nullptr;
    QWidget* cableRedundancyContainer = nullptr;
    QWidget* failoverContainer = nullptr;
    QLabel* failoverLabel = nullptr;
    SegmentedControl* failoverEdit = nullptr;

    QFrame* buttonLine = nullptr;
    QPushButton* createButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace Ui
