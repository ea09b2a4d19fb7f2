/*
 * Shows and edits the colour-space targets of the selected video inputs. A write becomes one
 * command on all selected keys and leaves the values held here alone; refreshProperties() later
 * reads them back from the edit preset, merges them over the inputs and passes them to
 * applyPropertyChanges(). HDMI inputs whose override is on contribute m_computedHdmiTargets
 * instead of their preset targets. That single cache is derived from a signal's gamut at project
 * opening and on input state changes, and it must be filled before the refresh that is to show it.
 */
#include "input_colour_space_property_model.h"

#include <models/project/selected_objects.h>

#include <commands/gravisk/input_colour_space_target_commands.h>
#include <commands/gravisk/reset_input_colour_space_to_defaults_command.h>
#include <commands/gravisk/set_input_overrides_targets_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>

#include <QtGlobal>

#include <memory>

namespace {

// The input whose signal fills the cache when a project opens.
constexpr VideoInputKey inputColourSpaceHdmi0{VideoInputType::Hdmi, 0};

Archive::ConstObjectPtr<VideoInputState> inputColourSpaceState(unsigned int id)
{
    return Archive::ConstObjectPtr<VideoInputState>(
        Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase));
}

// Equal within a relative 1e-12, or an absolute 1e-12 where either is 0.
bool inputColourSpaceFuzzyEqual(double a, double b)
{
    // A relative test cannot work at zero: for 0 and 1e-13 the smaller magnitude is 0, and no
    // difference would pass.
    if (a == 0 || b == 0)
        return qAbs(a - b) <= 1e-12;
    // The difference is measured against the smaller magnitude. For 0.3127, an offset of 1e-13
    // gives 0.1, which is below 0.3127 and counts as equal; an offset of 1e-12 gives 1 and does
    // not.
    return qAbs(a - b) * 1e12 <= qMin(qAbs(a), qAbs(b));
}

bool inputColourSpaceFuzzyEqual(QPointF const& a, QPointF const& b)
{
    return inputColourSpaceFuzzyEqual(a.x(), b.x()) && inputColourSpaceFuzzyEqual(a.y(), b.y());
}

bool sameSignalGamut(GraviskGamut const& a, GraviskGamut const& b)
{
    // The standard is compared too because hdmiTargetsOf() derives the target types from it, so
    // the same points under another standard need new targets.
    return a.primaries() == b.primaries() && inputColourSpaceFuzzyEqual(a.whiteTarget(), b.whiteTarget())
           && a.primaries().getStandard() == b.primaries().getStandard();
}

template <typename T>
T inputColourSpaceEnum(QVariant const& value)
{
    // A variant that does not convert to the enum is read as a plain number, so callers may pass
    // either form.
    return value.canConvert<T>() ? value.value<T>() : T(value.toUInt());
}

} // namespace

InputColourSpacePropertyModel::InputColourSpacePropertyModel(PlatformDefinition const& definition, QObject* parent)
    : ColourTargetsPropertyModel(StackGroup::Input, parent)
    , m_definition(definition)
    , m_selection(Halcyte::VIDEO_INPUT_ARRAY_ID)
{
}

InputColourSpacePropertyModel::~InputColourSpacePropertyModel() = default;

QString InputColourSpacePropertyModel::name() const
{
    return tr("Video Input Colour Space");
}

QVariant InputColourSpacePropertyModel::value(int propertyId) const
{
    if (propertyId == InfoFramesOverrideProperty)
        return m_values.inputOverridesTargets.toVariant();
    return ColourTargetsPropertyModel::value(propertyId);
}

AbstractPropertyModel::Flags InputColourSpacePropertyModel::flags(int propertyId) const
{
    Flags flags = ColourTargetsPropertyModel::flags(propertyId);
    if (propertyId == InfoFramesOverrideProperty) {
        if (!m_infoFramesSwitch)
            flags &= ~Flags(Visible);
        // Starting from the emptiness test keeps an empty selection from counting as all HDMI. One
        // selected input of another type is enough to make the switch read-only.
        bool allHdmi = !m_selectedKeys.empty();
        for (VideoInputKey const& key : m_selectedKeys)
            allHdmi = allHdmi && key.type == VideoInputType::Hdmi;
        if (!allHdmi)
            flags &= ~Flags(Editable);
        return flags;
    }
    if (propertyId >= TargetsTypeProperty && propertyId <= WhiteTemperatureProperty) {
        // A mixed override counts as overridden: with one input on and one off the merged value is
        // not single, and the targets become read-only for both. They stay visible, since only
        // Editable is taken away.
        bool const overridden = !m_values.inputOverridesTargets.isSingle() || m_values.inputOverridesTargets.value();
        if (overridden)
            flags &= ~Flags(Editable);
    }
    return flags;
}

