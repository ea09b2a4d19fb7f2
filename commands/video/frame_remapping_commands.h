#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/frame_remapping_settings.h>

#include <QtGlobal>

#include <vector>

class QColor;
class QPoint;

// Sets what one output frame slot shows: the video moved by an offset, or a
// solid colour. Only the low 8 bits of the frame number name the slot; a
// slot past the end of the list grows it with unmoved video, and undo leaves
// the grown length. Successive edits of one slot with the same kind of entry
// merge into one undo step. Refused silently when the slot already holds an
// equal entry. GUI thread.
class SetFrameRemappingSettings : public ArchiveCommand
{
public:
    SetFrameRemappingSettings(unsigned int frame, QPoint const& offset);
    SetFrameRemappingSettings(unsigned int frame, QColor const& colour);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    quint8 m_frame;
    // The kind of entry asked for: after a run the held entry is the one
    // replaced, which may be of the other kind.
    FrameRemappingSettings::FrameRemappingType m_kind;
    FrameRemappingSettings m_settings;
};

// Empties the frame remapping list; undo rebuilds it with its former length
// and entries. Refused silently when every entry is unmoved video.
class ResetFrameRemappingCommand : public ArchiveCommand
{
public:
    ResetFrameRemappingCommand();

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    std::vector<FrameRemappingSettings> m_settings;
};
