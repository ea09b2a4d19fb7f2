/*
 * Declares the page's controls as plain pointers, filled in by setupUi and given their texts by
 * retranslateUi.
 */
#pragma once

class ActionCheckBox;
class LanguagePicker;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace Ui {

// The preferences page: the status bar switch, the canvas switches and
// selection mode, and the language.
class PreferencesWidget
{
public:
    // Call once, before any member is used: until then they are all null. The widgets become
    // children of form, which deletes them; this class frees nothing.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* generalLabel = nullptr;
    QCheckBox* showStatusBarEdit = nullptr;
    QFrame* line = nullptr;
    QLabel* canvasLabel = nullptr;
    ActionCheckBox* showGridEdit = nullptr;
    ActionCheckBox* snapToGridEdit = nullptr;
    ActionCheckBox* snapToFixturesEdit = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* canvasSelectionModeLabel = nullptr;
    QComboBox* canvasSelectionModeEdit = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* languageLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LanguagePicker* languageCombo = nullptr;
};

} // namespace Ui
