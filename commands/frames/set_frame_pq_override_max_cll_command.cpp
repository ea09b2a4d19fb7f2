#include <commands/frames/set_frame_pq_override_max_cll_command.h>

#include <QObject>

SetFramePqOverrideMaxCll::SetFramePqOverrideMaxCll(unsigned int frameId, bool value)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame PQ Override Max CLL"); },
                                frameId, &FrameImageMetadata::pqMaxCllOverride, value)
{
}

SetFramePqOverrideMaxCll::~SetFramePqOverrideMaxCll() = default;
