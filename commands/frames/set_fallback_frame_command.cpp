/*
 * Describes the change as a lambda that prepareWanted applies to a wanted still-image state.
 */
#include <commands/frames/set_fallback_frame_command.h>

#include <QObject>

SetFallbackFrame::SetFallbackFrame(quint32 frameId, bool enable)
    : StillImageCommand([] { return QObject::tr("Set Fallback Frame"); })
    , m_frameId(frameId)
    , m_enable(enable)
{
}

SetFallbackFrame::~SetFallbackFrame() = default;

bool SetFallbackFrame::prepare()
{
    return prepareWanted([this](VideoSettingsOperations::State& wanted) {
        wanted.fallbackFrameId = m_frameId;
        // When not asked to enable, the flag keeps its current value; the active flag depends on
        // it and so comes last.
        if (m_enable)
            wanted.fallbackFrameEnabled = true;
        wanted.fallbackFrameActive = wanted.fallbackFrameEnabled && !wanted.testPatternEnabled;
    });
}
