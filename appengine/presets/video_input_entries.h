#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <map>
#include <memory>

class VideoInputProperties;

// The preset editor's buffer of the project's video inputs: for each input
// (up to `maximumInputs`, in the project's order) its edited properties, the
// field modifier its edit fields carry, and its lock and resolution as the
// project's input states last said. Loaded at project open, cleared at
// close. GUI thread only.
class VideoInputEntries
{
public:
    // The most inputs that get a field modifier of their own.
    static constexpr int maximumInputs = 16;

    struct Entry {
        VideoInputKey key;
        unsigned int fieldModifier = 0;
        std::shared_ptr<VideoInputProperties> properties;
        bool locked = false;
        int width = 0;
        int height = 0;
    };

    // Adds an entry for each input state of the current database not yet
    // held; the inputs past the first `maximumInputs` are logged once and
    // left out.
    void load();
    void clear();

    Entry* find(VideoInputKey const& key);
    Entry const* find(VideoInputKey const& key) const;
    // The input's entry when it has properties to edit; null otherwise.
    Entry* editable(VideoInputKey const& key);
    // The input whose field modifier this is; type 0 / index 255 for none.
    VideoInputKey getInputKeyForFieldModifier(unsigned int modifier) const;
    // The input's modifier (0x10000 shifted by its place at project open); 0 without an entry.
    unsigned int fieldModifier(VideoInputKey const& key) const;
    bool empty() const { return m_entries.empty(); }
    std::map<VideoInputKey, Entry>& all() { return m_entries; }
    std::map<VideoInputKey, Entry> const& all() const { return m_entries; }

private:
    std::map<VideoInputKey, Entry> m_entries;
    bool m_tooManyLogged = false;
};
