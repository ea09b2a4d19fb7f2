/*
 * Binds the shared swapping edit to the enableAlpha field; a value equal to the stored one changes
 * nothing.
 */
#include <commands/frames/set_frame_enable_alpha_command.h>

#include <QObject>

SetFrameEnableAlpha::SetFrameEnableAlpha(unsigned int frameId, bool value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame Enable Alpha"); },
                                frameId, &FrameImageMetadata::enableAlpha, value)
{
}

SetFrameEnableAlpha::~SetFrameEnableAlpha() = default;
