/*
 * Keeps the client's display state and derives from it which images are wanted. Page visibility
 * and the per-input histogram flags are combined with two shared conditions: the application is
 * active and no export is pending.
 */
#include "remote_app_state.h"

#include "object_base_block.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_remoteAppStateFactory(RemoteAppState::_getClassTag(), &createRemoteAppState,
                                                  &typeid(Archive::ObjectBase));

} // namespace

void RemoteAppState::load(InStream& in)
{
    // This must run before the first field is read, or the bytes of an old stream's base block
    // would be taken for the flags.
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> pipelinePageShown >> histogramVisibility >> waitingForExport >> applicationActive;
}

void RemoteAppState::save(OutStream& out) const
{
    out << pipelinePageShown << histogramVisibility << waitingForExport << applicationActive;
}

RemoteAppState* RemoteAppState::clone() const
{
    return new RemoteAppState(*this);
}

bool RemoteAppState::isHistogramVisible(VideoInputKey const& input) const
{
    // Using find instead of operator[] keeps the query from inserting an entry for an unknown
    // input.
    auto const it = histogramVisibility.find(input);
    return it != histogramVisibility.end() && it->second;
}

void RemoteAppState::setHistogramVisible(VideoInputKey const& input, bool visible)
{
    histogramVisibility[input] = visible;
}

bool RemoteAppState::wantsThumbnails() const
{
    return pipelinePageShown && applicationActive && !waitingForExport;
}

bool RemoteAppState::wantsHistogram(VideoInputKey const& input) const
{
    return isHistogramVisible(input) && applicationActive && !waitingForExport;
}

void* createRemoteAppState()
{
    // The cast must come before the conversion to void*, because the registrar names
    // Archive::ObjectBase as the type behind the pointer.
    return static_cast<Archive::ObjectBase*>(new RemoteAppState);
}
