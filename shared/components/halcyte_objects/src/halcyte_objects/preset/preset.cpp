#include "preset.h"

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/object_base_block.h>
#include <halcyte_objects/data_model/obsolete_masking_preset.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

#include <QVariant>

#include <utility>

namespace {

// The stream's side key under which the array loader puts the id of the
// object being loaded.
constexpr int objectIdKey = 0;
constexpr Archive::ObjectId editPresetId = 0;

constexpr quint16 lastGroupPlacementVersion = 6;
constexpr quint16 lastDirectTransitionVersion = 99;
constexpr quint16 videoInputMapVersion = 250;
constexpr quint16 enabledFlagVersion = 283;
constexpr quint16 firstMaskingVersion = 300;
constexpr quint16 graviskPartVersion = 320;
constexpr quint16 lastMaskingVersion = 500;

TagFactoryRegistrar const s_presetFactory(Preset::_getClassTag(), &createAs<Archive::ObjectBase, Preset>,
                                          &typeid(Archive::ObjectBase));

// Parts are values: a copy of a part, or nothing.
template <typename T>
smart_ptr<T> copyOf(smart_ptr<T> const& part)
{
    return part ? smart_ptr<T>(new T(*part)) : smart_ptr<T>();
}

// Replaces `mine` by a copy of `theirs` when theirs exists and mine is
// missing or differs; an equal part stays the same object.
template <typename T>
void copyIfDifferent(smart_ptr<T>& mine, smart_ptr<T> const& theirs)
{
    if (theirs && (!mine || *mine != *theirs))
        mine = copyOf(theirs);
}

template <typename T>
smart_ptr<T> readPart(InStream& in)
{
    return smart_ptr<T>(readOwnedObject<T>(in).release());
}

// Clears the side entry through which an old video input part hands its
// active area over, also when loading fails.
class ActiveAreaHandOver
{
public:
    ActiveAreaHandOver(InStream& in, ActiveAreaPreset* target)
        : m_in(in)
    {
        m_in.setOOBData(VideoInputPreset::activeAreaPresetKey, QVariant::fromValue(target));
    }
    ~ActiveAreaHandOver() { m_in.setOOBData(VideoInputPreset::activeAreaPresetKey, QVariant()); }
    ActiveAreaHandOver(ActiveAreaHandOver const&) = delete;
    ActiveAreaHandOver& operator=(ActiveAreaHandOver const&) = delete;

private:
    InStream& m_in;
};

} // namespace

Preset::Preset() = default;

Preset::Preset(Preset const& other)
    : Archive::ObjectBase(other)
    , name(other.name)
    , fadeTime(other.fadeTime)
    , transition(other.transition)
    , enabled(other.enabled)
    , m_kinds(other.m_kinds)
    , m_currentInputKey(other.m_currentInputKey)
{
    copyContents(other);
}

Preset& Preset::operator=(Preset const& other)
{
    if (this == &other)
        return *this;
    Archive::ObjectBase::operator=(other);
    name = other.name;
    m_kinds = other.m_kinds;
    fadeTime = other.fadeTime;
    transition = other.transition;
    enabled = other.enabled;
    m_currentInputKey = other.m_currentInputKey;
    copyContents(other);
    return *this;
}

Preset::~Preset() = default;

Preset* Preset::clone() const
{
    return new Preset(*this);
}

void Preset::copyContents(Preset const& other)
{
    copyIfDifferent(m_colour, other.m_colour);
    copyIfDifferent(m_position, other.m_position);
    for (auto const& entry : other.m_videoInputPresets) {
        smart_ptr<VideoInputPreset>& mine = m_videoInputPresets[entry.first];
        if (!mine || mine->properties != entry.second->properties)
            mine = copyOf(entry.second);
    }
    copyIfDifferent(m_activeArea, other.m_activeArea);
    copyIfDifferent(m_gravisk, other.m_gravisk);
}

void Preset::editMask(Kind kind, bool on)
{
    m_kinds.setFlag(kind, on);
}

void Preset::setCurrentInputKey(VideoInputKey const& key)
{
    if (key == m_currentInputKey)
        return;
    m_currentInputKey = key;
    updateVideoMask();
}

void Preset::updateVideoMask()
{
    bool const held = m_videoInputPresets.count(m_currentInputKey) != 0 || m_activeArea;
    m_kinds.setFlag(VideoKind, held);
}

VideoInputPreset const* Preset::videoInputPreset(VideoInputKey const& key) const
{
    auto const entry = m_videoInputPresets.find(key);
    return entry == m_videoInputPresets.end() ? nullptr : entry->second.get();
}

VideoInputPreset* Preset::videoInputPreset(VideoInputKey const& key)
{
    auto const entry = m_videoInputPresets.find(key);
    return entry == m_videoInputPresets.end() ? nullptr : entry->second.get();
}

void Preset::updatePartKind(Kind kind, bool held)
{
    m_kinds.setFlag(kind, held);
}

void Preset::swapContents(smart_ptr<VideoInputPreset>& videoInput)
{
    if (videoInput) {
        VideoInputKey const key = videoInput->properties.key;
        smart_ptr<VideoInputPreset>& entry = m_videoInputPresets[key];
        // A new entry takes the part and leaves the argument empty.
        entry.swap(videoInput);
    }
    updateVideoMask();
}

