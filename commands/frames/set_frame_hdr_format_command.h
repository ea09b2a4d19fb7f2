#pragma once

#include <commands/frames/frame_metadata_value_command.h>

#include <halcyte_objects/video/video_common.h>

// Sets the HDR format in which the processor reads a stored frame. GUI thread.
class SetFrameHdrFormat : public FrameMetadataValueCommand<HdrFormat>
{
public:
    SetFrameHdrFormat(unsigned int frameId, HdrFormat value);
    ~SetFrameHdrFormat() override;
};
