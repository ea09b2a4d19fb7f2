#pragma once

#include <commands/frames/still_image_command.h>

// Selects the test pattern, or the stored frame shown as the test pattern,
// and, when asked, switches the test pattern on (which takes the fallback
// frame off the output). Refused when nothing would change.
class SetTestPatternType : public StillImageCommand
{
public:
    SetTestPatternType(TestPatternTypeOrFrame typeOrFrame, bool enable);
    ~SetTestPatternType() override;

    bool prepare() override;

private:
    TestPatternTypeOrFrame m_typeOrFrame;
    bool m_enable;
};
