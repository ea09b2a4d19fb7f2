#pragma once

#include <commands/frames/edit_frame_metadata_command.h>

#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <archive/object_ptr.h>

#include <utility>

// A stored frame's metadata command that changes one field: the same edit
// serves redo and undo by exchanging the held value with the stored one, so
// the first run applies the new value and keeps the old one. Accepts any
// value for a frame that exists, the stored one too.
template <typename T>
class FrameMetadataValueCommand : public EditFrameMetadataCommand
{
public:
    using Field = T FrameImageMetadata::*;

protected:
    FrameMetadataValueCommand(TitleFunction title, unsigned int frameId, Field field, T value)
        : EditFrameMetadataCommand(std::move(title), frameId)
        , m_field(field)
        , m_value(std::move(value))
    {
    }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<FrameImageMetadata> const metadata = modifiableMetadata();
        std::swap((*metadata).*m_field, m_value);
    }

    Field m_field;
    T m_value;
};
