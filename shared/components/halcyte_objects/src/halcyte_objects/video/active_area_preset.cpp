/*
 * Reads, writes and compares the active area settings of a preset. Loading follows the stream's
 * version, while saving writes the full current layout, and the two must keep the same field
 * order.
 */
#include "active_area_preset.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

constexpr quint16 scalerEnabledVersion = 254;
constexpr quint16 scalingModeVersion = 444;

void* createActiveAreaPreset()
{
    return new ActiveAreaPreset;
}

TagFactoryRegistrar const s_activeAreaPresetFactory(ActiveAreaPreset::_getClassTag(), &createActiveAreaPreset,
                                                    &typeid(ActiveAreaPreset));

} // namespace

void ActiveAreaPreset::load(InStream& in)
{
    in >> activeArea >> aspectRatioLock;
    // A field the stream is too old for keeps its present value: version 300 brings the scaler
    // flag but leaves scalingMode alone, which is 0 in a new object.
    if (in.version() >= scalerEnabledVersion)
        in >> scalerEnabled;
    if (in.version() >= scalingModeVersion) {
        // Read through an 8-bit local, because extracting into the 32-bit member directly would
        // take more bytes than save wrote.
        quint8 mode = 0;
        in >> mode;
        scalingMode = mode;
    }
}

void ActiveAreaPreset::save(OutStream& out) const
{
    out << activeArea << aspectRatioLock << scalerEnabled << quint8(scalingMode);
}

bool ActiveAreaPreset::operator==(ActiveAreaPreset const& other) const
{
    return activeArea == other.activeArea && aspectRatioLock == other.aspectRatioLock
        && scalingMode == other.scalingMode && scalerEnabled == other.scalerEnabled;
}

bool ActiveAreaPreset::requiresPipelineChange(ActiveAreaPreset const& other) const
{
    return scalerEnabled != other.scalerEnabled || activeArea != other.activeArea || scalingMode != other.scalingMode;
}
