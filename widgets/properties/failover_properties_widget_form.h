#pragma once

class DragValWidget;
class ElidedLabel;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SegmentedControl;

namespace Ui {

// The failover panel: the switch, this processor's role, the automatic
// failover rules with their time-outs, and the status area with a picture,
// keyboard, name, identity, connection and video state for each side of
// the pair and the failover button between them.
class FailoverPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout_2 = nullptr;
    QLabel* enableLabel = nullptr;
    QCheckBox* enableEdit = nullptr;
    QLabel* roleLabel = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    SegmentedControl* roleEdit = nullptr;
    QLabel* autoFailoverLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* partnerFailEdit = nullptr;
    DragValWidget* partnerFailTimeoutEdit = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QCheckBox* partnerVideoFailEdit = nullptr;
    DragValWidget* partnerVideoFailTimeoutEdit = nullptr;
    QCheckBox* failoverOnButtonPressEdit = nullptr;
    QCheckBox* preferPrimaryEdit = nullptr;
    QWidget* statusWidget = nullptr;
    QGridLayout* statusLayout = nullptr;
    QFrame* line = nullptr;
    QLabel* primaryImageLabel = nullptr;
    QLabel* backupImageLabel = nullptr;
    QLabel* primaryKeyboardImageLabel = nullptr;
    QLabel* backupKeyboardImageLabel = nullptr;
    QLabel* primaryLabel = nullptr;
    QLabel* backupLabel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QToolButton* failoverButton = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    ElidedLabel* primarySerialLabel = nullptr;
    ElidedLabel* backupSerialLabel = nullptr;
    QLabel* primaryStatusLabel = nullptr;
    QLabel* backupStatusLabel = nullptr;
    QLabel* primaryVideoStatusLabel = nullptr;
    QLabel* backupVideoStatusLabel = nullptr;
};

} // namespace Ui
