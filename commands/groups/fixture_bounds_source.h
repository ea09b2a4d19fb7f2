#pragma once

#include <gorvik_core/bitvector.h>

class QRectF;

// Where a copy gets the canvas rectangle its fixtures cover: the canvas's
// geometry cache implements this and installs itself for as long as it
// exists. GUI thread only.
class FixtureBoundsSource
{
public:
    virtual ~FixtureBoundsSource();

    // The union of the fixtures' outlines on the canvas, each placed by its
    // own position and rotation and, with withGroups, also by its group's
    // transformation; (0, 0, 0, 0) for no fixtures.
    virtual QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool withGroups) const = 0;

    // The installed source, null when none is.
    static FixtureBoundsSource const* installed();
    // Null removes the installed source.
    static void install(FixtureBoundsSource const* source);
};
