#include "colour_lut_colour_corrector.h"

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
