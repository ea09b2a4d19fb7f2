#pragma once

#include <commands/frames/frame_metadata_value_command.h>

// Switches between a stored frame's native colour space and the chosen one. GUI thread.
class SetFrameUseNativeColourSpace : public FrameMetadataValueCommand<bool>
{
public:
    SetFrameUseNativeColourSpace(unsigned int frameId, bool value);
    ~SetFrameUseNativeColourSpace() override;
};
