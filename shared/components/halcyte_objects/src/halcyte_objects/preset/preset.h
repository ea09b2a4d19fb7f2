#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_base.h>

#include <gorvik_core/smart_ptr.h>

#include <QFlags>
#include <QString>
#include <QtGlobal>

#include <map>

class ActiveAreaPreset;
class ColourPreset;
class GraviskPreset;
class PositionPreset;
class VideoInputPreset;

// How a recalled preset reaches the canvas; 8 bits on the stream.
enum Transition : quint32 {
    DirectTransition = 0,
    FadeThroughBlack = 1,
};

// A recallable snapshot of part of the processor's settings (array 4): any of
// the colour settings, the group positions, the video settings of the current
// input with the active area, and the dynamic-calibration settings. Each part
// has one owner; the commands exchange parts between presets (swapContents,
// mergeContents), so every recall and recording carries its own undo.
class Preset : public Archive::ObjectBase
{
public:
    // The kinds of part a preset holds and recalls. No part has the value 8;
    // a stored 8 stays set.
    enum Kind : quint8 {
        ColourKind = 1,
        PositionKind = 2,
        VideoKind = 4,
        GraviskKind = 16,
    };
    using Kinds = QFlags<Kind>;
    using VideoInputPresets = std::map<VideoInputKey, smart_ptr<VideoInputPreset>>;

    // The input key of a preset that recalls no input: type 0, index 255.
    static constexpr VideoInputKey noInputKey{VideoInputType::Internal, 255};

    Preset();
    // A deep copy of the fields and parts; the copy has no object id yet.
    Preset(Preset const& other);
    // The same field copies, then copyContents: parts the source lacks stay.
    Preset& operator=(Preset const& other);
    ~Preset() override;

    static unsigned int _getClassTag() { return 103; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    Preset* clone() const override;

    // Reads every older layout; the object id under the stream's side key 0
    // tells the edit preset (object 0) apart for layouts before 320.
    void load(InStream& in) override;
    void save(OutStream& out) const override;

    // Replaces each part that `other` holds and that differs from this
    // preset's by a copy of it; kinds, name and the other fields stay.
    void copyContents(Preset const& other);

    Kinds kinds() const { return m_kinds; }
    void editMask(Kind kind, bool on);

    VideoInputKey const& currentInputKey() const { return m_currentInputKey; }
    void setCurrentInputKey(VideoInputKey const& key);
    // The video kind is set when the map holds the current input or, failing
    // that, when the preset holds an active area.
    void updateVideoMask();

    VideoInputPreset const* videoInputPreset(VideoInputKey const& key) const;
    VideoInputPreset* videoInputPreset(VideoInputKey const& key);
    VideoInputPresets const& videoInputPresets() const { return m_videoInputPresets; }

    ActiveAreaPreset const* activeAreaPreset() const { return m_activeArea.get(); }
    ActiveAreaPreset* activeAreaPreset() { return m_activeArea.get(); }
    ColourPreset const* colourPreset() const { return m_colour.get(); }
    ColourPreset* colourPreset() { return m_colour.get(); }
    PositionPreset const* positionPreset() const { return m_position.get(); }
    PositionPreset* positionPreset() { return m_position.get(); }
    GraviskPreset const* graviskPreset() const { return m_gravisk.get(); }
    GraviskPreset* graviskPreset() { return m_gravisk.get(); }

    // A video input preset moves into the map under its own input key, or
    // changes places with the entry already there; an empty argument changes
    // nothing, so an exchange never removes an entry.
    void swapContents(smart_ptr<VideoInputPreset>& videoInput);
    // Each exchanges the part with the argument; the part's kind then tells
    // whether the preset holds one (for the active area: the video kind rule).
    void swapContents(smart_ptr<ActiveAreaPreset>& activeArea);
    void swapContents(smart_ptr<ColourPreset>& colour);
    void swapContents(smart_ptr<PositionPreset>& position);
    void swapContents(smart_ptr<GraviskPreset>& gravisk);
    // Exchanges the kinds, then each part in the order of the arguments. The
    // new kinds are the argument's with every part's kind following what the
    // preset holds afterwards. Calling it again with what it handed back
    // undoes it, except that a video input preset added under a new input
    // key stays.
    void swapContents(Kinds& kinds, smart_ptr<VideoInputPreset>& videoInput, smart_ptr<ActiveAreaPreset>& activeArea,
                      smart_ptr<ColourPreset>& colour, smart_ptr<PositionPreset>& position,
                      smart_ptr<GraviskPreset>& gravisk);
    // Exchanges the placement of each group that `position` names with this
    // preset's; `position` then holds the previous placements of exactly
    // those groups (all zero for a group this preset does not place), so
    // merging it again restores them. Groups are never added or removed.
    // Without a position part here, or with an empty argument, nothing
    // changes.
    void mergeContents(smart_ptr<PositionPreset>& position);

    // The user's name; empty means the generated name.
    QString name;
    // Length of the transition when recalled, in milliseconds.
    quint32 fadeTime = 0;
    Transition transition = DirectTransition;
    // Only an enabled preset is applied; recording enables it.
    bool enabled = true;

private:
    void updatePartKind(Kind kind, bool held);
    void loadVideoInputPresets(InStream& in);
    void loadSingleVideoInputPreset(InStream& in);

    Kinds m_kinds;
    VideoInputKey m_currentInputKey = noInputKey;
    VideoInputPresets m_videoInputPresets;
    smart_ptr<ActiveAreaPreset> m_activeArea;
    smart_ptr<ColourPreset> m_colour;
    smart_ptr<PositionPreset> m_position;
    smart_ptr<GraviskPreset> m_gravisk;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Preset::Kinds)
