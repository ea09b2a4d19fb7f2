#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_input_key.h>

#include <archive/directory_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/smart_ptr.h>

#include <set>

class ActiveAreaPreset;
class ColourPreset;
class GraviskPreset;
class PositionPreset;
class VideoInputPreset;

// Records chosen parts of the edit preset into the stored preset of a number,
// creating the preset when the number is free. The first run copies the parts
// and exchanges them with the stored preset's, so the command then holds what
// the preset had before; every later run exchanges them again. A recording
// that created its preset takes the very object out on undo and puts it back
// under the same number and id on redo. Recordings never merge. The first
// commit announces the recorded preset; undoing a creation announces its
// removal first. GUI thread.
class RecordPresetCommand : public ArchiveCommand
{
public:
    // `number` may be Directory::anyNumber: the lowest free whole number.
    RecordPresetCommand(decimal number, Preset::Kinds kinds, std::set<unsigned int> groupIds);
    ~RecordPresetCommand() override;

    // Drops the position kind without groups and refuses silently when no
    // kind is left; a new preset needs room in the preset array (refused
    // with the capacity message).
    bool prepare() override;

    // The kinds to record, after prepare.
    Preset::Kinds kinds() const { return m_requestedKinds; }
    // 0xFFFFFFFF until known.
    unsigned int presetId() const { return m_presetId; }
    // The number asked for until the first run, then the number recorded
    // (the lowest free whole number for Directory::anyNumber).
    decimal number() const { return m_number; }
    bool createsPreset() const { return m_created; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextCommitted() override;
    void contextDestroyed() override;

private:
    void firstRun();
    void exchangeParts(Preset& preset);

    decimal m_requestedNumber;
    decimal m_number;
    Preset::Kinds m_requestedKinds;
    Preset::Kinds m_kinds;
    std::set<unsigned int> m_groupIds;
    unsigned int m_presetId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Preset> m_takenPreset;
    bool m_created = false;
    bool m_savedEnabled = true;
    VideoInputKey m_savedInputKey = Preset::noInputKey;
    smart_ptr<ColourPreset> m_colour;
    smart_ptr<PositionPreset> m_position;
    smart_ptr<VideoInputPreset> m_videoInput;
    smart_ptr<ActiveAreaPreset> m_activeArea;
    smart_ptr<GraviskPreset> m_gravisk;
    // Whether the first run has committed; until then no later run may take
    // or exchange anything, as nothing was recorded.
    bool m_recorded = false;
};
