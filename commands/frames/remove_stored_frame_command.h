#pragma once

#include <commands/archive_command.h>
#include <commands/frames/video_settings_operations.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <archive/object_ptr.h>

#include <functional>

// Removes one stored frame and takes it out of the still-image settings that
// show it: a test pattern showing the frame is switched off (back to the
// colour bars pattern), and, after the user agrees, the fallback frame and
// the freeze button's frame let go of it. The command keeps the removed
// objects and puts the very same ones back on undo, with the still-image
// state as far as the video mode then allows. Never merges. GUI thread.
class RemoveStoredFrameCommand : public ArchiveCommand
{
public:
    using Confirmation = std::function<bool()>;

    // The pattern a test pattern showing the removed frame falls back to.
    static constexpr quint8 replacementTestPattern = 22;

    // Each confirmation is asked at most once, from prepare.
    RemoveStoredFrameCommand(unsigned int frameId, Confirmation confirmFallbackFrame, Confirmation confirmFreezeFrame);
    ~RemoveStoredFrameCommand() override;

    // Refuses silently a frame without image data, a project without the
    // still-image objects and a declined confirmation.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    Archive::ConstObjectPtr<FrameImageMetadata> m_metadata;
    Archive::ConstObjectPtr<FrameImageData> m_data;
    unsigned int m_frameId;
    double m_frameNumber = 0;
    VideoSettingsOperations::State m_state;
    Confirmation m_confirmFallbackFrame;
    Confirmation m_confirmFreezeFrame;
};
