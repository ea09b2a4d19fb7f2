/*
 * Buffers the project's video inputs in a map by key and translates between an input's key and the
 * single bit that marks its edit fields. load() fills the map from the input states, and the
 * lookups then work on the map alone. Pointers handed out by find() and editable() point into the
 * map, so they must not be used after clear().
 */
#include "video_input_entries.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/video/video_input_properties.h>
#include <halcyte_objects/video/video_input_state.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <os/logging.h>

#include <QString>

namespace VideoInputEntriesParts {
// The first input's field modifier; each later input's is the next bit up.
constexpr unsigned int firstModifier = 0x10000;
} // namespace VideoInputEntriesParts

void VideoInputEntries::load()
{
    Archive::TypedObjectIterator<VideoInputState> states(
        Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase));
    int position = 0;
    while (states.next()) {
        VideoInputState const& state = *states;
        // The place is counted before the checks below, so inputs already held still use up
        // theirs. With two held and a third new, the third gets place 2 and modifier 0x40000.
        int const place = position++;
        if (place >= maximumInputs) {
            // A field id has room for sixteen input modifiers; the inputs past them are not editable.
            if (!m_tooManyLogged) {
                m_tooManyLogged = true;
                Logging::_gLog(Logging::UserError,
                               QStringLiteral("The project has more than %1 video inputs; the later ones cannot be "
                                              "edited")
                                   .arg(maximumInputs));
            }
            continue;
        }
        // An input already held keeps its entry, including any edited properties.
        if (m_entries.count(state.key))
            continue;
        Entry entry;
        entry.key = state.key;
        // Place 15 gives 0x80000000, the top bit of 32, so the shift has to be unsigned.
        entry.fieldModifier = VideoInputEntriesParts::firstModifier << unsigned(place);
        entry.properties = std::make_shared<VideoInputProperties>(state.key);
        entry.locked = state.isLocked();
        entry.width = state.resolution.width();
        entry.height = state.resolution.height();
        m_entries.emplace(state.key, std::move(entry));
    }
}

void VideoInputEntries::clear()
{
    m_entries.clear();
    m_tooManyLogged = false;
}

VideoInputEntries::Entry* VideoInputEntries::find(VideoInputKey const& key)
{
    auto const found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

VideoInputEntries::Entry const* VideoInputEntries::find(VideoInputKey const& key) const
{
    auto const found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

VideoInputEntries::Entry* VideoInputEntries::editable(VideoInputKey const& key)
{
    Entry* const entry = find(key);
    return entry && entry->properties ? entry : nullptr;
}

VideoInputKey VideoInputEntries::getInputKeyForFieldModifier(unsigned int modifier) const
{
    // The match is exact: 0x20000 finds the input at place 1, but a whole field id with lower bits
    // set finds none.
    for (auto const& item : m_entries)
        if (item.second.fieldModifier == modifier)
            return item.first;
    return VideoInputKey{VideoInputType::Internal, 255};
}

unsigned int VideoInputEntries::fieldModifier(VideoInputKey const& key) const
{
    Entry const* const entry = find(key);
    return entry ? entry->fieldModifier : 0;
}
