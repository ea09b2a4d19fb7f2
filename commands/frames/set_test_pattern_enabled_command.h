#pragma once

#include <commands/frames/still_image_command.h>

// Switches the test pattern on or off; the fallback frame leaves the output
// either way. Refused when nothing would change.
class SetTestPatternEnabled : public StillImageCommand
{
public:
    explicit SetTestPatternEnabled(bool enabled);
    ~SetTestPatternEnabled() override;

    bool prepare() override;

private:
    bool m_enabled;
};
