/*
 * Keeps measured frame rates in a map from input key to rate, with the output rate beside it.
 * setFrameRate fills the map, while frameRate and timingSources only read it; load and save stream
 * the map and then the output rate.
 */
#include "video_timing_state.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_videoTimingStateFactory(VideoTimingState::_getClassTag(),
                                                    &createAs<Archive::ObjectBase, VideoTimingState>, &typeid(Archive::ObjectBase));

} // namespace

void VideoTimingState::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> inputFrameRates >> outputFrameRate;
}

void VideoTimingState::save(OutStream& out) const
{
    out << inputFrameRates << outputFrameRate;
}

VideoTimingState* VideoTimingState::clone() const
{
    return new VideoTimingState(*this);
}

double VideoTimingState::frameRate(VideoInputKey const& key) const
{
    // Uses find because indexing would insert a rate of 0 for an unknown key, and that key would
    // then appear in timingSources.
    auto const found = inputFrameRates.find(key);
    return found == inputFrameRates.end() ? -1.0 : found->second;
}

// Adds the key or overwrites its rate. The key counts as a timing source from then on, whatever
// the rate is.
void VideoTimingState::setFrameRate(VideoInputKey const& key, double rate)
{
    inputFrameRates[key] = rate;
}

std::set<VideoInputKey> VideoTimingState::timingSources() const
{
    std::set<VideoInputKey> keys;
    for (auto const& entry : inputFrameRates)
        keys.insert(entry.first);
    return keys;
}
