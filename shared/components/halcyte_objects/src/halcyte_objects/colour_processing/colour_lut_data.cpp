/*
 * Reads and writes the fields both table forms share, and answers as a table with no points:
 * colours pass through and a clone is null. The source, the grid lookup and the interpolation
 * check all go through the virtual size(), so a derived table changes their answers by overriding
 * it.
 */
#include "colour_lut_data.h"

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <cmath>

namespace {

// The last format version that wrote floats in single precision.
constexpr quint16 lastSinglePrecisionVersion = 403;

TagFactoryRegistrar const s_colourLutDataFactory(ColourLutData::_getClassTag(), &createAs<Archive::ObjectBase,
                                                 ColourLutData>,
                                                 &typeid(Archive::ObjectBase));

} // namespace

ColourLutData::ColourLutData() = default;

void ColourLutData::useStoredFloatWidth(InStream& in)
{
    if (in.version() > lastSinglePrecisionVersion)
        return;
    if (auto* const binary = dynamic_cast<BinaryInStream*>(&in))
        binary->setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void ColourLutData::load(InStream& in)
{
    in >> fileName >> title;
    // Must come before the first domain value is read; the width is not set back afterwards.
    useStoredFloatWidth(in);
    for (float& value : domainMinimum)
        in >> value;
    for (float& value : domainMaximum)
        in >> value;
}

void ColourLutData::save(OutStream& out) const
{
    out << fileName << title;
    for (float value : domainMinimum)
        out << value;
    for (float value : domainMaximum)
        out << value;
}

ColourLutData* ColourLutData::clone() const
{
    return nullptr;
}

int ColourLutData::size() const
{
    return 0;
}

void ColourLutData::apply(Colour const& in, Colour& out) const
{
    out = in;
}

ColourLutData::Source ColourLutData::source() const
{
    if (size() == 0)
        return NoTable;
    return fileName.isEmpty() ? Network : File;
}

ColourLutData::IndexAndFraction ColourLutData::getIndexAndFraction(float value, float minimum, float maximum) const
{
    // With 5 points on 0 to 1, the value 0.3 gives index 1 and fraction 0.2; the maximum gives
    // index 3 and fraction 1.
    return indexAndFraction(value, minimum, maximum, unsigned(size()));
}

bool ColourLutData::canInterpolate() const
{
    if (size() < 2)
        return false;
    for (int c = 0; c < 3; ++c) {
        float const range = domainMaximum[c] - domainMinimum[c];
        // The negated test also rejects a NaN range. The second catches an overflowing difference,
        // such as -3e38 to 3e38.
        if (!(range > 0.0f) || !std::isfinite(range))
            return false;
    }
    return true;
}
