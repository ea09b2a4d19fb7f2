#pragma once

#include "gravisk_targets.h"

namespace Gravisk {

// The dynamic-calibration targets of one fixture type. A new record matches
// the input: all primaries and the white "match input". A plain value.
struct OutputProperties {
    OutputProperties();

    static unsigned int _getClassTag() { return 210; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The targets between tags 216, then the luma-only fraction.
    void load(InStream& in);
    void save(OutStream& out) const;

    Targets targets;
    quint8 lumaOnlyFraction = 0;
};

bool operator==(OutputProperties const& a, OutputProperties const& b);
bool operator!=(OutputProperties const& a, OutputProperties const& b);

// The record a new fixture type starts with.
extern OutputProperties const defaultOutputProperties;

} // namespace Gravisk
