#pragma once

#include <commands/frames/frame_metadata_value_command.h>

// Switches the use of a stored frame's alpha channel on or off. GUI thread.
class SetFrameEnableAlpha : public FrameMetadataValueCommand<bool>
{
public:
    SetFrameEnableAlpha(unsigned int frameId, bool value);
    ~SetFrameEnableAlpha() override;
};
