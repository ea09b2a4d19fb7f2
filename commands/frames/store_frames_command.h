#pragma once

#include <commands/archive_command.h>
#include <commands/frames/frame_image.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <archive/object_ptr.h>

#include <vector>

// Adds frames to the frame store: each frame's image bytes go to the frame
// data array under a new id, its metadata to the metadata array under the
// same id, and the frame-store directory lists it under its requested number
// or the lowest free one. The first run decides ids and numbers; undo takes
// the objects out and keeps them, and redo puts the very same objects back
// under the same ids and numbers. Never merges. GUI thread.
class StoreFramesCommand : public ArchiveCommand
{
public:
    // The numbers a frame may ask for.
    static constexpr unsigned int minimumFrameNumber = 1;
    static constexpr unsigned int maximumFrameNumber = 50;

    explicit StoreFramesCommand(std::vector<FrameImage>&& frames);
    ~StoreFramesCommand() override;

    // Refuses silently no frames, a frame without image bytes, a requested
    // number outside 1 to 50, taken or asked for twice, more frames than the
    // platform's frame store holds (every store without a platform) and a
    // project without a frame-store directory. Image bytes that do not
    // decode are refused with an error text that names the frame.
    bool prepare() override;

    // The frames' ids and numbers in the order given, once the first redo ran.
    std::vector<unsigned int> const& frameIds() const { return m_frameIds; }
    std::vector<double> const& frameNumbers() const { return m_frameNumbers; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

    // The first store, which chooses ids and numbers.
    virtual void doEdit();
    // Storing again after an undo.
    virtual void redoEdit();

private:
    std::vector<FrameImage> m_frames;
    std::vector<unsigned int> m_frameIds;
    std::vector<double> m_frameNumbers;
    std::vector<Archive::ConstObjectPtr<FrameImageMetadata>> m_takenMetadata;
    std::vector<Archive::ConstObjectPtr<FrameImageData>> m_takenData;
};
