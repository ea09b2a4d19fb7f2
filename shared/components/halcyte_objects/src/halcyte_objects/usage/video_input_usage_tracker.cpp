/*
 * Pairs object ids with video input keys in two maps that mirror each other, one for each
 * direction of lookup. Loading and addVideoInput both go through addPair, the one place that
 * inserts, so the maps stay the same size and hold the same pairs. The first pair to claim an id
 * or a key keeps it.
 */
#include "video_input_usage_tracker.h"

#include <halcyte_objects/video/video_input_state.h>

#include <archive/archive_types.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_videoInputUsageTrackerFactory(VideoInputUsageTracker::_getClassTag(),
                                                          &createAs<Archive::ObjectBase, VideoInputUsageTracker>,
                                                          &typeid(Archive::ObjectBase));

} // namespace

void VideoInputUsageTracker::load(InStream& in)
{
    quint32 count = 0;
    in >> count;
    // Pairs are taken one by one, so a damaged count fails on the missing data.
    for (quint32 i = 0; i < count; ++i) {
        quint32 objectId = 0;
        VideoInputKey key;
        in >> objectId >> key;
        addPair(objectId, key);
    }
}

void VideoInputUsageTracker::save(OutStream& out) const
{
    // One map is enough on the stream, since loading rebuilds the other from the same pairs.
    out << quint32(m_keysById.size());
    for (auto const& [objectId, key] : m_keysById)
        out << objectId << key;
}

unsigned int VideoInputUsageTracker::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* VideoInputUsageTracker::clone() const
{
    return new VideoInputUsageTracker(*this);
}

void VideoInputUsageTracker::addVideoInput(VideoInputState const& state)
{
    addPair(state.getObjectId(), state.key);
}

void VideoInputUsageTracker::addPair(quint32 objectId, VideoInputKey const& key)
{
    // Both sides are tested before either insert. With id 3 paired to key A, adding 3 with B or 4
    // with A changes neither map; testing one side alone would leave an entry in one map without
    // its mirror.
    if (m_keysById.count(objectId) != 0 || m_idsByKey.count(key) != 0)
        return;
    m_keysById.emplace(objectId, key);
    m_idsByKey.emplace(key, objectId);
}

VideoInputKey VideoInputUsageTracker::getVideoInputKeyForId(unsigned int objectId) const
{
    auto const it = m_keysById.find(objectId);
    return it == m_keysById.end() ? noInput : it->second;
}

quint32 VideoInputUsageTracker::getVideoInputIdForKey(VideoInputKey const& key) const
{
    auto const it = m_idsByKey.find(key);
    return it == m_idsByKey.end() ? Archive::NoId : it->second;
}
