/*
 * Holds a form's layouts, buttons and labels as plain pointers that are null until something sets
 * them. The class declares no destructor and deletes none of them, so a pointer kept here does not
 * notice when its widget is destroyed. The widget members come in pairs, a button followed by the
 * label of its row.
 */
#pragma once

class QFormLayout;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The on-screen display's pages and font sizes, one row each: a flat button
// that selects it and the label of its keyboard shortcut.
class PanelOsdShortcutsWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* shortcutsWidget = nullptr;
    QFormLayout* formLayout = nullptr;
    QToolButton* disableOsdButton = nullptr;
    QLabel* disableOsdLabel = nullptr;
    QToolButton* panelInfoButton = nullptr;
    QLabel* panelInfoLabel = nullptr;
    QToolButton* moduleInfoButton = nullptr;
    QLabel* moduleInfoLabel = nullptr;
    QToolButton* netStatusButton = nullptr;
    QLabel* netStatusLabel = nullptr;
    QToolButton* vidStatusButton = nullptr;
    QLabel* vidStatusLabel = nullptr;
    QToolButton* calStatusButton = nullptr;
    // Pairs with calStatusButton above; it is the one label whose name does not repeat its
    // button's.
    QLabel* calInfoLabel = nullptr;
    QToolButton* ioStatusButton = nullptr;
    QLabel* ioStatusLabel = nullptr;
    QToolButton* tempPlotsButton = nullptr;
    QLabel* tempPlotsLabel = nullptr;
    QToolButton* netErrPlotsButton = nullptr;
    QLabel* netErrPlotsLabel = nullptr;
    QToolButton* sFontsButton = nullptr;
    QLabel* sFontsLabel = nullptr;
    QToolButton* lFontsButton = nullptr;
    QLabel* lFontsLabel = nullptr;
};

} // namespace Ui
