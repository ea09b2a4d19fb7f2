/*
 * Registers, streams and copies the test pattern settings. Loading and saving share one field
 * order, except that load also consumes a block that a bounded range of versions carries in the
 * middle. Enumerations and the platform pass through single bytes on the way in and out.
 */
#include "test_pattern_properties.h"

#include <halcyte_objects/data_model/colour_data_stream.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// The factory hands out a pointer made for Archive::ObjectBase, so the base is the type named
// here.
TagFactoryRegistrar const s_testPatternPropertiesFactory(TestPatternProperties::_getClassTag(),
                                                         &createTestPatternProperties,
                                                         &typeid(Archive::ObjectBase));

// The format versions whose streams carry the five dropped values.
constexpr quint16 firstDroppedVersion = 428;
// Both bounds are inclusive: 428 and 434 have the block, 427 and 435 do not.
constexpr quint16 lastDroppedVersion = 434;

} // namespace

void TestPatternProperties::load(InStream& in)
{
    quint8 storedPlatform = 0;
    quint8 storedFormat = 0;
    in >> storedPlatform >> storedFormat >> coloursRestricted;
    if (in.version() >= firstDroppedVersion && in.version() <= lastDroppedVersion) {
        // The types matter although the values are dropped: each one selects how much the stream
        // read consumes, and the custom colour has to be next.
        quint8 a = 0;
        bool b = false;
        bool c = false;
        qint32 d = 0;
        quint8 e = 0;
        in >> a >> b >> c >> d >> e;
    }
    // Qt::Horizontal is 1 and Qt::Vertical is 2, so a stored 0 or 3 fails the test further down.
    quint8 orientation = 0;
    in >> customColour >> foregroundColour >> backgroundColour >> orientation;
    platform = storedPlatform;
    format = HdrFormat(storedFormat);
    // Only the two orientations exist; any other stored value keeps the current one.
    if (orientation == Qt::Horizontal || orientation == Qt::Vertical)
        gradientOrientation = Qt::Orientation(orientation);
}

void TestPatternProperties::save(OutStream& out) const
{
    // The dropped block is not written, so this layout does not fit a stream marked with versions
    // 428 to 434.
    out << quint8(platform) << quint8(format) << coloursRestricted << customColour << foregroundColour
        << backgroundColour << quint8(gradientOrientation);
}

unsigned int TestPatternProperties::getInstanceTag() const
{
    return _getClassTag();
}

TestPatternProperties* TestPatternProperties::clone() const
{
    return new TestPatternProperties(*this);
}

void* createTestPatternProperties()
{
    return createAs<Archive::ObjectBase, TestPatternProperties>();
}
