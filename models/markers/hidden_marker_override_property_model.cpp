/*
 * Merges the tracking-marker records of the selected groups into one value per property and sends
 * edits to the override records of those groups. A group selection change replaces m_groups, and
 * both that and a video properties change lead to refreshValues(), which builds a new merge,
 * compares it with m_merged and announces the differences. value() answers from m_merged alone,
 * while setValue() and the reset pass m_groups to the commands and leave the merge as it is until
 * the next refresh.
 */
#include "hidden_marker_override_property_model.h"

#include "hidden_marker_edit.h"
#include "hidden_marker_meta_types.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/markers/hidden_marker_param_commands.h>
#include <commands/markers/reset_hidden_marker_controls_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

namespace HiddenMarkerOverrideEdits {

namespace Command = HiddenMarker::Command;

// The edits of the override records of a set of groups.
class OverrideEdit : public HiddenMarkerEdit
{
public:
    // Keeps a reference to the caller's set, not a copy, so the edit must not outlive it;
    // setValue() makes one on the stack for a single call.
    explicit OverrideEdit(bitvector const& groups)
        : m_groups(groups)
    {
    }

    bool markersMode(HiddenMarker::MarkersMode mode) override { return Command::overrideMarkersMode(m_groups, mode); }
    bool controlsEnabled(bool enabled) override { return Command::overrideControlsEnabled(m_groups, enabled); }
    bool outputFrames(bitvector const& frames) override { return Command::overrideOutputFrames(m_groups, frames); }
    bool backgroundGain(int gain) override { return Command::overrideBackgroundGain(m_groups, gain); }
    bool blackoutHidesMarkers(bool hides) override { return Command::overrideBlackoutHidesMarkers(m_groups, hides); }
    bool closedShutterMarkers(bool closedOnly) override
    {
        return Command::overrideClosedShutterMarkers(m_groups, closedOnly);
    }
    bool imageFile(CustomMarkersImage const& image) override { return Command::overrideImageFile(m_groups, image); }
    bool scalingMode(Gorvik::ScaleMode mode) override { return Command::overrideScalingMode(m_groups, mode); }
    bool doroVavuvidEnabled(Colour colour, bool enabled) override
    {
        return Command::overrideDoroVavuvidColourControlsEnabled(m_groups, colour, enabled);
    }
    bool doroVavuvidTrackerDistance(Colour colour, double distance) override
    {
        return Command::overrideDoroVavuvidColourTrackerDistance(m_groups, colour, distance);
    }
    bool doroVavuvidMarkerSize(Colour colour, int size) override
    {
        return Command::overrideDoroVavuvidColourMarkerSize(m_groups, colour, size);
    }
    bool doroVavuvidMarkerGain(Colour colour, int gain) override
    {
        return Command::overrideDoroVavuvidColourMarkerGain(m_groups, colour, gain);
    }
    bool doroVavuvidMarkerSeed(Colour colour, unsigned short seed) override
    {
        return Command::overrideDoroVavuvidColourMarkerSeed(m_groups, colour, seed);
    }
    bool customColourGain(Colour colour, int gain) override
    {
        return Command::overrideCustomMarkerColourGain(m_groups, colour, gain);
    }
    bool redSpyTrackerDistance(double distance) override
    {
        return Command::overrideRedSpyTrackerDistance(m_groups, distance);
    }
    bool redSpyMarkerSize(int size) override { return Command::overrideRedSpyMarkerSize(m_groups, size); }
    bool redSpyMarkerGain(int gain) override { return Command::overrideRedSpyMarkerGain(m_groups, gain); }
    bool redSpyMarkerSeed(unsigned short seed) override { return Command::overrideRedSpyMarkerSeed(m_groups, seed); }

private:
    bitvector const& m_groups;
};

} // namespace HiddenMarkerOverrideEdits

// No group is selected at first, so each merged property stays None until handleSelectionChange()
// brings a selection.
HiddenMarkerOverridePropertyModel::HiddenMarkerOverridePropertyModel(QObject* parent)
    : HiddenMarkerPropertyModel(parent)
    , m_groups(std::make_unique<bitvector>())
{
}

HiddenMarkerOverridePropertyModel::~HiddenMarkerOverridePropertyModel() = default;

