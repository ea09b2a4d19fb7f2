#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QWidget;

namespace Ui {

// The firmware page: this program's version, the browse button and the
// list of the firmware files the processor holds.
class ProcessorFirmwareWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* firmwareVersionLabel = nullptr;
    QFrame* line = nullptr;
    QLabel* browseLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* browseButton = nullptr;
    QLabel* chooseLabel = nullptr;
    QListView* libraryList = nullptr;
};

} // namespace Ui
