#pragma once

#include "ivra_ids.h"

#include <archive/object_base.h>

// How on-screen colour adjustment is set for the project: which corrections
// are on, the control steps and the kinds of item the operator works on. The
// singleton at array 0, object 5, saved with the project; used on the thread
// that owns the project database.
class IvraModeData : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 136; }

    // The four flags and the modes (16-bit). Older streams lack the later
    // fields, which then take their defaults: versions up to 99 hold none,
    // up to 122 the two corrections, up to 140 also hideAdjustments, up to
    // 166 also fineControls; 403 and below begin with an empty base-object block.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    IvraModeData* clone() const override;

    Halcyte::IvraModeFlags modeFlags() const { return Halcyte::IvraModeFlags(modes); }

    bool seamCorrection = true;
    // Module colour management.
    bool moduleCms = true;
    // Adjustments are hidden while a key is held.
    bool hideAdjustments = true;
    bool fineControls = false;
    // A Halcyte::IvraModeFlags value; all seams by default.
    qint32 modes = int(Halcyte::IvraModes::AllSeams);
};

// The type registry's factory: new default settings owned by the caller, as a stored object.
void* createIvraModeData();
