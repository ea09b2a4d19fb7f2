#pragma once

#include <models/stages/stacking_property_model.h>

class PresetEditor;
class QAction;
class ToggleControlAction;

// What the colour stages kept in the edit preset share: a slide switch
// (action 0) and a reset (action 1), and a refresh whenever the preset
// editor reports a change of the stage while a project is open. The stage
// says what the switch and the reset run. GUI thread only.
class PresetColourStagePropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    ~PresetColourStagePropertyModel() override;

    // The switch for 0, the reset for 1.
    QAction* action(int actionId) const override;
    void onProjectOpened() override;
    void onProjectClosed();

public slots:
    // Takes the preset editor's copy of the stage and signals what changed.
    virtual void refresh() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void resetToDefaults() = 0;

protected:
    // `changeFlag` is the preset editor's flag for this stage; `switchName`
    // names the switch's action object.
    PresetColourStagePropertyModel(StackGroup group, PresetEditor& editor, unsigned int changeFlag,
                                   QString const& switchName, QObject* parent);

    // The switch's and the reset's texts, with the stage's own tool tips.
    void retranslateSwitchAndReset(QString const& enableToolTip, QString const& resetToolTip);

    PresetEditor& m_editor;
    ToggleControlAction* const m_enable;
    QAction* const m_reset;

private:
    unsigned int m_changeFlag;
};
