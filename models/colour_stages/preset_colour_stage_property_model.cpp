/*
 * Ties a colour stage kept in the edit preset to its switch, its reset and the preset editor's
 * change reports. User actions go out through the virtual setEnabled() and resetToDefaults(), and
 * changes come back through refresh(). The listener is held only between project open and close,
 * and the editor must outlive the model, whose destructor still calls it.
 */
#include "preset_colour_stage_property_model.h"

#include <models/presets/preset_editor.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <QAction>
#include <QIcon>

PresetColourStagePropertyModel::PresetColourStagePropertyModel(StackGroup group, PresetEditor& editor,
                                                               unsigned int changeFlag, QString const& switchName,
                                                               QObject* parent)
    : StackingPropertyModel(group, parent)
    , m_editor(editor)
    , m_enable(new ToggleControlAction(ToggleControlType::Slide, this))
    , m_reset(new QAction(QIcon(QStringLiteral(":/icons/reset_to_defaults_16x16.png")), QString(), this))
    , m_changeFlag(changeFlag)
{
    m_enable->setObjectName(switchName);
    // The slots are pure virtual here, so each signal runs the subclass's override.
    connect(m_enable, &QAction::toggled, this, &PresetColourStagePropertyModel::setEnabled);
    connect(m_reset, &QAction::triggered, this, &PresetColourStagePropertyModel::resetToDefaults);
}

PresetColourStagePropertyModel::~PresetColourStagePropertyModel()
{
    // The listener captures this, so it must not outlast the model.
    m_editor.removeChangeListeners(this);
}

QAction* PresetColourStagePropertyModel::action(int actionId) const
{
    switch (actionId) {
    case 0:
        return m_enable;
    case 1:
        return m_reset;
    default:
        return nullptr;
    }
}

void PresetColourStagePropertyModel::retranslateSwitchAndReset(QString const& enableToolTip,
                                                               QString const& resetToolTip)
{
    m_enable->setText(tr("Enable"));
    m_enable->setToolTip(enableToolTip);
    m_reset->setText(tr("Reset To Defaults"));
    m_reset->setToolTip(resetToolTip);
    m_reset->setStatusTip(resetToolTip);
}

void PresetColourStagePropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    refresh();
    // Removing first keeps a second open without a close from leaving two listeners, which would
    // refresh twice for each change.
    m_editor.removeChangeListeners(this);
    m_editor.addChangeListener(this, [this](PresetEditor::ChangeFlags flags) {
        // Changes of other stages share the listener and are dropped by this mask.
        if (flags & PresetEditor::ChangeFlags(PresetEditor::ChangeFlag(m_changeFlag)))
            refresh();
    });
}

void PresetColourStagePropertyModel::onProjectClosed()
{
    m_editor.removeChangeListeners(this);
}
