#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_base.h>

#include <map>

class VideoInputState;

// Which stored video-input state stands for which video input: a two-way
// map between the state's object id and its input key, unique on both
// sides. A live stored object of the usage-tracker array, never saved,
// filled when a project opens and used on the thread that edits the
// database.
class VideoInputUsageTracker : public Archive::ObjectBase
{
public:
    // The key reported for an id without a pair.
    static constexpr VideoInputKey noInput{VideoInputType::Internal, 255};

    // An untagged 32-bit count, then each pair in id order: the id and the
    // key. Loading adds the pairs as addVideoInput does, to what is there.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 218; }

    // Adds the state's pair unless its id or its key is paired already.
    void addVideoInput(VideoInputState const& state);
    // noInput when the id has no pair.
    VideoInputKey getVideoInputKeyForId(unsigned int objectId) const;
    // 0xFFFFFFFF when the key has no pair.
    quint32 getVideoInputIdForKey(VideoInputKey const& key) const;

    std::map<quint32, VideoInputKey> const& inputs() const { return m_keysById; }

private:
    void addPair(quint32 objectId, VideoInputKey const& key);

    std::map<quint32, VideoInputKey> m_keysById;
    std::map<VideoInputKey, quint32> m_idsByKey;
};
