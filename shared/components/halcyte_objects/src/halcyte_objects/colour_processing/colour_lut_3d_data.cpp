#include "colour_lut_3d_data.h"

#include "colour_lut_3d_avx2_p.h"
#include "colour_lut_3d_avx512_p.h"
#include "colour_lut_3d_vector_paths_p.h"
#include "colour_lut_not_a_number_p.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

TagFactoryRegistrar const s_colourLut3dDataFactory(ColourLut3dData::_getClassTag(), &createAs<Archive::ObjectBase,
                                                   ColourLut3dData>,
                                                   &typeid(Archive::ObjectBase));

using Colour = ColourCorrector::Colour;

// w0·c0 + w1·c1 + w2·c2 + w3·c3, channel by channel.
void mix(Colour& out, float w0, Colour const& c0, float w1, Colour const& c1, float w2, Colour const& c2, float w3,
         Colour const& c3)
{
    out.red = ColourLutNotANumber::single(w0 * c0.red + w1 * c1.red + w2 * c2.red + w3 * c3.red);
    out.green = ColourLutNotANumber::single(w0 * c0.green + w1 * c1.green + w2 * c2.green + w3 * c3.green);
    out.blue = ColourLutNotANumber::single(w0 * c0.blue + w1 * c1.blue + w2 * c2.blue + w3 * c3.blue);
}

#if defined(__SSE2__)
// The tetrahedron of a point in its grid cell: the axes (0 red, 1 green,
// 2 blue) in the order the path from the base corner to the opposite corner
// takes them.
struct Tetrahedron {
    bool valid = false;
    std::uint8_t axis[3] = {0, 0, 0};
};

// By the six comparisons of the fractions: bit 0 r >= g, 1 g >= b, 2 b >= r,
// 3 g >= r, 4 b >= g, 5 r >= b. The choice follows the scalar chain of
// conditions, first match first, ties included.
std::array<Tetrahedron, 64> const& tetrahedronTable()
{
    static std::array<Tetrahedron, 64> const table = [] {
        std::array<Tetrahedron, 64> result{};
        for (unsigned key = 0; key < 64; ++key) {
            bool const rGeG = key & 1u, gGeB = key & 2u, bGeR = key & 4u;
            bool const gGeR = key & 8u, bGeG = key & 16u, rGeB = key & 32u;
            auto set = [&result, key](std::uint8_t a, std::uint8_t b, std::uint8_t c) {
                result[key].valid = true;
                result[key].axis[0] = a;
                result[key].axis[1] = b;
                result[key].axis[2] = c;
            };
            if (gGeB && bGeR)
                set(1, 2, 0);
            else if (!rGeB && !gGeR)
                set(2, 0, 1);
            else if (!gGeB && gGeR)
                set(2, 1, 0);
            else if (rGeG && !bGeG)
                set(0, 1, 2);
            else if (!rGeG && rGeB)
                set(1, 0, 2);
            else if (rGeB && bGeG)
                set(0, 2, 1);
        }
        return result;
    }();
    return table;
}
#endif

} // namespace

void ColourLut3dData::load(InStream& in)
{
    ColourLutData::load(in);
    Planes planes;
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
        planes.push_back(std::move(plane));
    }
    in.readEndTag(_TAG_vector);
    setPlanes(std::move(planes));
}

void ColourLut3dData::save(OutStream& out) const
{
    ColourLutData::save(out);
    PlanesView const all = planes();
    out.writeStartTag(_TAG_vector, true);
    out << quint32(all.size());
    for (PlanesView::PlaneView const plane : all) {
        out.writeStartTag(_TAG_vector, true);
        out << quint32(plane.size());
        for (PlanesView::RowView const row : plane) {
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
    return int(m_cube.empty() ? m_planes.size() : m_cube.size());
}

ColourLut3dData::PlanesView ColourLut3dData::planes() const
{
    return m_cube.empty() ? PlanesView(m_planes) : PlanesView(m_cube.data(), m_cube.size());
}

void ColourLut3dData::setPlanes(Planes planes)
{
    std::size_t const n = planes.size();
    bool full = n > 0;
    for (Plane const& plane : planes) {
        full = full && plane.size() == n;
        for (Row const& row : plane)
            full = full && row.size() == n;
    }
    if (!full) {
        m_cube = ColourLutCube();
        m_planes = std::move(planes);
        return;
    }
    ColourLutCube cube(n);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t g = 0; g < n; ++g)
            std::copy(planes[r][g].begin(), planes[r][g].end(), cube.row(r, g));
    }
    setCube(std::move(cube));
}

void ColourLut3dData::setCube(ColourLutCube cube)
{
    m_planes.clear();
    m_cube = std::move(cube);
}

void ColourLut3dData::apply(Colour const& in, Colour& out) const
{
#if defined(__SSE2__)
    applySse(in, out);
#else
    applyScalar(in, out);
#endif
}

