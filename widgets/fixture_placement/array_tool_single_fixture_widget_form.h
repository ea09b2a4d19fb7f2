#pragma once

class GorvikSlider;
class QGridLayout;
class QLabel;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The single-fixture form: the rotation of the next fixture.
class ArrayToolSingleFixtureWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* rotationLabel = nullptr;
    GorvikSlider* rotationSlider = nullptr;
    RotationSpinBox* rotationDoubleSpinBox = nullptr;
};

} // namespace Ui
