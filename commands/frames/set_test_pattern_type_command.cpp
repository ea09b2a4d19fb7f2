#include <commands/frames/set_test_pattern_type_command.h>

#include <QObject>

SetTestPatternType::SetTestPatternType(TestPatternTypeOrFrame typeOrFrame, bool enable)
    : StillImageCommand([] { return QObject::tr("Set Test Pattern"); })
    , m_typeOrFrame(typeOrFrame)
    , m_enable(enable)
{
}

SetTestPatternType::~SetTestPatternType() = default;

bool SetTestPatternType::prepare()
{
    return prepareWanted([this](VideoSettingsOperations::State& wanted) {
        wanted.testPatternOrFrame = m_typeOrFrame;
        if (m_enable) {
            wanted.testPatternEnabled = true;
            wanted.fallbackFrameActive = false;
        }
    });
}
