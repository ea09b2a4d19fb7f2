#pragma once

#include <commands/frames/frame_metadata_value_command.h>

#include <gorvik_core/math/geometry.h>

// Sets how a stored frame is fitted to the output. GUI thread.
class SetFrameScalingMode : public FrameMetadataValueCommand<Gorvik::ScaleMode>
{
public:
    SetFrameScalingMode(unsigned int frameId, Gorvik::ScaleMode value);
    ~SetFrameScalingMode() override;
};
