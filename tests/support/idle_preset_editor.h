#pragma once

#include <models/presets/preset_editor.h>

// A preset editor that edits nothing: for engines whose editing part is not
// in the program under test. Doubles that answer or record one call derive
// from it and override that call.
class IdlePresetEditor : public PresetEditor
{
public:
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectClosed() override {}
    void setActiveArea(QRect const&, Gorvik::Edges) override {}
    AspectRatioLock activeAreaAspectRatioLock() const override { return FreeAspectRatio; }
    bool isCurrentInputLocked() const override { return false; }
    void resetActiveAreaToInput() override {}
    void resetActiveAreaToCanvas() override {}
    void setGroupMask(bitvector const&) override {}
    void onGroupArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override {}
};
