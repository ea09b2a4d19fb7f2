#include <commands/frames/set_frame_hdr_format_command.h>

#include <QObject>

SetFrameHdrFormat::SetFrameHdrFormat(unsigned int frameId, HdrFormat value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame Format"); },
                                frameId, &FrameImageMetadata::hdrFormat, value)
{
}

SetFrameHdrFormat::~SetFrameHdrFormat() = default;
