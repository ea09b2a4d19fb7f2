#pragma once

#include <commands/frames/frame_metadata_value_command.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>

// Chooses a stored frame's colour space: the whole set of colour-space
// targets is replaced by the default targets set to the choice, custom
// targets included. GUI thread.
class SetFrameColourSpace : public FrameMetadataValueCommand<Gravisk::Targets>
{
public:
    SetFrameColourSpace(unsigned int frameId, Gravisk::RgbTargets choice);
    ~SetFrameColourSpace() override;
};
