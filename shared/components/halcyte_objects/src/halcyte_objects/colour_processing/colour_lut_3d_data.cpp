#include "colour_lut_3d_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_colourLut3dDataFactory(ColourLut3dData::_getClassTag(), &createAs<Archive::ObjectBase,
                                                   ColourLut3dData>,
                                                   &typeid(Archive::ObjectBase));

using Colour = ColourCorrector::Colour;

// w0·c0 + w1·c1 + w2·c2 + w3·c3, channel by channel.
void mix(Colour& out, float w0, Colour const& c0, float w1, Colour const& c1, float w2, Colour const& c2, float w3,
         Colour const& c3)
{
    out.red = w0 * c0.red + w1 * c1.red + w2 * c2.red + w3 * c3.red;
    out.green = w0 * c0.green + w1 * c1.green + w2 * c2.green + w3 * c3.green;
    out.blue = w0 * c0.blue + w1 * c1.blue + w2 * c2.blue + w3 * c3.blue;
}

} // namespace

void ColourLut3dData::load(InStream& in)
{
    ColourLutData::load(in);
    m_planes.clear();
    in.readStartTag(_TAG_vector);
    quint32 planeCount = 0;
    in >> planeCount;
    for (quint32 p = 0; p < planeCount; ++p) {
        Plane plane;
        in.readStartTag(_TAG_vector);
        quint32 rowCount = 0;
        in >> rowCount;
        for (quint32 r = 0; r < rowCount; ++r) {
            Row row;
            in.readStartTag(_TAG_vector);
            quint32 entryCount = 0;
            in >> entryCount;
            for (quint32 e = 0; e < entryCount; ++e) {
                Colour entry;
                in >> entry.red >> entry.green >> entry.blue;
                row.push_back(entry);
            }
            in.readEndTag(_TAG_vector);
            plane.push_back(std::move(row));
        }
        in.readEndTag(_TAG_vector);
        m_planes.push_back(std::move(plane));
    }
    in.readEndTag(_TAG_vector);
    rebuildCube();
}

void ColourLut3dData::save(OutStream& out) const
{
    ColourLutData::save(out);
    out.writeStartTag(_TAG_vector, true);
    out << quint32(m_planes.size());
    for (Plane const& plane : m_planes) {
        out.writeStartTag(_TAG_vector, true);
        out << quint32(plane.size());
        for (Row const& row : plane) {
            out.writeStartTag(_TAG_vector, true);
            out << quint32(row.size());
            for (Colour const& entry : row)
                out << entry.red << entry.green << entry.blue;
            out.writeEndTag(_TAG_vector);
        }
        out.writeEndTag(_TAG_vector);
    }
    out.writeEndTag(_TAG_vector);
}

ColourLut3dData* ColourLut3dData::clone() const
{
    return new ColourLut3dData(*this);
}

int ColourLut3dData::size() const
{
    return int(m_planes.size());
}

void ColourLut3dData::setPlanes(Planes planes)
{
    m_planes = std::move(planes);
    rebuildCube();
}

void ColourLut3dData::rebuildCube()
{
    m_cube.clear();
    std::size_t const n = m_planes.size();
    for (Plane const& plane : m_planes) {
        if (plane.size() != n)
            return;
        for (Row const& row : plane) {
            if (row.size() != n)
                return;
        }
    }
    m_cube.reserve(n * n * n);
    for (Plane const& plane : m_planes) {
        for (Row const& row : plane)
            m_cube.insert(m_cube.end(), row.begin(), row.end());
    }
}

void ColourLut3dData::apply(Colour const& in, Colour& out) const
{
    if (m_cube.empty() || !canInterpolate()) {
        out = in;
        return;
    }
    std::size_t const n = m_planes.size();
    IndexAndFraction const r = indexAndFraction(in.red, domainMinimum[0], domainMaximum[0], unsigned(n));
    IndexAndFraction const g = indexAndFraction(in.green, domainMinimum[1], domainMaximum[1], unsigned(n));
    IndexAndFraction const b = indexAndFraction(in.blue, domainMinimum[2], domainMaximum[2], unsigned(n));
    Colour const* const base = m_cube.data() + (r.index * n + g.index) * n + b.index;
    // The corner (a, b, c) steps a planes, b rows and c entries from the base.
    auto at = [base, n](int da, int db, int dc) -> Colour const& { return base[(da * n + db) * n + dc]; };
    float const fr = r.fraction;
    float const fg = g.fraction;
    float const fb = b.fraction;
    if (fg >= fb && fb >= fr)
        mix(out, 1 - fg, at(0, 0, 0), fg - fb, at(0, 1, 0), fb - fr, at(0, 1, 1), fr, at(1, 1, 1));
    else if (fb > fr && fr > fg)
        mix(out, 1 - fb, at(0, 0, 0), fb - fr, at(0, 0, 1), fr - fg, at(1, 0, 1), fg, at(1, 1, 1));
    else if (fb > fg && fg >= fr)
        mix(out, 1 - fb, at(0, 0, 0), fb - fg, at(0, 0, 1), fg - fr, at(0, 1, 1), fr, at(1, 1, 1));
    else if (fr >= fg && fg > fb)
        mix(out, 1 - fr, at(0, 0, 0), fr - fg, at(1, 0, 0), fg - fb, at(1, 1, 0), fb, at(1, 1, 1));
    else if (fg > fr && fr >= fb)
        mix(out, 1 - fg, at(0, 0, 0), fg - fr, at(0, 1, 0), fr - fb, at(1, 1, 0), fb, at(1, 1, 1));
    else if (fr >= fb && fb >= fg)
        mix(out, 1 - fr, at(0, 0, 0), fr - fb, at(1, 0, 0), fb - fg, at(1, 0, 1), fg, at(1, 1, 1));
}