bool InputColourSpacePropertyModel::setValue(int propertyId, QVariant const& value)
{
    std::set<VideoInputKey> const& keys = m_selectedKeys;
    // Each case only picks the command; all of them are executed in one place at the end.
    std::unique_ptr<ArchiveCommand> command;
    switch (propertyId) {
    case TargetsTypeProperty:
        command = std::make_unique<SetInputColourSpaceTargetsTypeCommand>(
            keys, inputColourSpaceEnum<Gravisk::RgbTargets>(value), nullptr);
        break;
    case RedTargetTypeProperty:
        command = std::make_unique<SetInputColourSpaceRedTargetTypeCommand>(
            keys, inputColourSpaceEnum<Gravisk::RgbTargets>(value), nullptr);
        break;
    case RedTargetXProperty:
        command = std::make_unique<SetInputColourSpaceRedTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case RedTargetYProperty:
        command = std::make_unique<SetInputColourSpaceRedTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case GreenTargetTypeProperty:
        command = std::make_unique<SetInputColourSpaceGreenTargetTypeCommand>(
            keys, inputColourSpaceEnum<Gravisk::RgbTargets>(value), nullptr);
        break;
    case GreenTargetXProperty:
        command = std::make_unique<SetInputColourSpaceGreenTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case GreenTargetYProperty:
        command = std::make_unique<SetInputColourSpaceGreenTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case BlueTargetTypeProperty:
        command = std::make_unique<SetInputColourSpaceBlueTargetTypeCommand>(
            keys, inputColourSpaceEnum<Gravisk::RgbTargets>(value), nullptr);
        break;
    case BlueTargetXProperty:
        command = std::make_unique<SetInputColourSpaceBlueTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case BlueTargetYProperty:
        command = std::make_unique<SetInputColourSpaceBlueTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case WhiteTargetTypeProperty:
        command = std::make_unique<SetInputColourSpaceWhiteTargetTypeCommand>(
            keys, inputColourSpaceEnum<Gravisk::WhiteTargets>(value), nullptr);
        break;
    case WhiteTargetXProperty:
        command = std::make_unique<SetInputColourSpaceWhiteTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case WhiteTargetYProperty:
        command = std::make_unique<SetInputColourSpaceWhiteTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case WhiteTemperatureProperty:
        // The temperature is held in 16 bits, so the values to pass are 0 to 65535, such as 6500.
        command = std::make_unique<SetInputColourSpaceWhiteTemperatureCommand>(
            keys, static_cast<unsigned short>(value.toUInt()), nullptr);
        break;
    case InfoFramesOverrideProperty:
        command = std::make_unique<SetInputOverridesTargetsCommand>(keys, value.toBool(), nullptr);
        break;
    default:
        // Ids not handled above go straight to the stacking base, as the class between has no
        // setValue() of its own.
        return StackingPropertyModel::setValue(propertyId, value);
    }
    return ArchiveCommand::execute(std::move(command));
}

void InputColourSpacePropertyModel::resetToDefaults()
{
    // Reached through the reset action that the parent class connects.
    ArchiveCommand::execute(std::make_unique<ResetInputColourSpaceToDefaultsCommand>(m_selectedKeys, nullptr));
}

