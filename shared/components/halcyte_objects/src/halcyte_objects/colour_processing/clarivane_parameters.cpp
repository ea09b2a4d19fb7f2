/*
 * Streams and compares the spectral settings and registers a factory for them under their class
 * tag. A new field has to be added to load, save and the tuple that equality compares.
 */
#include "clarivane_parameters.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <tuple>

namespace {

void* createClarivaneParameters()
{
    return new ClarivaneParameters;
}

TagFactoryRegistrar const s_clarivaneParametersFactory(ClarivaneParameters::_getClassTag(), &createClarivaneParameters,
                                                       &typeid(ClarivaneParameters));

// The tuple holds references into p, so it copies no field and must not outlive p.
auto fields(ClarivaneParameters const& p)
{
    return std::tie(p.enabled, p.spectralPreference, p.spectralBoost, p.spectralBalanceEnabled, p.redSpectralBalance,
                    p.greenSpectralBalance, p.blueSpectralBalance);
}

} // namespace

void ClarivaneParameters::load(InStream& in)
{
    in >> enabled >> spectralPreference >> spectralBoost >> spectralBalanceEnabled >> redSpectralBalance
        >> greenSpectralBalance >> blueSpectralBalance;
}

void ClarivaneParameters::save(OutStream& out) const
{
    // The order here must match load, or the values land in the wrong fields.
    out << enabled << spectralPreference << spectralBoost << spectralBalanceEnabled << redSpectralBalance
        << greenSpectralBalance << blueSpectralBalance;
}

bool operator==(ClarivaneParameters const& a, ClarivaneParameters const& b)
{
    // A NaN in a compared double makes the settings unequal even to themselves.
    return fields(a) == fields(b);
}

bool operator!=(ClarivaneParameters const& a, ClarivaneParameters const& b)
{
    return !(a == b);
}
