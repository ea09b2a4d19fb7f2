#pragma once

#include <archive/object_base.h>

class InStream;
class OutStream;

// The processor's report on its live-control input (array 9, object 5). Live
// state, never saved with the project.
class LiveControlState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 133; }

    // The two flags in order; no older layouts.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    LiveControlState* clone() const override;

    // Shown to the user as the state of the input.
    bool inputIndicator = false;
    // A change makes the live-control views re-evaluate their notices.
    bool inputNotice = false;
};

// The type registry's factory: a default state, as a stored object.
void* createLiveControlState();
