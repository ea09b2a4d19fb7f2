/*
 * Holds a gamut's primaries, white and luminance and derives from them the luminance of each
 * primary and the RGB-to-XYZ matrix. The matrix needs the primaries' luminances, which need the
 * bounded white, so one call to getXyzMatrix3 runs the whole chain. The white and the matrix are
 * cached, and whatever changes a stored member of a gamut in use must clear both. Comparison looks
 * at the stored members only, never at the caches.
 */
#include "gravisk_gamut.h"

#include "gravisk_targets.h"

#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/xyz.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/math/triangle.h>

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int recordSize = 21;
// Primaries below this y would put the white near a degenerate corner.
constexpr double lowestPrimaryY = 0.03;
// Pulls each corner a millionth of the way to the centroid, so that a white bounded to the edge of
// this triangle stays just inside the unshrunk one.
constexpr double shrinkFactor = 0.999999;

void* createGraviskGamut()
{
    return new GraviskGamut;
}

TagFactoryRegistrar const s_graviskGamutFactory(GraviskGamut::_getClassTag(), &createGraviskGamut,
                                                &typeid(GraviskGamut));

// det [[a.x, b.x, c.x], [a.y, b.y, c.y], [1, 1, 1]].
double chromaticityDet(QPointF const& a, QPointF const& b, QPointF const& c)
{
    // Expanded along the first row. This is twice the signed area of the triangle: 0 for collinear
    // points, with a sign that depends on their order.
    return a.x() * (b.y() - c.y()) - b.x() * (a.y() - c.y()) + c.x() * (a.y() - b.y());
}

QPointF readPoint(uchar const* bytes)
{
    return QPointF(qFromBigEndian<quint16>(bytes) / 65535.0, qFromBigEndian<quint16>(bytes + 2) / 65535.0);
}

// The exact order of two points that are not fuzzy-equal.
bool pointLess(QPointF const& a, QPointF const& b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    return a.y() < b.y();
}

bool updatePoint(QPointF& stored, QPointF const& xy)
{
    // A fuzzy-equal point is not stored at all, so the old value and the caches built on it stay
    // in step.
    if (Gravisk::fuzzyEqual(stored, xy))
        return false;
    stored = xy;
    return true;
}

} // namespace

void GraviskGamut::setRedTarget(QPointF const& xy)
{
    if (updatePoint(m_primaries.red, xy))
        clearCachedValues();
}

void GraviskGamut::setGreenTarget(QPointF const& xy)
{
    if (updatePoint(m_primaries.green, xy))
        clearCachedValues();
}

void GraviskGamut::setBlueTarget(QPointF const& xy)
{
    if (updatePoint(m_primaries.blue, xy))
        clearCachedValues();
}

void GraviskGamut::setWhiteTarget(QPointF const& xy)
{
    if (updatePoint(m_whiteTarget, xy))
        clearCachedValues();
}

void GraviskGamut::setLuminance(double luminance)
{
    if (luminance == m_luminance)
        return;
    m_luminance = luminance;
    clearCachedValues();
}

bool GraviskGamut::setPrimaries(ColourSpacePrimaries const& primaries)
{
    if (primaries == m_primaries)
        return false;
    m_primaries = primaries;
    clearCachedValues();
    return true;
}

void GraviskGamut::setTargets(Gravisk::Targets const& targets)
{
    // updatePoint stands left of || on the lines below so that it runs for every point; on the
    // right it would be skipped once one had changed.
    bool changed = updatePoint(m_primaries.red, targets.redTarget);
    changed = updatePoint(m_primaries.green, targets.greenTarget) || changed;
    changed = updatePoint(m_primaries.blue, targets.blueTarget) || changed;
    changed = updatePoint(m_whiteTarget, targets.whiteTarget) || changed;
    if (changed)
        clearCachedValues();
}

void GraviskGamut::clearCachedValues()
{
    // The primaries' luminances need no reset, as cacheRgbLuminance computes them anew on each
    // call.
    m_validWhiteTarget.reset();
    m_xyzMatrix.reset();
}

QPointF GraviskGamut::getValidWhiteTarget() const
{
    if (m_validWhiteTarget)
        return *m_validWhiteTarget;
    // Works on copies, so the stored primaries keep their values: a blue of (0.131, 0.02) counts
    // as (0.131, 0.03) here only.
    QPointF corners[3] = {m_primaries.red, m_primaries.green, m_primaries.blue};
    for (QPointF& corner : corners)
        corner.setY(std::max(corner.y(), lowestPrimaryY));
    QPointF const centroid = (corners[0] + corners[1] + corners[2]) / 3.0;
    for (QPointF& corner : corners)
        corner = (corner - centroid) * shrinkFactor + centroid;
    Gorvik::Triangle const triangle(corners[0], corners[1], corners[2]);
    m_validWhiteTarget = triangle.boundPointTo(m_whiteTarget);
    return *m_validWhiteTarget;
}

