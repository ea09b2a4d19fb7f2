/*
 * Streams the global and per-group levels in one fixed order and looks up the levels of a group,
 * falling back to the global ones. The registrar enters the factory under the class tag during
 * static initialisation.
 */
#include "spectral_preview_output.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_spectralPreviewOutputFactory(SpectralPreviewOutput::_getClassTag(),
                                                         &createSpectralPreviewOutput,
                                                         &typeid(Archive::ObjectBase));

} // namespace

void SpectralPreviewOutput::load(InStream& in)
{
    in >> output;
    StreamDetail::readMap(in, groupOutputs, [](InStream& s, LedEmitterArray& levels) { s >> levels; });
}

void SpectralPreviewOutput::save(OutStream& out) const
{
    out << output;
    StreamDetail::writeMap(out, groupOutputs, [](OutStream& s, LedEmitterArray const& levels) { s << levels; });
}

unsigned int SpectralPreviewOutput::getInstanceTag() const
{
    return _getClassTag();
}

SpectralPreviewOutput* SpectralPreviewOutput::clone() const
{
    return new SpectralPreviewOutput(*this);
}

// Returns a reference into this object, so it is valid only while the object and the map entry
// last. With entries for groups 4 and 7, asking for 5 yields the global levels.
LedEmitterArray const& SpectralPreviewOutput::outputOf(Archive::ObjectId group) const
{
    auto const found = groupOutputs.find(group);
    return found == groupOutputs.end() ? output : found->second;
}

void* createSpectralPreviewOutput()
{
    return createAs<Archive::ObjectBase, SpectralPreviewOutput>();
}
