/*
 * Keeps, streams and compares four point lists and registers their factory. The accessors check
 * the curve number before indexing; load and save walk the array in the same order, each list
 * between vector tags behind its own count.
 */
#include "colour_curves.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createColourCurves()
{
    return new ColourCurves;
}

TagFactoryRegistrar const s_colourCurvesFactory(ColourCurves::_getClassTag(), &createColourCurves,
                                                &typeid(ColourCurves));

// A cast can give the enum values such as -1 or 4, so both bounds are tested.
bool isCurve(ColourCurves::Curve curve)
{
    return int(curve) >= 0 && int(curve) < ColourCurves::CurveCount;
}

} // namespace

ColourCurves::ColourCurves()
{
    resetToDefaults();
}

void ColourCurves::resetToDefaults()
{
    enabled = false;
    for (Points& points : m_curves)
        points = {{0.0, 0.0}, {1.0, 1.0}};
}

ColourCurves::Points const& ColourCurves::getControlPoints(Curve curve) const
{
    // Static, so that the returned reference stays valid after the call.
    static Points const none;
    return isCurve(curve) ? m_curves[curve] : none;
}

void ColourCurves::setControlPoints(Curve curve, Points const& points)
{
    // A caller may pass back the very list that getControlPoints returned for this curve; then
    // there is nothing to copy.
    if (isCurve(curve) && &points != &m_curves[curve])
        m_curves[curve] = points;
}

void ColourCurves::load(InStream& in)
{
    in >> enabled;
    for (Points& points : m_curves) {
        // The points read are appended, so without this the two default points would stay in front
        // of them.
        points.clear();
        in.readStartTag(_TAG_vector);
        quint32 count = 0;
        in >> count;
        for (quint32 i = 0; i < count; ++i) {
            CurveControlPoint point;
            in >> point.x >> point.y;
            points.push_back(point);
        }
        in.readEndTag(_TAG_vector);
    }
}

void ColourCurves::save(OutStream& out) const
{
    out << enabled;
    for (Points const& points : m_curves) {
        out.writeStartTag(_TAG_vector, true);
        out << quint32(points.size());
        for (CurveControlPoint const& point : points)
            out << point.x << point.y;
        out.writeEndTag(_TAG_vector);
    }
}

bool operator==(ColourCurves const& a, ColourCurves const& b)
{
    return a.enabled == b.enabled && a.m_curves == b.m_curves;
}

bool operator!=(ColourCurves const& a, ColourCurves const& b)
{
    return !(a == b);
}
