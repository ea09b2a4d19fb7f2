#pragma once

#include "video_input_properties.h"

class InStream;
class OutStream;

// The video input part of a preset: the settings of the input it selects.
class VideoInputPreset
{
public:
    static unsigned int _getClassTag() { return 106; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Side-table entry of the stream under which the enclosing preset puts
    // its ActiveAreaPreset* while it loads an old preset.
    static constexpr int activeAreaPresetKey = 1;

    // Streams below version 250 carry the old active area after the
    // properties; it goes to the ActiveAreaPreset found under
    // activeAreaPresetKey, or is dropped when there is none.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(VideoInputPreset const& other) const { return properties == other.properties; }
    bool operator!=(VideoInputPreset const& other) const { return !(*this == other); }
    // The input, its region or its mode differ.
    bool requiresPipelineChange(VideoInputPreset const& other) const;

    VideoInputProperties properties;
};
