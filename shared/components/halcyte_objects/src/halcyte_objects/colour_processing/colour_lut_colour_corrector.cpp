#include "colour_lut_colour_corrector.h"

#include "colour_lut_3d_avx2_p.h"
#include "colour_lut_3d_vector_paths_p.h"
#include "colour_lut_not_a_number_p.h"

#include <algorithm>

ColourLutColourCorrector::ColourLutColourCorrector(Archive::ConstObjectPtr<ColourLutData> data, float strength)
    : m_data(std::move(data))
    , m_strength(strength)
{
}

ColourLutColourCorrector::~ColourLutColourCorrector() = default;

void ColourLutColourCorrector::apply(Colour const& in, Colour& out) const
{
    if (!m_data) {
        out = in;
        return;
    }
    m_data->apply(in, out);
    float const keep = 1.0f - m_strength;
    // A colour's own NaN and one the table gives become the tables' one.
    out.red = ColourLutNotANumber::single(in.red * keep + out.red * m_strength);
    out.green = ColourLutNotANumber::single(in.green * keep + out.green * m_strength);
    out.blue = ColourLutNotANumber::single(in.blue * keep + out.blue * m_strength);
}

void ColourLutColourCorrector::applyRun(Colour const* in, Colour* out, std::size_t count) const
{
    if (!m_data) {
        std::copy(in, in + count, out);
        return;
    }
    float const keep = 1.0f - m_strength;
    // The table a piece at a time, each mixed while it is still in the
    // first-level cache; the same weights on every channel, so the mix runs
    // over the floats of the piece in one flat loop, vectorised.
    static_assert(sizeof(Colour) == 3 * sizeof(float), "packed colours");
    constexpr std::size_t piece = 1024;
    bool const wide = ColourLut3dVectorPaths::avx2();
    for (std::size_t start = 0; start < count; start += piece) {
        std::size_t const length = std::min(piece, count - start);
        m_data->applyRun(in + start, out + start, length);
        float const* const source = &in[start].red;
        float* const target = &out[start].red;
        if (wide) {
            ColourLut3dAvx2::mixFloats(source, target, 3 * length, keep, m_strength);
            continue;
        }
        for (std::size_t i = 0; i < 3 * length; ++i)
            target[i] = ColourLutNotANumber::single(source[i] * keep + target[i] * m_strength);
    }
}
