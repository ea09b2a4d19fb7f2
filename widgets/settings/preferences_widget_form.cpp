/*
 * Builds the Preferences page in code: setupUi creates the controls, stacks them in one column of
 * a grid and ends by calling retranslateUi, which supplies their texts. The two are split so that
 * a language change can run retranslateUi alone, without rebuilding anything. Both work on the
 * same member pointers, so setupUi has to run first.
 */
#include "preferences_widget_form.h"

#include <widgets/controls/language_picker.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

void PreferencesWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("PreferencesWidget"));
    form->resize(375, 252);
    // Constructing the grid with form as parent installs it as the form's layout, so the nested
    // rows added below need no parent of their own.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    generalLabel = new QLabel(form);
    generalLabel->setObjectName(QStringLiteral("generalLabel"));
    gridLayout->addWidget(generalLabel, 0, 0);
    showStatusBarEdit = new QCheckBox(form);
    showStatusBarEdit->setObjectName(QStringLiteral("showStatusBarEdit"));
    gridLayout->addWidget(showStatusBarEdit, 1, 0);
    line = FormBuilder::sunkenLine(form, "line");
    gridLayout->addWidget(line, 2, 0);
    canvasLabel = new QLabel(form);
    canvasLabel->setObjectName(QStringLiteral("canvasLabel"));
    gridLayout->addWidget(canvasLabel, 3, 0);
    showGridEdit = new ActionCheckBox(form);
    showGridEdit->setObjectName(QStringLiteral("showGridEdit"));
    gridLayout->addWidget(showGridEdit, 4, 0);
    snapToGridEdit = new ActionCheckBox(form);
    snapToGridEdit->setObjectName(QStringLiteral("snapToGridEdit"));
    gridLayout->addWidget(snapToGridEdit, 5, 0);
    snapToFixturesEdit = new ActionCheckBox(form);
    snapToFixturesEdit->setObjectName(QStringLiteral("snapToFixturesEdit"));
    gridLayout->addWidget(snapToFixturesEdit, 6, 0);
    // Created without a parent; addLayout further down hands it to the grid, which then owns it.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    canvasSelectionModeLabel = new QLabel(form);
    canvasSelectionModeLabel->setObjectName(QStringLiteral("canvasSelectionModeLabel"));
    horizontalLayout->addWidget(canvasSelectionModeLabel);
    canvasSelectionModeEdit = new QComboBox(form);
    canvasSelectionModeEdit->setObjectName(QStringLiteral("canvasSelectionModeEdit"));
    // The items are still empty here and change with the language, so the combo's width has to
    // follow its contents.
    canvasSelectionModeEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The items must exist before retranslateUi runs, because setItemText does nothing for an
    // index that has no item. The count and order match PreferencesWidget::modes: item 2 stands
    // for modes[2]. A further mode needs changes in the array, in this loop and in retranslateUi.
    for (int i = 0; i < 3; ++i)
        canvasSelectionModeEdit->addItem(QString());
    horizontalLayout->addWidget(canvasSelectionModeEdit);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 7, 0);
    line_2 = FormBuilder::sunkenLine(form, "line_2");
    gridLayout->addWidget(line_2, 8, 0);
    languageLabel = new QLabel(form);
    languageLabel->setObjectName(QStringLiteral("languageLabel"));
    gridLayout->addWidget(languageLabel, 9, 0);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    languageCombo = new LanguagePicker(form);
    languageCombo->setObjectName(QStringLiteral("languageCombo"));
    horizontalLayout_2->addWidget(languageCombo);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 10, 0);
    // Takes the spare height, so the rows above stay together at the top when the page grows.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 0);
    retranslateUi(form);
}

void PreferencesWidget::retranslateUi(QWidget* form)
{
    // The context string is part of the key under which translations are looked up; changing it
    // leaves the texts untranslated.
    auto const tr = [](char const* text) { return QCoreApplication::translate("PreferencesWidget", text); };
    form->setWindowTitle(tr("Form"));
    generalLabel->setText(tr("General"));
    showStatusBarEdit->setText(tr("Show status bar"));
    canvasLabel->setText(tr("Canvas"));
    showGridEdit->setText(tr("Show grid"));
    snapToGridEdit->setText(tr("Snap to grid"));
    snapToFixturesEdit->setText(tr("Snap to fixtures"));
    canvasSelectionModeLabel->setText(tr("Selection mode"));
    // The texts are set by index, which keeps the user's current selection through a language
    // change.
    canvasSelectionModeEdit->setItemText(0, tr("Inside selection area"));
    canvasSelectionModeEdit->setItemText(1, tr("Overlaps selection area"));
    canvasSelectionModeEdit->setItemText(2, tr("Drag direction mode"));
    languageLabel->setText(tr("Language"));
}

} // namespace Ui
