#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_input_key.h>

#include <archive/directory_base.h>

#include <gorvik_core/smart_ptr.h>

class ActiveAreaPreset;
class ColourPreset;
class GraviskPreset;
class PositionPreset;
class VideoInputPreset;

// Applies the stored preset of a number to the edit preset: the parts the
// preset holds change places with the edit preset's, position merged group
// by group, so that redo and undo are one exchange. Every run also copies the
// preset's id, fade time and transition into the edit preset (undo does not
// give them back) and, before the commit, tells the application object which
// groups moved. Applying the same number again merges into one undo step.
// The preset grid and the preset hot keys build it. GUI thread.
class ApplyPresetCommand : public ArchiveCommand
{
public:
    explicit ApplyPresetCommand(decimal number);
    ~ApplyPresetCommand() override;

    // Refuses silently when the number has no preset or the preset is
    // disabled; fixes the preset id and the kinds to apply.
    bool prepare() override;

    int id() const override;
    // Accepts another application of the same number; this command keeps the
    // state from before the first.
    bool mergeWith(QUndoCommand const* other) override;

    decimal number() const { return m_number; }
    // 0xFFFFFFFF until prepare.
    unsigned int presetId() const { return m_presetId; }
    Preset::Kinds kinds() const { return m_kinds; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void contextCommitted() override;

private:
    void execute();
    void fillBuffers(Preset const& stored);

    decimal m_number;
    unsigned int m_presetId = 0xFFFFFFFF;
    Preset::Kinds m_kinds;
    VideoInputKey m_savedInputKey = Preset::noInputKey;
    smart_ptr<ColourPreset> m_colour;
    smart_ptr<PositionPreset> m_position;
    smart_ptr<VideoInputPreset> m_videoInput;
    smart_ptr<ActiveAreaPreset> m_activeArea;
    smart_ptr<GraviskPreset> m_gravisk;
    // The parts the first run found in the preset: only those are exchanged,
    // so that a missing part never takes the edit preset's away.
    Preset::Kinds m_exchanged;
    // Whether a run has committed: until then a redo fills the buffers again
    // and an undo has nothing to undo.
    bool m_applied = false;
};
