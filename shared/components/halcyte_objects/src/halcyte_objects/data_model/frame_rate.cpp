/*
 * Streams a frame rate as its two plain fields and formats the true rate as text.
 */
#include "frame_rate.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QString>

namespace {

// Under the name the item models' role values are known by.
[[maybe_unused]] int const s_metaTypeId = qRegisterMetaType<FrameRate>("FrameRate");

} // namespace

InStream& operator>>(InStream& in, FrameRate& value)
{
    return in >> value.rate >> value.fractional;
}

OutStream& operator<<(OutStream& out, FrameRate const& value)
{
    return out << value.rate << value.fractional;
}

QString FrameRate::toString() const
{
    double const hz = fractional ? rate * 1000.0 / 1001.0 : rate;
    // The 'g' format drops trailing zeros: fractional 120 is 119.88011..., rounded to 119.880 and
    // shown as "119.88Hz".
    return QString::number(hz, 'g', hz >= 100.0 ? 6 : 5) + QStringLiteral("Hz");
}
