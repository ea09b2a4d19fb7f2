#pragma once

#include "colour_targets_property_model.h"

#include <halcyte_objects/video/video_input_key.h>

#include <models/project/array_selection.h>

#include <set>

class GraviskGamut;
class PlatformDefinition;
class VideoInputState;
namespace Archive {
class ArrayChangeSignal;
}

// The dynamic-calibration targets of the selected video inputs (the colour
// space the processor assumes for each input) as properties 4 to 17, and
// property 18: whether the HDMI InfoFrames of the selected inputs override
// that colour space, offered on platforms with HDR. An HDMI input with the
// override shows the targets computed from its signal, and the targets
// cannot be edited while the override is on (or undecided). Every write is
// one undoable command over all selected inputs. Registered by the platform
// configuration under PropertyId 26; GUI thread only.
class InputColourSpacePropertyModel : public ColourTargetsPropertyModel
{
    Q_OBJECT

public:
    static constexpr int InfoFramesOverrideProperty = 18;

    struct PropertyValues : ColourTargetsPropertyValues {
        CommonValue<bool> inputOverridesTargets;
    };

    InputColourSpacePropertyModel(PlatformDefinition const& definition, QObject* parent);
    ~InputColourSpacePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    void onProjectOpened() override;

    bool isAnySelected() const override { return !m_selectedKeys.empty(); }
    void handleSelectionChangeInternal(IdChangeSet const& deselected, IdChangeSet const& selected) override;
    ColourTargetsPropertyValues& propertyValues() override { return m_values; }
    ColourTargetsPropertyValues const& propertyValues() const override { return m_values; }
    void resetToDefaults() override;

    void onEditPresetChange();
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);

    void refreshProperties();
    // Takes the targets an HDMI source signals from its input's state,
    // recognising the standard primaries and whites.
    void cacheComputedHdmiTargets(VideoInputState const& state);
    static void mergeProperties(ColourTargetsPropertyValues& values, Gravisk::Targets const& targets);
    // The targets a signal's gamut stands for.
    static Gravisk::Targets hdmiTargetsOf(GraviskGamut const& gamut);

    std::set<VideoInputKey> const& selectedKeys() const { return m_selectedKeys; }
    Gravisk::Targets const& computedHdmiTargets() const { return m_computedHdmiTargets; }
    bool infoFramesOffered() const { return m_infoFramesSwitch; }

private:
    PlatformDefinition const& m_definition;
    std::set<VideoInputKey> m_selectedKeys;
    PropertyValues m_values;
    Gravisk::Targets m_computedHdmiTargets;
    bool m_infoFramesSwitch = false;
    ArraySelection m_selection;
};
