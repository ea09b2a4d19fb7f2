#pragma once

#include <archive/object_base.h>

// Whether on-screen colour adjustment is active, and whether the processor's
// pattern map is out of space. The live singleton at array 9, object 7, kept
// in step with the processor and never saved; used on the thread that owns
// the project database. Entering the mode with the map full raises the
// out-of-space notification, leaving it withdraws that notification: the
// application core does both, this object only holds the flags.
class IvraModeState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 139; }

    // The two flags, the same in every format version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    IvraModeState* clone() const override;

    bool active = false;
    // Set by the processor.
    bool patternMapFull = false;
};

// The type registry's factory: a new state owned by the caller, as a stored object.
void* createIvraModeState();
