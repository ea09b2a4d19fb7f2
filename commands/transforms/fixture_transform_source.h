#pragma once

class QTransform;

// Where the transform commands get the canvas's placement of groups and
// fixtures: the canvas's geometry cache implements this and installs itself
// for as long as it exists. GUI thread only.
class FixtureTransformSource
{
public:
    virtual ~FixtureTransformSource();

    // The group's scene transform: its offset and its rotation about its
    // anchor, mapping group-relative positions to the canvas.
    virtual QTransform groupTransform(unsigned int groupId) const = 0;
    // The fixture's own transform (its position and rotation); with
    // `withGroup` also its group's.
    virtual QTransform fixtureTransform(unsigned int fixtureId, bool withGroup) const = 0;

    // The installed source, null when none is.
    static FixtureTransformSource const* installed();
    // Null removes the installed source.
    static void install(FixtureTransformSource const* source);
};