std::array<double, 3> const& GraviskGamut::cacheRgbLuminance() const
{
    QPointF const white = getValidWhiteTarget();
    QPointF const& r = m_primaries.red;
    QPointF const& g = m_primaries.green;
    QPointF const& b = m_primaries.blue;
    double const h = chromaticityDet(r, g, b) * white.y();
    // Collinear primaries make the determinant 0, and the divisions below would have no finite
    // result.
    if (h == 0.0) {
        m_rgbLuminance = {0.0, 0.0, 0.0};
        return m_rgbLuminance;
    }
    // Cramer's rule on the normalised primary matrix: each primary's share
    // is the determinant with its column replaced by the white.
    m_rgbLuminance[0] = chromaticityDet(white, g, b) * r.y() * m_luminance / h;
    // The determinants' sign cancels against h, so the order of the primaries does not matter. The
    // default gamut at 1000 cd/m² gives about 263 for red, 678 for green and 59 for blue, which
    // add up to 1000.
    m_rgbLuminance[1] = chromaticityDet(r, white, b) * g.y() * m_luminance / h;
    m_rgbLuminance[2] = chromaticityDet(r, g, white) * b.y() * m_luminance / h;
    return m_rgbLuminance;
}

Gravisk::Matrix3 GraviskGamut::getXyzMatrix3() const
{
    if (m_xyzMatrix)
        return *m_xyzMatrix;
    // Refers to a member that the next cacheRgbLuminance call overwrites, so it must not be held
    // beyond this use.
    std::array<double, 3> const& luminances = cacheRgbLuminance();
    QPointF const* const primaries[3] = {&m_primaries.red, &m_primaries.green, &m_primaries.blue};
    Gravisk::Matrix3 matrix;
    for (int i = 0; i < 3; ++i) {
        // A primary without luminance contributes nothing, also where its y is 0.
        ColourApi::XYZ xyz;
        if (luminances[i] != 0.0)
            xyz = ColourApi::Lxy(luminances[i], primaries[i]->x(), primaries[i]->y()).toXYZ();
        matrix(i, 0) = xyz.X;
        matrix(i, 1) = xyz.Y;
        matrix(i, 2) = xyz.Z;
    }
    m_xyzMatrix = matrix;
    return matrix;
}

GraviskGamut GraviskGamut::fromByteArray(QByteArray const& bytes)
{
    GraviskGamut gamut;
    // 1 + 4 points * 4 bytes + 4 = 21; bytes after the record are ignored.
    if (bytes.size() < recordSize)
        return gamut;
    uchar const* const data = reinterpret_cast<uchar const*>(bytes.constData());
    gamut.m_primaries.red = readPoint(data + 1);
    gamut.m_primaries.green = readPoint(data + 5);
    gamut.m_primaries.blue = readPoint(data + 9);
    gamut.m_whiteTarget = readPoint(data + 13);
    // A raw 256000 reads as 1000 cd/m². The members are set directly because this new gamut has no
    // cached values yet.
    gamut.m_luminance = qFromBigEndian<quint32>(data + 17) / 256.0;
    return gamut;
}

void GraviskGamut::load(InStream& in)
{
    in >> m_primaries.red >> m_primaries.green >> m_primaries.blue >> m_whiteTarget >> m_luminance;
    // The stream writes past the setters, so values cached for the previous gamut must be dropped
    // here.
    clearCachedValues();
}

void GraviskGamut::save(OutStream& out) const
{
    // The order must match load, which reads the fields by position.
    out << m_primaries.red << m_primaries.green << m_primaries.blue << m_whiteTarget << m_luminance;
}

bool operator==(GraviskGamut const& a, GraviskGamut const& b)
{
    return a.primaries() == b.primaries() && Gravisk::fuzzyEqual(a.whiteTarget(), b.whiteTarget())
        && a.luminance() == b.luminance();
}

bool operator!=(GraviskGamut const& a, GraviskGamut const& b)
{
    return !(a == b);
}

bool operator<(GraviskGamut const& a, GraviskGamut const& b)
{
    QPointF const* const pointsA[4] = {&a.redTarget(), &a.greenTarget(), &a.blueTarget(), &a.whiteTarget()};
    QPointF const* const pointsB[4] = {&b.redTarget(), &b.greenTarget(), &b.blueTarget(), &b.whiteTarget()};
    for (int i = 0; i < 4; ++i) {
        // Fuzzy-equal points count as ties and pass the decision on. With equal reds, a green x of
        // 0.170 sorts before 0.265, whatever the blues, whites and luminances are.
        if (!Gravisk::fuzzyEqual(*pointsA[i], *pointsB[i]))
            return pointLess(*pointsA[i], *pointsB[i]);
    }
    return a.luminance() < b.luminance();
}
