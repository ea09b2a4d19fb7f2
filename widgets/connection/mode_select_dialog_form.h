#pragma once

class CommandButton;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;

namespace Ui {

// The start-mode choice: the remote and offline buttons, one a row, above a
// row with the Close button on the right.
class ModeSelectDialog
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    CommandButton* remoteButton = nullptr;
    CommandButton* offlineButton = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace Ui
