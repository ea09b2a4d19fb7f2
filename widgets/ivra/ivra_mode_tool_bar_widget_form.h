/*
 * Declares the holder of the tool bar's widgets, which the tool bar class uses through its base:
 * setupUi creates the widgets, and retranslateUi then gives them their texts.
 */
#pragma once

// Forward declarations suffice for the pointers below; code that calls into the widgets must
// include the Qt headers itself.
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Ui {

// The adjustment tool bar's children in one grid: group headings in row 1,
// the key of each button in row 2 and the buttons in row 3, with vertical
// lines between the groups.
class IvraModeToolBarWidget
{
public:
    // Fills every pointer below; until then they are null. The form owns the widgets, so this
    // object deletes nothing.
    void setupUi(QWidget* form);
    // Needs setupUi first, since it writes through the pointers without testing them.
    void retranslateUi(QWidget* form);

    // Layouts, separating lines and headings, roughly from left to right.
    QGridLayout* gridLayout = nullptr;
    QFrame* line_4 = nullptr;
    QLabel* label_14 = nullptr;
    QFrame* line = nullptr;
    QLabel* label_15 = nullptr;
    QFrame* line_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* arrowLeftLabel = nullptr;
    QLabel* colourBackLabel = nullptr;
    QLabel* label_17 = nullptr;
    QLabel* colourNextLabel = nullptr;
    QLabel* arrowRightLabel = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* label_19 = nullptr;

    // Key captions, one for each button below, placed in the same grid column as that button.
    QLabel* allSeamsLabel = nullptr;
    QLabel* horizontalSeamsLabel = nullptr;
    QLabel* verticalSeamsLabel = nullptr;
    QLabel* allEdgeSeamsLabel = nullptr;
    QLabel* horizontalEdgeSeamsLabel = nullptr;
    QLabel* verticalEdgeSeamsLabel = nullptr;
    QLabel* smallModulesLabel = nullptr;
    QLabel* largeModulesLabel = nullptr;
    QLabel* whiteLabel = nullptr;
    QLabel* redLabel = nullptr;
    QLabel* greenLabel = nullptr;
    QLabel* blueLabel = nullptr;
    QLabel* cyanLabel = nullptr;
    QLabel* magentaLabel = nullptr;
    QLabel* yellowLabel = nullptr;
    QLabel* videoLabel = nullptr;

    QToolButton* allSeamsButton = nullptr;
    QToolButton* horizontalSeamsButton = nullptr;
    QToolButton* verticalSeamsButton = nullptr;
    QToolButton* allEdgeSeamsButton = nullptr;
    QToolButton* horizontalEdgeSeamsButton = nullptr;
    QToolButton* verticalEdgeSeamsButton = nullptr;
    QToolButton* smallModulesButton = nullptr;
    QToolButton* largeModulesButton = nullptr;
    QToolButton* whiteButton = nullptr;
    QToolButton* redButton = nullptr;
    QToolButton* greenButton = nullptr;
    QToolButton* blueButton = nullptr;
    QToolButton* cyanButton = nullptr;
    QToolButton* magentaButton = nullptr;
    QToolButton* yellowButton = nullptr;
    // The one button the tool bar class gives no action.
    QToolButton* videoButton = nullptr;
};

} // namespace Ui
