#pragma once

#include <gorvik_core/smart_ptr.h>

namespace PresetPartCopy {

// An owned copy of a part of a preset, or an empty pointer when the preset
// holds no such part.
template <typename Part>
smart_ptr<Part> copyOf(Part const* part)
{
    return part ? smart_ptr<Part>(new Part(*part)) : smart_ptr<Part>();
}

} // namespace PresetPartCopy
