#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Ui {

// The shared form of the storage format and factory reset pages: a
// description, the action's button beside a warning line, a state line.
// Its texts are placeholders that the pages replace, so retranslating the
// form leaves them alone.
class ResetSettingsWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* descriptionLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* actionButton = nullptr;
    QLabel* warningLabel = nullptr;
    QLabel* stateLabel = nullptr;
};

} // namespace Ui
