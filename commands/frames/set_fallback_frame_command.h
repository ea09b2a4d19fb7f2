#pragma once

#include <commands/frames/still_image_command.h>

#include <QtGlobal>

// Chooses the stored frame that serves as the fallback frame and, when
// asked, enables the fallback frame; an enabled fallback frame is shown
// unless the test pattern is on. Refused when nothing would change.
class SetFallbackFrame : public StillImageCommand
{
public:
    SetFallbackFrame(quint32 frameId, bool enable);
    ~SetFallbackFrame() override;

    bool prepare() override;

private:
    quint32 m_frameId;
    bool m_enable;
};
