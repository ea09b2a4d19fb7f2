#include "rgbf_panel_params.h"

#include <gorvik_core/io/stream_containers.h>

OutStream& operator<<(OutStream& out, Clarivane::RgbfPanelParams const& params)
{
    out << static_cast<Clarivane::Spectra const&>(params);
    return out << params.groupA << params.groupB << params.emitterGroup;
}

InStream& operator>>(InStream& in, Clarivane::RgbfPanelParams& params)
{
    in >> static_cast<Clarivane::Spectra&>(params);
    return in >> params.groupA >> params.groupB >> params.emitterGroup;
}
