#include "colour_lut_colour_corrector.h"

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
    out.red = in.red * keep + out.red * m_strength;
    out.green = in.green * keep + out.green * m_strength;
    out.blue = in.blue * keep + out.blue * m_strength;
}

void ColourLutColourCorrector::applyRun(Colour const* in, Colour* out, std::size_t count) const
{
    if (!m_data) {
        std::copy(in, in + count, out);
        return;
    }
    m_data->applyRun(in, out, count);
    float const keep = 1.0f - m_strength;
    for (std::size_t i = 0; i < count; ++i) {
        out[i].red = in[i].red * keep + out[i].red * m_strength;
        out[i].green = in[i].green * keep + out[i].green * m_strength;
        out[i].blue = in[i].blue * keep + out[i].blue * m_strength;
    }
}
