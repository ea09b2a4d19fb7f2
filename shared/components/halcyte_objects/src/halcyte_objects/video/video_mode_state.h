#pragma once

#include "test_pattern_type.h"

#include <archive/object_base.h>

// What the outputs show in place of live video (array 9, object 0): the test
// pattern or stored frame, the fallback frame, freeze, blackout and the
// on-screen colour adjustment mode. Kept in step with the processor, never
// saved in a project.
class VideoModeState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 115; }

    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoModeState* clone() const override;

    // Turning the test pattern on or off also turns the fallback frame off.
    void setTestPatternEnabled(bool enabled);
    void disableTestPatternAndFallbackFrame();
    // Whether anything else on the output keeps the fallback frame away.
    bool isFallbackFrameBlocked() const;

    bool blocksFallbackFrame = false;
    bool testPatternEnabled = false;
    TestPatternTypeOrFrame testPatternOrFrame{std::in_place_index<0>, TestPatternType(0)};
    bool fallbackFrameEnabled = false;
    bool freezeEnabled = false;
    bool blackoutEnabled = false;
    bool ivraModeEnabled = false;
};
