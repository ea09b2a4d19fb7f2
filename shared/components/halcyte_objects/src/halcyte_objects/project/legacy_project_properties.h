#pragma once

#include <halcyte_objects/video/video_common.h>

#include <archive/object_base.h>

#include <gorvik_gui/colour_data.h>

#include <QtGlobal>

// The single settings record of older projects (object 6 of the project's
// first array). The application core reads it when it migrates such a
// project, spreads its fields over today's records and removes it; nothing
// creates it otherwise.
class LegacyProjectProperties : public Archive::ObjectBase
{
public:
    LegacyProjectProperties() = default;

    // Reads every older layout, each a prefix of the next; fields a version
    // lacks keep their defaults. Colours before format version 421 are
    // three-channel triples, widened to 16 bits and made opaque.
    void load(InStream& in) override;
    // The layout of version 404 and later, with 16-bit colours.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    LegacyProjectProperties* clone() const override;

    static unsigned int _getClassTag() { return 137; }

    // The processor family code; 7 for none.
    quint8 platform = 7;
    // Where today's buttons-enabled flag is; not carried over.
    bool legacyFlag = true;
    quint8 freezeButtonBehaviour = 0;
    HdrFormat testPatternFormat = HdrFormat::Sdr;
    bool testPatternColoursRestricted = true;
    ColourData testPatternCustomColour;
    ColourData testPatternForegroundColour;
    ColourData testPatternBackgroundColour;
    // A stored number that names no orientation leaves it horizontal.
    Qt::Orientation gradientOrientation = Qt::Horizontal;
    quint32 redundantNetworkLoops = 0;
    // Whole seconds (today's record keeps tenths).
    quint8 blackoutFadeTime = 2;
};

// The type registry's factory: the defaults, as a stored object.
void* createLegacyProjectProperties();
