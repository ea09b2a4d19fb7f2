#pragma once

#include <QString>

#include <array>

class DragValWidget;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Ui {

// The 14-way colour corrector's body: a grid of one row per correction (the
// white and black points, then the twelve hue sectors from red to crimson),
// each a colour swatch, the row's name, three number controls and a reset
// button, under column titles (red, green, blue above the points; hue,
// saturation, brightness above the sectors).
class ColourCorrectionPropertiesWidget
{
public:
    // The rows in grid order: 0 white, 1 black, then the sectors.
    static constexpr int rowCount = 14;

    struct Row {
        QLabel* blob = nullptr;
        QLabel* label = nullptr;
        std::array<DragValWidget*, 3> controls{};
        QToolButton* reset = nullptr;
    };

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // The row's name in the form's language.
    static QString rowName(int row);

    QGridLayout* gridLayout = nullptr;
    QLabel* redTitleLabel = nullptr;
    QLabel* greenTitleLabel = nullptr;
    QLabel* blueTitleLabel = nullptr;
    QLabel* hueLabel = nullptr;
    QLabel* saturationLabel = nullptr;
    QLabel* brightnessLabel = nullptr;
    // Object names: <row>Blob, <row>Label, whiteRedComponent to
    // blackBlueComponent or <sector>Hue, <sector>Saturation and
    // <sector>Brightness, and reset<Row>Button.
    std::array<Row, rowCount> rows{};
};

} // namespace Ui
