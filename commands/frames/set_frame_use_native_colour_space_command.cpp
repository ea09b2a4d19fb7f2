#include <commands/frames/set_frame_use_native_colour_space_command.h>

#include <QObject>

SetFrameUseNativeColourSpace::SetFrameUseNativeColourSpace(unsigned int frameId, bool value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame To Use Native Colour Space"); },
                                frameId, &FrameImageMetadata::useNativeColourSpace, value)
{
}

SetFrameUseNativeColourSpace::~SetFrameUseNativeColourSpace() = default;
