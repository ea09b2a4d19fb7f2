/*
 * Sets the enabled flag in the wanted state and derives the active flag from it: enabling while
 * the test pattern is on gives enabled but not active.
 */
#include <commands/frames/set_fallback_frame_enabled_command.h>

#include <QObject>

SetFallbackFrameEnabled::SetFallbackFrameEnabled(bool enabled)
    : StillImageCommand([] { return QObject::tr("Set fallback frame enabled"); })
    , m_enabled(enabled)
{
}

SetFallbackFrameEnabled::~SetFallbackFrameEnabled() = default;

bool SetFallbackFrameEnabled::prepare()
{
    return prepareWanted([this](VideoSettingsOperations::State& wanted) {
        wanted.fallbackFrameEnabled = m_enabled;
        wanted.fallbackFrameActive = m_enabled && !wanted.testPatternEnabled;
    });
}
