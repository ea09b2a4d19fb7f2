#pragma once

#include "gravisk_input_properties.h"
#include "gravisk_output_properties.h"

#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <map>
#include <optional>

// The dynamic-calibration part of a preset: the targets of each video input
// and of each fixture type. A plain value.
class GraviskPreset
{
public:
    using InputMap = std::map<VideoInputKey, Gravisk::InputProperties>;
    using OutputMap = std::map<FixTemplateKey, Gravisk::OutputProperties>;

    static unsigned int _getClassTag() { return 211; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    std::optional<Gravisk::InputProperties> getInputProperties(VideoInputKey const& key) const;
    void setInputProperties(VideoInputKey const& key, Gravisk::InputProperties const& properties);
    // Returns whether an entry existed.
    bool removeInputProperties(VideoInputKey const& key);

    std::optional<Gravisk::OutputProperties> getOutputProperties(FixTemplateKey const& key) const;
    void setOutputProperties(FixTemplateKey const& key, Gravisk::OutputProperties const& properties);
    bool removeOutputProperties(FixTemplateKey const& key);

    InputMap const& inputProperties() const { return m_inputProperties; }
    OutputMap const& outputProperties() const { return m_outputProperties; }

    // Both maps, each entry's value between its class tags, the fixture
    // keys between tags 149. A key read twice keeps its last record.
    void load(InStream& in);
    void save(OutStream& out) const;

private:
    InputMap m_inputProperties;
    OutputMap m_outputProperties;
};

bool operator==(GraviskPreset const& a, GraviskPreset const& b);
bool operator!=(GraviskPreset const& a, GraviskPreset const& b);
