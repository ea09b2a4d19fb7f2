#pragma once

#include <commands/frames/still_image_command.h>

// Enables or disables the fallback frame; an enabled fallback frame is shown
// unless the test pattern is on. Refused when nothing would change.
class SetFallbackFrameEnabled : public StillImageCommand
{
public:
    explicit SetFallbackFrameEnabled(bool enabled);
    ~SetFallbackFrameEnabled() override;

    bool prepare() override;

private:
    bool m_enabled;
};