void Preset::swapContents(smart_ptr<ActiveAreaPreset>& activeArea)
{
    m_activeArea.swap(activeArea);
    updateVideoMask();
}

void Preset::swapContents(smart_ptr<ColourPreset>& colour)
{
    m_colour.swap(colour);
    updatePartKind(ColourKind, bool(m_colour));
}

void Preset::swapContents(smart_ptr<PositionPreset>& position)
{
    m_position.swap(position);
    updatePartKind(PositionKind, bool(m_position));
}

void Preset::swapContents(smart_ptr<GraviskPreset>& gravisk)
{
    m_gravisk.swap(gravisk);
    updatePartKind(GraviskKind, bool(m_gravisk));
}

void Preset::swapContents(Kinds& kinds, smart_ptr<VideoInputPreset>& videoInput,
                          smart_ptr<ActiveAreaPreset>& activeArea, smart_ptr<ColourPreset>& colour,
                          smart_ptr<PositionPreset>& position, smart_ptr<GraviskPreset>& gravisk)
{
    std::swap(m_kinds, kinds);
    swapContents(videoInput);
    swapContents(activeArea);
    swapContents(colour);
    swapContents(position);
    swapContents(gravisk);
}

void Preset::mergeContents(smart_ptr<PositionPreset>& position)
{
    if (!m_position || !position)
        return;
    smart_ptr<PositionPreset> previous(new PositionPreset);
    for (unsigned int const group : position->groupMask()) {
        PositionPreset::Transformation const yielded =
            m_position->swapTransformation(group, position->transformation(group));
        previous->addGroup(group, yielded.offset, yielded.anchor, yielded.rotation);
    }
    position = std::move(previous);
}

void Preset::load(InStream& in)
{
    quint16 const version = in.version();
    if (version < Halcyte::untaggedObjectBaseVersion)
        Halcyte::skipObjectBaseBlock(in);

    quint8 kinds = 0;
    quint8 transitionValue = 0;
    in >> name >> kinds >> fadeTime >> transitionValue;
    m_kinds = Kinds(QFlag(int(kinds)));
    transition = version <= lastDirectTransitionVersion ? DirectTransition : Transition(transitionValue);
    enabled = true;
    if (version >= enabledFlagVersion)
        in >> enabled;
    m_colour = readPart<ColourPreset>(in);
    m_position = readPart<PositionPreset>(in);

    m_videoInputPresets.clear();
    m_activeArea = nullptr;
    m_currentInputKey = noInputKey;
    if (version >= videoInputMapVersion) {
        in >> m_currentInputKey;
        loadVideoInputPresets(in);
        m_activeArea = readPart<ActiveAreaPreset>(in);
    } else {
        loadSingleVideoInputPreset(in);
    }

    if (version >= firstMaskingVersion && version <= lastMaskingVersion)
        readOwnedObject<ObsoleteMaskingPreset>(in);

    m_gravisk = nullptr;
    if (version >= graviskPartVersion) {
        m_gravisk = readPart<GraviskPreset>(in);
        return;
    }
    QVariant const id = in.getOOBData(objectIdKey);
    if (!id.isValid() || id.toUInt() != editPresetId)
        return;
    // The edit preset of an older project gains an empty calibration part.
    m_gravisk.reset(new GraviskPreset);
    m_kinds |= GraviskKind;
    if (version <= lastGroupPlacementVersion) {
        // Groups kept their placement themselves; the group loader handed it
        // over, and the hand-over is emptied so no later project sees it.
        if (!m_position)
            m_position.reset(new PositionPreset);
        m_position->addGroups(PositionPreset::takeGroupLoadTransformations());
    }
}

void Preset::loadVideoInputPresets(InStream& in)
{
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    // The count only bounds the loop: a damaged count fails when the data runs out.
    for (quint32 n = 0; n < count; ++n) {
        VideoInputKey key;
        in >> key;
        smart_ptr<VideoInputPreset> entry = readPart<VideoInputPreset>(in);
        if (entry)
            m_videoInputPresets[key] = std::move(entry);
        else
            m_videoInputPresets.erase(key);
    }
    in.readEndTag(_TAG_map);
}

void Preset::loadSingleVideoInputPreset(InStream& in)
{
    smart_ptr<ActiveAreaPreset> activeArea(new ActiveAreaPreset);
    smart_ptr<VideoInputPreset> videoInput;
    {
        ActiveAreaHandOver const handOver(in, activeArea.get());
        videoInput = readPart<VideoInputPreset>(in);
    }
    if (!videoInput)
        return;
    m_currentInputKey = videoInput->properties.key;
    m_videoInputPresets[m_currentInputKey] = std::move(videoInput);
    m_activeArea = std::move(activeArea);
}

void Preset::save(OutStream& out) const
{
    out << name << quint8(m_kinds) << fadeTime << quint8(transition) << enabled;
    writeOwnedObject(out, m_colour.get());
    writeOwnedObject(out, m_position.get());
    out << m_currentInputKey;
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_videoInputPresets.size());
    for (auto const& entry : m_videoInputPresets) {
        out << entry.first;
        writeOwnedObject(out, entry.second.get());
    }
    out.writeEndTag(_TAG_map);
    writeOwnedObject(out, m_activeArea.get());
    writeOwnedObject(out, m_gravisk.get());
}
