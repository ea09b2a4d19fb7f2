#pragma once

#include <commands/frames/frame_metadata_value_command.h>

// Switches the override of a stored PQ frame's maximum content light level. GUI thread.
class SetFramePqOverrideMaxCll : public FrameMetadataValueCommand<bool>
{
public:
    SetFramePqOverrideMaxCll(unsigned int frameId, bool value);
    ~SetFramePqOverrideMaxCll() override;
};
