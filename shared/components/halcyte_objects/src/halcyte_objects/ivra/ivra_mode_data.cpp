/*
 * Streams the project's adjustment settings, reading older formats by version and writing the full
 * current layout.
 */
#include "ivra_mode_data.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// The format versions from which each field is stored.
constexpr quint16 correctionsVersion = 100;
constexpr quint16 hideAdjustmentsVersion = 123;
constexpr quint16 fineControlsVersion = 141;
constexpr quint16 modesVersion = 167;

TagFactoryRegistrar const s_ivraModeDataFactory(IvraModeData::_getClassTag(), &createIvraModeData,
                                                &typeid(Archive::ObjectBase));

} // namespace

void IvraModeData::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    // Each field is set to its default before reading, so reloading a used object keeps nothing
    // from its former state. A version 150 stream, for example, supplies the four flags and leaves
    // modes at all seams.
    IvraModeData const defaults;
    quint16 const version = in.version();
    seamCorrection = defaults.seamCorrection;
    moduleCms = defaults.moduleCms;
    hideAdjustments = defaults.hideAdjustments;
    fineControls = defaults.fineControls;
    modes = defaults.modes;
    if (version >= correctionsVersion)
        in >> seamCorrection >> moduleCms;
    if (version >= hideAdjustmentsVersion)
        in >> hideAdjustments;
    if (version >= fineControlsVersion)
        in >> fineControls;
    if (version >= modesVersion) {
        // The stream holds 16 bits while the member has 32, so the value goes through a local of
        // the stored width.
        qint16 stored = 0;
        in >> stored;
        modes = stored;
    }
}

void IvraModeData::save(OutStream& out) const
{
    // The cast keeps the stored width that load expects; mode bits above the lower 16 would be
    // lost.
    out << seamCorrection << moduleCms << hideAdjustments << fineControls << qint16(modes);
}

IvraModeData* IvraModeData::clone() const
{
    return new IvraModeData(*this);
}

void* createIvraModeData()
{
    return static_cast<Archive::ObjectBase*>(new IvraModeData);
}
