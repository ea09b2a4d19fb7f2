#include <commands/frames/set_test_pattern_enabled_command.h>

#include <QObject>

SetTestPatternEnabled::SetTestPatternEnabled(bool enabled)
    : StillImageCommand([] { return QObject::tr("Set Test Pattern Enabled"); })
    , m_enabled(enabled)
{
}

SetTestPatternEnabled::~SetTestPatternEnabled() = default;

bool SetTestPatternEnabled::prepare()
{
    return prepareWanted([this](VideoSettingsOperations::State& wanted) {
        wanted.testPatternEnabled = m_enabled;
        wanted.fallbackFrameActive = false;
    });
}
