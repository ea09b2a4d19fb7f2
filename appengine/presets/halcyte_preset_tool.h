#pragma once

#include <appengine/parts/preset_tool.h>

#include <QObject>

#include <memory>

class PlatformDefinition;
class PresetEditor;
class QAction;
class QActionGroup;
class QState;
class StateMachine;

// Owns the application-wide actions of the scaler viewport, the active area
// and preset recording, and ties the state machine to the preset editor:
// record mode and dynamic-calibration mode follow the machine's states, the
// checkable actions mirror the editor's kind mask and aspect-ratio lock
// (set with their signals blocked, so a mirrored value never edits again),
// and the canvas selection becomes the target of override edits. Made by
// the engine's user-interface core; GUI thread only.
class HalcytePresetTool : public QObject, public PresetTool
{
    Q_OBJECT

public:
    HalcytePresetTool(PresetEditor& editor, StateMachine& machine);
    ~HalcytePresetTool() override;

    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void retranslate() override;
    void handleSelectionChange() override;

    QActionGroup* aspectRatioGroup() const { return m_aspectRatioGroup; }
    QActionGroup* kindMaskGroup() const { return m_kindMaskGroup; }

private:
    void createActions();
    bool hasGraviskFeature() const;
    void enteredGraviskState();
    void exitedGraviskState();
    void enteredRecordPresetState();
    void exitedRecordPresetState();
    void showMaskActions(bool visible);
    void refreshKindActions();
    void refreshAspectRatioActions();
    void setAspectRatio(QAction* action);
    void setMask(QAction* action);

    PresetEditor& m_editor;
    StateMachine& m_machine;
    QActionGroup* m_aspectRatioGroup = nullptr;
    QActionGroup* m_kindMaskGroup = nullptr;
    // Viewport, active area to canvas, active area to input.
    QAction* m_resetActions[3] = {nullptr, nullptr, nullptr};
    QState* m_graviskState = nullptr;
    QState* m_recordState = nullptr;
    std::shared_ptr<PlatformDefinition const> m_definition;
};