void InputColourSpacePropertyModel::onProjectOpened()
{
    // The parent runs first, then the switch and the cache are brought up to date for this
    // project.
    ColourTargetsPropertyModel::onProjectOpened();
    bool const offered = m_definition.hasCapability(PlatformDefinition::Hdr);
    // The switch is shown only on a platform with the Hdr capability, and the flags are announced
    // only when that answer changes.
    if (offered != m_infoFramesSwitch) {
        m_infoFramesSwitch = offered;
        emitFlagsChanged(InfoFramesOverrideProperty);
    }
    Archive::ConstObjectPtr<VideoInputUsageTracker> const tracker(Archive::get(Halcyte::videoInputUsageTag));
    if (!tracker)
        return;
    quint32 const id = tracker->getVideoInputIdForKey(inputColourSpaceHdmi0);
    // For this id no state is looked up and the cache keeps what it held.
    if (id == 0xFFFFFFFF)
        return;
    // Fills the cache only; the merged values pick it up at the next refreshProperties().
    if (Archive::ConstObjectPtr<VideoInputState> const state = inputColourSpaceState(id))
        cacheComputedHdmiTargets(*state);
}

void InputColourSpacePropertyModel::handleSelectionChangeInternal(IdChangeSet const& deselected,
                                                                  IdChangeSet const& selected)
{
    if (!m_selection.apply(deselected, selected))
        return;
    // An input whose state is missing has no key to merge.
    std::set<VideoInputKey> keys;
    // A set makes the comparison below independent of the order in which the inputs were selected.
    for (Archive::ConstObjectPtr<VideoInputState> const& state : selectedObjects<VideoInputState>(m_selection))
        keys.insert(state->key);
    if (keys == m_selectedKeys)
        return;
    // Stored before the refresh, because both refreshProperties() and flags() read the keys from
    // here.
    m_selectedKeys = keys;
    refreshProperties();
    // Whether the switch is editable depends on the types of the selected inputs, which
    // refreshProperties() does not look at when it announces flags.
    emitFlagsChanged(InfoFramesOverrideProperty);
}

void InputColourSpacePropertyModel::onEditPresetChange()
{
    // Without a selection there is nothing to merge, and the next selection reads the preset
    // anyway.
    if (isAnySelected())
        refreshProperties();
}

void InputColourSpacePropertyModel::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    bool computed = false;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<VideoInputState> const after(change.newObject);
        // Removed inputs have no new object and other types do not feed the cache.
        if (!after || after->key.type != VideoInputType::Hdmi)
            continue;
        Archive::ConstObjectPtr<VideoInputState> const before(change.oldObject);
        // A newly listed HDMI input brings its signal's targets at once.
        if (before && sameSignalGamut(before->gamut(), after->gamut()))
            continue;
        // The cache is shared, so when several HDMI gamuts change in one signal, the last in the
        // list is the one kept.
        cacheComputedHdmiTargets(*after);
        computed = true;
    }
    // One refresh after the loop serves all changes of the signal and finds the cache complete.
    if (computed && isAnySelected())
        refreshProperties();
}

void InputColourSpacePropertyModel::mergeProperties(ColourTargetsPropertyValues& values,
                                                    Gravisk::Targets const& targets)
{
    // Called once per input, each fold() adding that input's value to the merged one. The casts
    // turn the stored types into the enums that the properties hand out.
    values.targetsType.fold(Gravisk::RgbTargets(targets.targetsType));
    values.redTargetType.fold(Gravisk::RgbTargets(targets.redTargetType));
    values.redTargetX.fold(targets.redTarget.x());
    values.redTargetY.fold(targets.redTarget.y());
    values.greenTargetType.fold(Gravisk::RgbTargets(targets.greenTargetType));
    values.greenTargetX.fold(targets.greenTarget.x());
    values.greenTargetY.fold(targets.greenTarget.y());
    values.blueTargetType.fold(Gravisk::RgbTargets(targets.blueTargetType));
    values.blueTargetX.fold(targets.blueTarget.x());
    values.blueTargetY.fold(targets.blueTarget.y());
    values.whiteTargetType.fold(Gravisk::WhiteTargets(targets.whiteTargetType));
    values.whiteTargetX.fold(targets.whiteTarget.x());
    values.whiteTargetY.fold(targets.whiteTarget.y());
    values.whiteTemperature.fold(targets.whiteTemperature);
}

