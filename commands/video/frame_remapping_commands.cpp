/*
 * Undoable edits of the frame remapping list kept in the project's video properties: one command
 * replaces a single slot, the other empties the whole list. In both, prepare looks at the stored
 * list and decides whether there is anything to do. It has to come before the edit, because the
 * edits use the video properties without testing for null and the reset takes its undo snapshot
 * there. The slot command holds one entry and exchanges it with the stored one, so a single
 * function serves do, undo and redo.
 */
#include <commands/video/frame_remapping_commands.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <QColor>
#include <QObject>
#include <QPoint>

#include <algorithm>

namespace {

Archive::ConstObjectPtr<VideoProperties> frameRemappingCommandsRead()
{
    return Archive::ConstObjectPtr<VideoProperties>(Archive::get(Halcyte::videoPropertiesTag));
}

} // namespace

// The mask wraps a large frame number instead of clamping it: frame 261 (0x105) names slot 5.
SetFrameRemappingSettings::SetFrameRemappingSettings(unsigned int frame, QPoint const& offset)
    : ArchiveCommand([] { return QObject::tr("Set Frame Remapping Video Offset"); })
    , m_frame(quint8(frame & 0xFF))
    , m_kind(FrameRemappingSettings::VideoOffset)
{
    m_settings.setVideoOffset(offset);
}

SetFrameRemappingSettings::SetFrameRemappingSettings(unsigned int frame, QColor const& colour)
    : ArchiveCommand([] { return QObject::tr("Set Frame Remapping Colour"); })
    , m_frame(quint8(frame & 0xFF))
    , m_kind(FrameRemappingSettings::SolidColour)
{
    m_settings.setSolidColour(colour);
}

int SetFrameRemappingSettings::id() const
{
    // Drawn once and shared by every instance, because Qt tries to merge two commands only when
    // their ids are equal and not -1.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetFrameRemappingSettings::mergeWith(QUndoCommand const* other)
{
    // Nothing is taken over: this command keeps the entry from before the
    // first edit of the slot.
    auto const* newer = dynamic_cast<SetFrameRemappingSettings const*>(other);
    // Say slot 3 goes from unmoved to offset A, then to offset B. This command then holds unmoved
    // and newer holds A. Dropping newer loses only A: undo stores unmoved and takes B in exchange,
    // ready for redo.
    return newer && newer->m_frame == m_frame && newer->m_kind == m_kind;
}

bool SetFrameRemappingSettings::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const video = frameRemappingCommandsRead();
    return video && video->getFrameRemappingSettings(m_frame) != m_settings;
}

void SetFrameRemappingSettings::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    // Has to be read before the write below, or the replaced entry is lost and undo has nothing to
    // put back.
    FrameRemappingSettings const old = video->getFrameRemappingSettings(m_frame);
    video->setFrameRemappingSettings(m_frame, m_settings);
    m_settings = old;
}

ResetFrameRemappingCommand::ResetFrameRemappingCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Frame Remapping To Defaults"); })
{
}

bool ResetFrameRemappingCommand::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const video = frameRemappingCommandsRead();
    if (!video)
        return false;
    // This copy is what undo writes back. The edit itself leaves it alone, so it serves every
    // later undo as well.
    m_settings = video->getAllFrameRemappingSettings();
    FrameRemappingSettings const unmoved;
    // An empty list gives false here, so resetting it is refused too.
    return std::any_of(m_settings.begin(), m_settings.end(),
                       [&](FrameRemappingSettings const& entry) { return entry != unmoved; });
}

void ResetFrameRemappingCommand::doArchiveEdit()
{
    HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag)->resetFrameRemappingSettings();
}

void ResetFrameRemappingCommand::undoArchiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    // Slots are written in ascending order, so the emptied list grows back one entry at a time to
    // the snapshot's length.
    for (unsigned long slot = 0; slot < m_settings.size(); ++slot)
        video->setFrameRemappingSettings(slot, m_settings[slot]);
}
