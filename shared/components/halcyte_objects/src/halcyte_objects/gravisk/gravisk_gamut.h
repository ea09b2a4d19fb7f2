#pragma once

#include "gravisk_matrix.h"

#include <halcyte_objects/vocabulary/colour_space_primaries.h>

#include <QPointF>

#include <array>
#include <optional>

class InStream;
class OutStream;
class QByteArray;

namespace Gravisk {
class Targets;
}

// What a video source or a set of panels can show: three primaries and a
// white as CIE 1931 xy, and a luminance in cd/m². Derives the usable white
// and the RGB-to-XYZ matrix on demand and caches them until a stored member
// changes. A plain value; the caches are filled from const getters, so one
// object must not be read from two threads at once.
class GraviskGamut
{
public:
    static unsigned int _getClassTag() { return 213; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Each does nothing when the point is fuzzy-equal to the stored one.
    void setRedTarget(QPointF const& xy);
    void setGreenTarget(QPointF const& xy);
    void setBlueTarget(QPointF const& xy);
    void setWhiteTarget(QPointF const& xy);
    void setLuminance(double luminance);
    // Returns whether the primaries changed.
    bool setPrimaries(ColourSpacePrimaries const& primaries);
    // Takes the four xy of the targets; the luminance stays.
    void setTargets(Gravisk::Targets const& targets);
    void clearCachedValues();

    QPointF const& redTarget() const { return m_primaries.red; }
    QPointF const& greenTarget() const { return m_primaries.green; }
    QPointF const& blueTarget() const { return m_primaries.blue; }
    QPointF const& whiteTarget() const { return m_whiteTarget; }
    ColourSpacePrimaries const& primaries() const { return m_primaries; }
    double luminance() const { return m_luminance; }

    // The white bounded into the (slightly shrunk) triangle of the
    // primaries, each primary's y raised to at least 0.03 for the purpose.
    QPointF getValidWhiteTarget() const;
    // The luminances of red, green and blue that mix to the valid white at
    // the gamut's luminance; all 0 when the primaries are collinear.
    std::array<double, 3> const& cacheRgbLuminance() const;
    // Row i holds X, Y, Z of primary i (red, green, blue) at its luminance.
    Gravisk::Matrix3 getXyzMatrix3() const;

    // The 21-byte record of the panel protocol: a byte of no use, red, green,
    // blue and white as 16-bit big-endian x then y in 1/65535, and the
    // luminance as 32-bit big-endian in 1/256 cd/m². Shorter input gives the
    // default gamut.
    static GraviskGamut fromByteArray(QByteArray const& bytes);

    // Red, green, blue, white (QPointF each), luminance (double).
    void load(InStream& in);
    void save(OutStream& out) const;

private:
    ColourSpacePrimaries m_primaries{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}};
    QPointF m_whiteTarget{0.3127, 0.329};
    double m_luminance = 1000.0;

    mutable std::array<double, 3> m_rgbLuminance{};
    mutable std::optional<QPointF> m_validWhiteTarget;
    mutable std::optional<Gravisk::Matrix3> m_xyzMatrix;
};

// Primaries and whites fuzzy-equal, luminances exactly equal.
bool operator==(GraviskGamut const& a, GraviskGamut const& b);
bool operator!=(GraviskGamut const& a, GraviskGamut const& b);
// The order of ordered sets: the first primary (red, green, blue) that is
// not fuzzy-equal decides by x, then y; then the white likewise; then the
// lower luminance.
bool operator<(GraviskGamut const& a, GraviskGamut const& b);