QVariant HiddenMarkerOverridePropertyModel::value(int propertyId) const
{
    if (propertyId == FrameCountProperty)
        return frameCount();
    // Guards the array index below: m_merged has 31 slots, for ids 0 to 30.
    if (propertyId < 0 || propertyId > RedSpyMarkerSeedProperty)
        return QVariant();
    Merged const& merged = m_merged[std::size_t(propertyId)];
    // Unlike the other merged properties, this one reads false, not an invalid variant, when the
    // groups differ or none is selected.
    if (propertyId == ClosedShutterMarkersProperty)
        return shutterRuleMet() && merged.state == Merged::One && merged.record->closedShutterMarkers;
    // None and Several look the same to a view: both give an invalid variant.
    if (merged.state != Merged::One)
        return QVariant();
    return recordValue(*merged.record, propertyId);
}

bool HiddenMarkerOverridePropertyModel::setValue(int propertyId, QVariant const& value)
{
    HiddenMarkerOverrideEdits::OverrideEdit edit(*m_groups);
    return HiddenMarkerEdit::apply(edit, propertyId, value);
}

void HiddenMarkerOverridePropertyModel::handleSelectionChange(IdChangeSet const& deselected,
                                                              IdChangeSet const& selected)
{
    if (!deselected.contains(Halcyte::GROUP_ARRAY_ID) && !selected.contains(Halcyte::GROUP_ARRAY_ID))
        return;
    // The change sets only tell that groups are involved; the whole selection is read again from
    // the manager, and without a manager it counts as empty.
    HalcyteSelectionManager const* const manager = HalcyteSelectionManager::get();
    *m_groups = manager ? manager->getSelection(Halcyte::GROUP_ARRAY_ID) : bitvector();
    refreshValues();
}

void HiddenMarkerOverridePropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    // The base takes the frame count and the shutter rule from the argument; refreshValues()
    // fetches the properties itself, because a selection change brings none along.
    HiddenMarkerPropertyModel::refreshVideoProperties(properties);
    refreshValues();
}

// Each property goes from None to One with the first group and to Several at the first group that
// differs. With gains 50, 50 and 70 in three groups, the background gain is One after the first,
// still One after the second and Several after the third, while another property of the same
// groups may stay One.
void HiddenMarkerOverridePropertyModel::refreshValues()
{
    Archive::ConstObjectPtr<VideoProperties> const properties(Archive::get(Halcyte::videoPropertiesTag));
    // Starts with None everywhere, so missing properties or an empty selection clear the values
    // shown before, and the loop at the end announces that.
    std::array<Merged, 31> fresh;
    if (properties) {
        CameraSettings const& camera = properties->cameraSettings();
        // One copy of the global record serves all groups without an override. It is a copy
        // because m_merged keeps it after the properties object has been let go.
        auto const global = std::make_shared<HiddenMarkerParameters const>(camera.hiddenMarkerParameters);
        for (std::size_t group = m_groups->find_first(); group != bitvector::npos; group = m_groups->find_next(group)) {
            auto const found = camera.groupHiddenMarkerParameters.find(quint32(group));
            std::shared_ptr<HiddenMarkerParameters const> const record =
                found == camera.groupHiddenMarkerParameters.end()
                    ? global
                    : std::make_shared<HiddenMarkerParameters const>(found->second);
            for (int const propertyId : refreshOrder()) {
                Merged& merged = fresh[std::size_t(propertyId)];
                if (merged.state == Merged::None) {
                    merged.state = Merged::One;
                    merged.record = record;
                } else if (merged.state == Merged::One && !sameField(*merged.record, *record, propertyId)) {
                    // Several is final: no branch leads back to One, so a later group that matches
                    // the first one changes nothing.
                    merged.state = Merged::Several;
                    merged.record.reset();
                }
            }
        }
    }
    for (int const propertyId : refreshOrder()) {
        std::size_t const index = std::size_t(propertyId);
        // An unchanged entry keeps its older record, in which other fields may be out of date.
        // Read from an entry's record only the field of that entry's own property.
        if (same(m_merged[index], fresh[index], propertyId))
            continue;
        m_merged[index] = fresh[index];
        emitValueChanged(propertyId);
    }
}

bool HiddenMarkerOverridePropertyModel::same(Merged const& a, Merged const& b, int propertyId) const
{
    if (a.state != b.state)
        return false;
    // Past the state check both are One or neither is, and One always comes with a record, so the
    // pointers are followed only when set.
    return a.state != Merged::One || sameField(*a.record, *b.record, propertyId);
}

void HiddenMarkerOverridePropertyModel::onResetToDefaultsTrigger()
{
    HiddenMarker::Command::resetOverrideControls(*m_groups);
}
