#pragma once

#include "obsolete_mask_properties.h"

class InStream;
class OutStream;

// The masking part of a preset stored with format versions 300 to 500. A
// preset reads it as an owned part (class tag 200, or the null tag for none)
// and drops it; nothing writes it into a current project.
class ObsoleteMaskingPreset
{
public:
    static unsigned int _getClassTag() { return 200; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The properties framed by their own class tag (201).
    void load(InStream& in);
    void save(OutStream& out) const;

    ObsoleteMaskProperties properties;
};

bool operator==(ObsoleteMaskingPreset const& a, ObsoleteMaskingPreset const& b);

// The type registry's factory: a new part owned by the caller, made as
// itself, so that readOwnedObject<ObsoleteMaskingPreset> accepts it.
void* createObsoleteMaskingPreset();
