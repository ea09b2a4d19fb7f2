#pragma once

#include "gravisk_gamut.h"
#include "gravisk_targets.h"

#include <archive/object_base.h>

#include <optional>

// The live dynamic-calibration state (array 9, object 12): whether the
// calibration mode is on, the highlighting and drag options of the tool,
// and the gamut the processor reports as achievable. Kept in step with the
// processor, never stored in a project.
class GraviskState : public Archive::ObjectBase
{
public:
    // What editing a target does to the test pattern.
    enum ShowTargetOnDrag : quint8 {
        Off = 0,
        Momentary = 1,
        Sticky = 2,
    };

    static unsigned int _getClassTag() { return 212; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    // The three flags, the drag option (8 bits), the gamut as an optional
    // between tags 213.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    GraviskState* clone() const override;

    bool graviskModeEnabled() const { return m_graviskModeEnabled; }
    // Leaving the mode also turns the drag option off.
    void setGraviskModeEnabled(bool enabled);

    // Red, green or blue of the achievable gamut, else of Rec. 2020; the
    // white (any other colour) is always D65.
    QPointF getAchievableTarget(Gravisk::TargetColour colour) const;

    bool highlightOutOfGamut = false;
    bool highlightOverbright = false;
    ShowTargetOnDrag showTargetOnDrag = Off;
    std::optional<GraviskGamut> achievableGamut;

private:
    bool m_graviskModeEnabled = false;
};
