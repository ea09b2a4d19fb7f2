#pragma once

class ColourButton;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class SegmentedControl;
class TestPatternArrayWidget;

namespace Ui {

// The test pattern tab's body: the pattern buttons, then the global
// settings (scrolling with its pixel-rate warning, format, achievable
// colours) and the custom settings (two colours and the gradient
// orientation) in one grid.
class TestPatternWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    TestPatternArrayWidget* testPatternArrayWidget = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* globalSettingsLabel = nullptr;
    QLabel* scrollingTestPatternLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* scrollingTestPatternEdit = nullptr;
    QLabel* dynamicTestPatternErrorDisplay = nullptr;
    QLabel* formatLabel = nullptr;
    SegmentedControl* formatEdit = nullptr;
    QLabel* restrictColoursLabel = nullptr;
    QCheckBox* restrictColoursEdit = nullptr;
    QLabel* testPatternSettingsLabel = nullptr;
    QLabel* foregroundCustomColourLabel = nullptr;
    ColourButton* foregroundCustomColourButton = nullptr;
    QLabel* backgroundCustomColourLabel = nullptr;
    ColourButton* backgroundCustomColourButton = nullptr;
    QLabel* gradientOrientationLabel = nullptr;
    SegmentedControl* gradientOrientationWidget = nullptr;
};

} // namespace Ui
