/*
 * Streams sampled emitter spectra, with the same field order in both directions, and tells filled
 * spectra from empty ones by the first curve.
 */
#include "clarivane_spectra.h"

#include "valarray_stream.h"

#include <gorvik_core/io/stream_containers.h>

namespace Clarivane {

bool Spectra::isValid() const
{
    return spectra[0].size() > 0;
}

} // namespace Clarivane

OutStream& operator<<(OutStream& out, Clarivane::Spectra const& spectra)
{
    return out << spectra.firstWavelength << spectra.wavelengthStep << spectra.spectra;
}

InStream& operator>>(InStream& in, Clarivane::Spectra& spectra)
{
    return in >> spectra.firstWavelength >> spectra.wavelengthStep >> spectra.spectra;
}
