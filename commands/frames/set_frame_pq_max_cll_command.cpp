#include <commands/frames/set_frame_pq_max_cll_command.h>

#include <QObject>

SetFramePqMaxCll::SetFramePqMaxCll(unsigned int frameId, int value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame PQ Max CLL"); },
                                frameId, &FrameImageMetadata::pqMaxCll, value)
{
}

SetFramePqMaxCll::~SetFramePqMaxCll() = default;
