/*
 * Splits access to one frame's metadata in two: prepare only reads, to refuse a missing frame
 * before an edit starts, while derived commands call modifiableMetadata from their edit to get a
 * writable object. Both look the object up by id on each call, so the command holds no pointer
 * between runs.
 */
#include <commands/frames/edit_frame_metadata_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

EditFrameMetadataCommand::EditFrameMetadataCommand(TitleFunction title, unsigned int frameId)
    : ArchiveCommand(std::move(title))
    , m_frameId(frameId)
{
}

EditFrameMetadataCommand::~EditFrameMetadataCommand() = default;

bool EditFrameMetadataCommand::prepare()
{
    return doesFrameExist();
}

bool EditFrameMetadataCommand::doesFrameExist() const
{
    return bool(HalcyteOperations::detail::read<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, m_frameId));
}

Archive::ObjectPtr<FrameImageMetadata> EditFrameMetadataCommand::modifiableMetadata() const
{
    return HalcyteOperations::detail::modify<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, m_frameId);
}