void InputColourSpacePropertyModel::refreshProperties()
{
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    // Without a preset, or without its Gravisk part, every key is skipped below and the blank
    // values are applied.
    GraviskPreset const* const gravisk = preset ? preset->graviskPreset() : nullptr;
    // Starts blank on each refresh, so nothing remains of inputs that are no longer selected.
    PropertyValues values;
    for (VideoInputKey const& key : m_selectedKeys) {
        std::optional<Gravisk::InputProperties> const properties =
            gravisk ? gravisk->getInputProperties(key) : std::nullopt;
        if (!properties)
            continue;
        values.inputOverridesTargets.fold(properties->inputOverridesTargets);
        // The override redirects only HDMI inputs. With HDMI 0 overridden and a second input not,
        // the first contributes the cached signal targets and the second its own preset targets,
        // and the merge runs over both. An input of another type keeps its preset targets even
        // with the override set.
        bool const signalled = key.type == VideoInputType::Hdmi && properties->inputOverridesTargets;
        mergeProperties(values, signalled ? m_computedHdmiTargets : properties->targets);
    }
    applyPropertyChanges(values);
    // The target values have been applied by now; this return skips only the announcements about
    // the override.
    if (values.inputOverridesTargets == m_values.inputOverridesTargets)
        return;
    // Stored before the signals, because value() and flags() answer from m_values when a listener
    // asks back.
    m_values.inputOverridesTargets = values.inputOverridesTargets;
    emitValueChanged(InfoFramesOverrideProperty);
    // The override takes Editable away from ids 4 to 17, so their flags change with it even where
    // the values stay the same.
    for (int id = TargetsTypeProperty; id <= WhiteTemperatureProperty; ++id)
        emitFlagsChanged(id);
}

Gravisk::Targets InputColourSpacePropertyModel::hdmiTargetsOf(GraviskGamut const& gamut)
{
    Gravisk::Targets targets;
    targets.redTarget = gamut.redTarget();
    targets.greenTarget = gamut.greenTarget();
    targets.blueTarget = gamut.blueTarget();
    targets.whiteTarget = gamut.whiteTarget();
    ColourSpaceStandard const standard = gamut.primaries().getStandard();
    // Custom is the fallback for primaries and white alike when no known combination matches.
    Gravisk::RgbTargets type = Gravisk::RgbCustom;
    Gravisk::WhiteTargets white = Gravisk::WhiteCustom;
    // The white point is tested before the standard, so known primaries with a foreign white stay
    // custom. Rec709 with D65 gets its named type, while Rec709 with a white that is neither D65
    // nor ACES gives RgbCustom and WhiteCustom.
    if (inputColourSpaceFuzzyEqual(gamut.whiteTarget(), getWhiteTargetD65())) {
        switch (standard) {
        case ColourSpaceStandard::Rec709:
        case ColourSpaceStandard::Rec2020:
        case ColourSpaceStandard::DciP3:
            // For these three standards the two enums run in parallel, two apart: a standard
            // numbered 5 would give target type 3. Renumbering either enum breaks the mapping.
            type = Gravisk::RgbTargets(quint8(standard) - 2);
            break;
        default:
            break;
        }
        // Holds even for a standard not listed above: the white is then named while the primaries
        // stay custom.
        white = Gravisk::WhiteD65;
    } else if (inputColourSpaceFuzzyEqual(gamut.whiteTarget(), getWhiteTargetAces())) {
        // With the ACES white only AcesCg primaries are named.
        type = standard == ColourSpaceStandard::AcesCg ? Gravisk::RgbAcesCg : Gravisk::RgbCustom;
        white = Gravisk::WhiteAces;
    }
    // One standard describes the whole gamut, so the overall type and the three primaries share
    // the same type. The temperature is not derived from the signal and keeps the default of
    // Gravisk::Targets.
    targets.setTargetsType(type);
    targets.setRedTargetType(type);
    targets.setGreenTargetType(type);
    targets.setBlueTargetType(type);
    targets.setWhiteTargetType(white);
    return targets;
}

void InputColourSpacePropertyModel::cacheComputedHdmiTargets(VideoInputState const& state)
{
    // Replaces the cached targets as a whole and announces nothing, so a caller with inputs
    // selected has to call refreshProperties() afterwards.
    m_computedHdmiTargets = hdmiTargetsOf(state.gamut());
}
