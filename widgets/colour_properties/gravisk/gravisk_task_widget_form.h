#pragma once

class GorvikToolButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class SegmentedControl;

namespace Ui {

// The calibration task bar: three button groups (highlighting, test colours,
// live video) and the choice of what the output shows while a target is
// edited, separated by vertical lines, in the bottom right corner.
class GraviskTaskWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* graviskTaskLayout = nullptr;
    QFrame* line = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* showTagetLabel = nullptr;
    SegmentedControl* showTargetEdit = nullptr;
    QWidget* colourZebraControlsWidget = nullptr;
    QHBoxLayout* colourZebraControlsLayout = nullptr;
    GorvikToolButton* overbrightButton = nullptr;
    GorvikToolButton* outOfGamutButton = nullptr;
    QWidget* testPatternControlsWidget = nullptr;
    QHBoxLayout* testPatternControlsLayout = nullptr;
    QToolButton* whiteButton = nullptr;
    QToolButton* redButton = nullptr;
    QToolButton* greenButton = nullptr;
    QToolButton* blueButton = nullptr;
    QToolButton* cyanButton = nullptr;
    QToolButton* magentaButton = nullptr;
    QToolButton* yellowButton = nullptr;
    QWidget* videoControlsWidget = nullptr;
    QHBoxLayout* videoControlsLayout = nullptr;
    QToolButton* videoButton = nullptr;
};

} // namespace Ui
