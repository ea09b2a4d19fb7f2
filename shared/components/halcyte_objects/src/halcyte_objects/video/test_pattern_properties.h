#pragma once

#include "video_common.h"

#include <archive/object_base.h>

#include <gorvik_gui/colour_data.h>

#include <Qt>
#include <QtGlobal>

// The project's settings of the custom test patterns, a project singleton
// (Halcyte::testPatternPropertiesTag) saved with the project.
class TestPatternProperties : public Archive::ObjectBase
{
public:
    // The platform code that names no platform.
    static constexpr quint32 noPlatform = 7;

    TestPatternProperties() = default;

    // Streams of format versions 428 to 434 carry five more values after the
    // restriction flag, which are read and dropped.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    TestPatternProperties* clone() const override;

    static unsigned int _getClassTag() { return 322; }

    // The platform a project made by an older version was meant for; 8 bits on the stream.
    quint32 platform = noPlatform;
    HdrFormat format = HdrFormat::Sdr;
    bool coloursRestricted = true;
    ColourData customColour;
    ColourData foregroundColour;
    ColourData backgroundColour{65535, 65535, 65535, 65535};
    // 8 bits on the stream.
    Qt::Orientation gradientOrientation = Qt::Horizontal;
};

// The type registry's factory: the defaults, as a stored object.
void* createTestPatternProperties();
