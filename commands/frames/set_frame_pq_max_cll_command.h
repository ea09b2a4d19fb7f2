#pragma once

#include <commands/frames/frame_metadata_value_command.h>

// Sets the maximum content light level of a stored PQ frame, in nits. GUI thread.
class SetFramePqMaxCll : public FrameMetadataValueCommand<qint32>
{
public:
    SetFramePqMaxCll(unsigned int frameId, int value);
    ~SetFramePqMaxCll() override;
};
