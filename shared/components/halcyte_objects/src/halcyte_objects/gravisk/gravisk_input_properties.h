#pragma once

#include "gravisk_targets.h"

namespace Gravisk {

// The dynamic-calibration targets of one video input. A plain value.
struct InputProperties {
    static unsigned int _getClassTag() { return 217; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The targets between tags 216, then the override flag.
    void load(InStream& in);
    void save(OutStream& out) const;

    Targets targets;
    // HDMI InfoFrames, when present, override the colour space.
    bool inputOverridesTargets = false;
};

bool operator==(InputProperties const& a, InputProperties const& b);
bool operator!=(InputProperties const& a, InputProperties const& b);

// The record a new input starts with.
extern InputProperties const defaultInputProperties;

} // namespace Gravisk