void ColourLut3dData::applyScalar(Colour const& in, Colour& out) const
{
    if (m_cube.empty() || !canInterpolate()) {
        out = in;
        return;
    }
    std::size_t const n = m_cube.size();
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

#if defined(__SSE2__)
namespace {

// Whether a division by value gives the bits of a multiplication by its
// reciprocal: value is a power of two whose reciprocal is a normal float.
bool divisionIsScaling(float value)
{
    int exponent = 0;
    return std::frexp(value, &exponent) == 0.5f && exponent - 1 >= -126 && exponent - 1 <= 126;
}

// The grid of a table that can be interpolated; with shortcuts, the
// multiplications that give the bits of the divisions are chosen where they
// apply (worth deciding once per run, not per colour).
ColourLut3dGrid gridOf(float const* cube, std::size_t n, std::array<float, 3> const& minimum,
                       std::array<float, 3> const& maximum, bool shortcuts)
{
    ColourLut3dGrid grid;
    grid.cube = cube;
    grid.n = n;
    bool rangesArePowers = true;
    for (int c = 0; c < 3; ++c) {
        grid.minimum[c] = minimum[c];
        grid.maximum[c] = maximum[c];
        grid.range[c] = maximum[c] - minimum[c];
        rangesArePowers = rangesArePowers && divisionIsScaling(grid.range[c]);
        grid.reciprocalRange[c] = 1.0f / grid.range[c];
    }
    grid.scale = float(n - 1);
    grid.step = 1.0f / float(n - 1);
    grid.multiplyByReciprocalRange = shortcuts && rangesArePowers;
    grid.multiplyByScale = shortcuts && divisionIsScaling(grid.step) && 1.0f / grid.step == grid.scale;
    return grid;
}

// What the pixels of a run share in registers, and the steps from a corner
// of a cell to its neighbours.
struct SseGrid {
    __m128 minimum;
    __m128 maximum;
    // The range, or its reciprocal where the grid multiplies by it.
    __m128 range;
    __m128 scale;
    __m128 step;
    __m128i last;
    float const* cube = nullptr;
    std::size_t n = 0;
    // Floats from one grid point to the next along red, green and blue.
    std::size_t stride[3] = {0, 0, 0};
    std::size_t opposite = 0;
    bool multiplyByReciprocalRange = false;
    bool multiplyByScale = false;
};

SseGrid sseGrid(ColourLut3dGrid const& grid)
{
    SseGrid sse;
    sse.minimum = _mm_setr_ps(grid.minimum[0], grid.minimum[1], grid.minimum[2], 0.0f);
    sse.maximum = _mm_setr_ps(grid.maximum[0], grid.maximum[1], grid.maximum[2], 1.0f);
    sse.multiplyByReciprocalRange = grid.multiplyByReciprocalRange;
    sse.range = grid.multiplyByReciprocalRange
                    ? _mm_setr_ps(grid.reciprocalRange[0], grid.reciprocalRange[1], grid.reciprocalRange[2], 1.0f)
                    : _mm_setr_ps(grid.range[0], grid.range[1], grid.range[2], 1.0f);
    sse.multiplyByScale = grid.multiplyByScale;
    sse.scale = _mm_set1_ps(grid.scale);
    sse.step = _mm_set1_ps(grid.step);
    std::size_t const n = grid.n;
    sse.last = _mm_set1_epi32(int(n - 2));
    sse.cube = grid.cube;
    sse.n = n;
    sse.stride[0] = 3 * n * n;
    sse.stride[1] = 3 * n;
    sse.stride[2] = 3;
    sse.opposite = sse.stride[0] + sse.stride[1] + sse.stride[2];
    return sse;
}

// The same arithmetic as applyScalar, operation for operation, with the
// three channels in the lanes of one register, and the tetrahedron picked
// from a table instead of a chain of unpredictable branches.
inline void interpolateSse(SseGrid const& grid, Colour const& in, Colour& out)
{
    __m128 const value = _mm_setr_ps(in.red, in.green, in.blue, 0.0f);
    // !(value >= minimum) ? minimum : (value > maximum ? maximum : value)
    __m128 const above = _mm_cmpgt_ps(value, grid.maximum);
    __m128 const upper = _mm_or_ps(_mm_and_ps(above, grid.maximum), _mm_andnot_ps(above, value));
    __m128 const inside = _mm_cmpge_ps(value, grid.minimum);
    __m128 const clamped = _mm_or_ps(_mm_and_ps(inside, upper), _mm_andnot_ps(inside, grid.minimum));
    __m128 const offset = _mm_sub_ps(clamped, grid.minimum);
    __m128 const u =
        grid.multiplyByReciprocalRange ? _mm_mul_ps(offset, grid.range) : _mm_div_ps(offset, grid.range);
    // u is within 0 to 1, so the truncation fits a signed lane.
    __m128i index = _mm_cvttps_epi32(_mm_mul_ps(u, grid.scale));
    __m128i const beyond = _mm_cmpgt_epi32(index, grid.last);
    index = _mm_or_si128(_mm_and_si128(beyond, grid.last), _mm_andnot_si128(beyond, index));
    __m128 const below = _mm_sub_ps(u, _mm_mul_ps(_mm_cvtepi32_ps(index), grid.step));
    __m128 const fraction =
        grid.multiplyByScale ? _mm_mul_ps(below, grid.scale) : _mm_div_ps(below, grid.step);

    // Each channel against the next one round: (r, g, b) with (g, b, r).
    __m128 const rotated = _mm_shuffle_ps(fraction, fraction, _MM_SHUFFLE(3, 0, 2, 1));
    unsigned const key = unsigned(_mm_movemask_ps(_mm_cmpge_ps(fraction, rotated)) & 7)
                         | unsigned(_mm_movemask_ps(_mm_cmpge_ps(rotated, fraction)) & 7) << 3;
    Tetrahedron const& tetrahedron = tetrahedronTable()[key];
    if (!tetrahedron.valid)
        return;

    alignas(16) float f[4];
    alignas(16) std::int32_t i[4];
    _mm_store_ps(f, fraction);
    _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
    std::size_t const n = grid.n;
    float const* const base = grid.cube + 3 * ((std::size_t(i[0]) * n + std::size_t(i[1])) * n + std::size_t(i[2]));
    // Colour is three packed floats: a corner loads with the next entry's
    // first float in its fourth lane, and the cube ends in one spare entry.
    static_assert(sizeof(Colour) == 3 * sizeof(float), "packed colours");
    float const* const first = base + grid.stride[tetrahedron.axis[0]];
    float const* const second = first + grid.stride[tetrahedron.axis[1]];
    float const* const opposite = base + grid.opposite;
    float const f0 = f[tetrahedron.axis[0]];
    float const f1 = f[tetrahedron.axis[1]];
    float const f2 = f[tetrahedron.axis[2]];
    __m128 result = _mm_mul_ps(_mm_set1_ps(1 - f0), _mm_loadu_ps(base));
    result = _mm_add_ps(result, _mm_mul_ps(_mm_set1_ps(f0 - f1), _mm_loadu_ps(first)));
    result = _mm_add_ps(result, _mm_mul_ps(_mm_set1_ps(f1 - f2), _mm_loadu_ps(second)));
    result = _mm_add_ps(result, _mm_mul_ps(_mm_set1_ps(f2), _mm_loadu_ps(opposite)));
    alignas(16) float channels[4];
    _mm_store_ps(channels, ColourLutNotANumber::single(result));
    out.red = channels[0];
    out.green = channels[1];
    out.blue = channels[2];
}

} // namespace

bool ColourLut3dData::setAvx2Allowed(bool allowed)
{
    ColourLut3dVectorPaths::allowAvx2(allowed);
    return ColourLut3dVectorPaths::avx2();
}

bool ColourLut3dData::setAvx512Allowed(bool allowed)
{
    ColourLut3dVectorPaths::allowAvx512(allowed);
    return ColourLut3dVectorPaths::avx512();
}

void ColourLut3dData::applySse(Colour const& in, Colour& out) const
{
    if (m_cube.empty() || !canInterpolate()) {
        out = in;
        return;
    }
    interpolateSse(sseGrid(gridOf(&m_cube.data()->red, m_cube.size(), domainMinimum, domainMaximum, false)), in, out);
}

void ColourLut3dData::applyRun(Colour const* in, Colour* out, std::size_t count) const
{
    if (m_cube.empty() || !canInterpolate()) {
        std::copy(in, in + count, out);
        return;
    }
    ColourLut3dGrid const shared = gridOf(&m_cube.data()->red, m_cube.size(), domainMinimum, domainMaximum, true);
    SseGrid const sse = sseGrid(shared);
    bool const wide = ColourLut3dVectorPaths::avx2();
    std::size_t i = 0;
    if (ColourLut3dVectorPaths::avx512())
        i = ColourLut3dAvx512::apply(shared, in, out, count);
    while (i < count) {
        if (wide)
            i += ColourLut3dAvx2::apply(shared, in + i, out + i, count - i);
        // The tail after the last block of eight, or a block the wide path
        // left to be done one colour at a time.
        std::size_t const end = std::min(count, i + 8);
        for (; i < end; ++i)
            interpolateSse(sse, in[i], out[i]);
    }
}
#else
bool ColourLut3dData::setAvx2Allowed(bool allowed)
{
    ColourLut3dVectorPaths::allowAvx2(allowed);
    return false;
}

bool ColourLut3dData::setAvx512Allowed(bool allowed)
{
    ColourLut3dVectorPaths::allowAvx512(allowed);
    return false;
}

void ColourLut3dData::applyRun(Colour const* in, Colour* out, std::size_t count) const
{
    for (std::size_t i = 0; i < count; ++i)
        applyScalar(in[i], out[i]);
}
#endif
