#include "preferences_widget.h"

#include <widgets/style/halcyte_style.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

std::array<quint32, 3> const PreferencesWidget::modes{0, 1, 2};

PreferencesWidget::PreferencesWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::PreferencesWidget>(parent)
{
    gridLayout->setContentsMargins(0, 0, 0, 0);
    for (QLabel* const label : {generalLabel, canvasLabel, languageLabel})
        label->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    HalcytePreferences* const preferences = HalcytePreferences::get();
    connect(preferences, &Preferences::valueChanged, this,
            [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });

    showStatusBarEdit->setChecked(preferences->value(HalcytePreferences::ShowStatusBar).toBool());
    connect(showStatusBarEdit, &QCheckBox::toggled, this, [](bool checked) {
        HalcytePreferences::get()->setValue(HalcytePreferences::ShowStatusBar, checked);
    });

    for (std::size_t i = 0; i < modes.size(); ++i)
        canvasSelectionModeEdit->setItemData(int(i), modes[i]);
    selectMode(preferences->value(HalcytePreferences::CanvasSelectionMode).toInt());
    // Only the operator's choices are stored.
    connect(canvasSelectionModeEdit, QOverload<int>::of(&QComboBox::activated), this, [](int index) {
        if (index >= 0 && index < int(modes.size()))
            HalcytePreferences::get()->setValue(HalcytePreferences::CanvasSelectionMode, int(modes[std::size_t(index)]));
    });

    showGridEdit->setAction(HalcyteActions::canvasShowGrid);
    snapToGridEdit->setAction(HalcyteActions::canvasSnapToGrid);
    snapToFixturesEdit->setAction(HalcyteActions::canvasSnapToFixtures);
}

void PreferencesWidget::selectMode(QVariant const& mode)
{
    QSignalBlocker const blocker(canvasSelectionModeEdit);
    canvasSelectionModeEdit->setCurrentIndex(
        canvasSelectionModeEdit->findData(mode, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void PreferencesWidget::handlePreferenceValueChange(unsigned int id, QVariant const& value)
{
    switch (id) {
    case HalcytePreferences::CanvasSelectionMode: selectMode(value); break;
    case HalcytePreferences::ShowStatusBar: {
        QSignalBlocker const blocker(showStatusBarEdit);
        showStatusBarEdit->setChecked(value.toBool());
        break;
    }
    default: break;
    }
}

void PreferencesWidget::retranslate()
{
    QSignalBlocker const blocker(canvasSelectionModeEdit);
    for (std::size_t i = 0; i < modes.size(); ++i)
        canvasSelectionModeEdit->setItemData(int(i), modes[i]);
    selectMode(HalcytePreferences::get()->value(HalcytePreferences::CanvasSelectionMode).toInt());
}
