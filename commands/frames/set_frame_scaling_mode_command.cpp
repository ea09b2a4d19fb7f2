#include <commands/frames/set_frame_scaling_mode_command.h>

#include <QObject>

SetFrameScalingMode::SetFrameScalingMode(unsigned int frameId, Gorvik::ScaleMode value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame Scaling Mode"); },
                                frameId, &FrameImageMetadata::scalingMode, value)
{
}

SetFrameScalingMode::~SetFrameScalingMode() = default;
