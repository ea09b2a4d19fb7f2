#pragma once

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace Ui {

// The blackout panel's body: the fade time of the blackout.
class BlackoutPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* blackoutFadeTimeLabel = nullptr;
    QDoubleSpinBox* blackoutFadeTimeSpinBox = nullptr;
};

} // namespace Ui
