/*
 * Presents the output targets of the selected fixture templates as editable properties and merges
 * them into common values. A selection, preset or template change leads to refreshProperties,
 * which rebuilds the values from the edit preset and the Gravisk state and signals what differs.
 * Edits go the other way: setValue wraps the new value in a command for all selected keys and does
 * not touch the cached values itself. The luma-only fraction is held apart from the other values,
 * but whether it is shown and editable depends on the merged targets type.
 */
#include "output_colour_space_property_model.h"

#include <models/project/selected_objects.h>

#include <commands/gravisk/output_colour_space_target_commands.h>
#include <commands/gravisk/reset_output_colour_space_to_defaults_command.h>
#include <commands/gravisk/set_gravisk_luma_only_fraction_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>

#include <memory>

namespace {

// Takes either the enum itself or a plain number, so editors may send whichever they hold. In the
// numeric path, a value that cannot be read as a number becomes 0.
Gravisk::RgbTargets outputColourSpaceType(QVariant const& value)
{
    return value.canConvert<Gravisk::RgbTargets>() ? value.value<Gravisk::RgbTargets>()
                                                   : Gravisk::RgbTargets(value.toUInt());
}

} // namespace

OutputColourSpacePropertyModel::OutputColourSpacePropertyModel(QObject* parent)
    : ColourTargetsPropertyModel(StackGroup::GlobalColour, parent)
    , m_selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)
{
}

OutputColourSpacePropertyModel::~OutputColourSpacePropertyModel() = default;

QString OutputColourSpacePropertyModel::name() const
{
    return tr("Panel Output Colour Space");
}

bool OutputColourSpacePropertyModel::lumaOnlyFractionApplies() const
{
    // Templates with differing targets types count as not applying, even if none of them matches
    // the input. The single test comes first because value() has a meaning only for a common
    // value.
    return m_values.targetsType.isSingle() && m_values.targetsType.value() != Gravisk::RgbMatchInput;
}

QVariant OutputColourSpacePropertyModel::value(int propertyId) const
{
    if (propertyId == LumaOnlyFractionProperty) {
        // Differing fractions give an empty variant, and this is tested before the type.
        if (!m_lumaOnlyFraction.isSingle())
            return QVariant();
        // The stored fraction is not lost when 0 is shown: with 40 stored, switching the type to
        // RgbMatchInput shows 0, and switching back shows 40 again.
        return lumaOnlyFractionApplies() ? int(m_lumaOnlyFraction.value()) : 0;
    }
    return ColourTargetsPropertyModel::value(propertyId);
}

AbstractPropertyModel::Flags OutputColourSpacePropertyModel::flags(int propertyId) const
{
    // White is neither shown nor edited for outputs. The test relies on the white property ids
    // being consecutive, with the type first and the temperature last; an id placed between them
    // would lose its flags too.
    if (propertyId >= WhiteTargetTypeProperty && propertyId <= WhiteTemperatureProperty)
        return Flags();
    Flags flags = ColourTargetsPropertyModel::flags(propertyId);
    // Only the editable flag is removed, so the row keeps whatever else the base class granted it
    // and stays in place showing 0.
    if (propertyId == LumaOnlyFractionProperty && !lumaOnlyFractionApplies())
        flags &= ~Flags(Editable);
    return flags;
}

bool OutputColourSpacePropertyModel::setValue(int propertyId, QVariant const& value)
{
    std::set<FixTemplateKey> const& keys = m_selectedKeys;
    std::unique_ptr<ArchiveCommand> command;
    // Each case builds one command over the whole key set, so an edit is undone for all templates
    // together. The white properties have no case and fall to the default with the stacking
    // properties.
    switch (propertyId) {
    case TargetsTypeProperty:
        command = std::make_unique<SetOutputColourSpaceTargetsTypeCommand>(keys, outputColourSpaceType(value), nullptr);
        break;
    case RedTargetTypeProperty:
        command =
            std::make_unique<SetOutputColourSpaceRedTargetTypeCommand>(keys, outputColourSpaceType(value), nullptr);
        break;
    case RedTargetXProperty:
        command = std::make_unique<SetOutputColourSpaceRedTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case RedTargetYProperty:
        command = std::make_unique<SetOutputColourSpaceRedTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case GreenTargetTypeProperty:
        command =
            std::make_unique<SetOutputColourSpaceGreenTargetTypeCommand>(keys, outputColourSpaceType(value), nullptr);
        break;
    case GreenTargetXProperty:
        command = std::make_unique<SetOutputColourSpaceGreenTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case GreenTargetYProperty:
        command = std::make_unique<SetOutputColourSpaceGreenTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case BlueTargetTypeProperty:
        command =
            std::make_unique<SetOutputColourSpaceBlueTargetTypeCommand>(keys, outputColourSpaceType(value), nullptr);
        break;
    case BlueTargetXProperty:
        command = std::make_unique<SetOutputColourSpaceBlueTargetXCommand>(keys, value.toDouble(), nullptr);
        break;
    case BlueTargetYProperty:
        command = std::make_unique<SetOutputColourSpaceBlueTargetYCommand>(keys, value.toDouble(), nullptr);
        break;
    case LumaOnlyFractionProperty:
        // The fraction is narrowed to eight bits, so only 0 to 255 pass through unchanged.
        command = std::make_unique<SetGraviskLumaOnlyFractionCommand>(
            keys, static_cast<unsigned char>(value.toUInt()), nullptr);
        break;
    default:
        // Goes straight to StackingPropertyModel, because the colour properties this model can
        // edit are handled above.
        return StackingPropertyModel::setValue(propertyId, value);
    }
    return ArchiveCommand::execute(std::move(command));
}

void OutputColourSpacePropertyModel::resetToDefaults()
{
    ArchiveCommand::execute(std::make_unique<ResetOutputColourSpaceToDefaultsCommand>(m_selectedKeys, nullptr));
}

void OutputColourSpacePropertyModel::handleSelectionChangeInternal(IdChangeSet const& deselected,
                                                                   IdChangeSet const& selected)
{
    if (!m_selection.apply(deselected, selected))
        return;
    // Must be read before the keys are cleared, or the comparison at the end would have no earlier
    // state to compare with.
    bool const wasSelected = isAnySelected();
    m_selectedKeys.clear();
    // Ids are resolved to templates and then to keys. Templates that share a key collapse into one
    // entry, so their properties are folded once.
    for (Archive::ConstObjectPtr<FixtureTemplate> const& type : selectedObjects<FixtureTemplate>(m_selection))
        m_selectedKeys.insert(type->key());
    refreshProperties();
    // refreshProperties may return before signalling flags if fraction and type come out equal, so
    // the step between an empty and a non-empty selection is announced here as well.
    if (wasSelected != isAnySelected())
        emitFlagsChanged(LumaOnlyFractionProperty);
}

void OutputColourSpacePropertyModel::onEditPresetChange()
{
    refreshIfAnySelected();
}

void OutputColourSpacePropertyModel::onFixtureTemplateStateArrayChange()
{
    refreshIfAnySelected();
}

void OutputColourSpacePropertyModel::refreshIfAnySelected()
{
    // With nothing selected there is nothing to merge, and the values were already emptied when
    // the selection changed.
    if (isAnySelected())
        refreshProperties();
}

void OutputColourSpacePropertyModel::refreshProperties()
{
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    // Stays null without a preset or without its Gravisk part; each key then falls back to the
    // default properties in the loop.
    GraviskPreset const* const gravisk = preset ? preset->graviskPreset() : nullptr;
    Archive::ConstObjectPtr<GraviskState> const state(Archive::get(Halcyte::graviskStateTag));
    // Merging starts from fresh values rather than from m_values, so a template that has left the
    // selection has no influence on the result.
    ColourTargetsPropertyValues values;
    CommonValue<quint8> fraction;
    // Pointers to members let one loop handle the three primaries. A primary added to the table
    // must name its own type, x and y members.
    struct Primary {
        Gravisk::TargetColour colour;
        CommonValue<Gravisk::RgbTargets> ColourTargetsPropertyValues::*type;
        CommonValue<double> ColourTargetsPropertyValues::*x;
        CommonValue<double> ColourTargetsPropertyValues::*y;
    };
    using V = ColourTargetsPropertyValues;
    Primary const primaries[] = {
        {Gravisk::Red, &V::redTargetType, &V::redTargetX, &V::redTargetY},
        {Gravisk::Green, &V::greenTargetType, &V::greenTargetX, &V::greenTargetY},
        {Gravisk::Blue, &V::blueTargetType, &V::blueTargetX, &V::blueTargetY},
    };
    for (FixTemplateKey const& key : m_selectedKeys) {
        // The optional lives for the whole loop pass because properties may refer to its contents.
        // A key with nothing stored takes part with the defaults, so it can still turn a value
        // mixed.
        std::optional<Gravisk::OutputProperties> stored =
            gravisk ? gravisk->getOutputProperties(key) : std::nullopt;
        Gravisk::OutputProperties const& properties = stored ? *stored : Gravisk::defaultOutputProperties;
        values.targetsType.fold(Gravisk::RgbTargets(properties.targets.targetsType));
        for (Primary const& p : primaries) {
            Gravisk::RgbTargets const type = properties.targets.getPrimaryTargetType(p.colour);
            (values.*p.type).fold(type);
            // A primary that follows the input has no fixed point to show, so its coordinates are
            // marked mixed even when a single template is selected. The type itself is still
            // folded above.
            if (type == Gravisk::RgbMatchInput) {
                values.*p.x = CommonValue<double>::mixed();
                values.*p.y = CommonValue<double>::mixed();
                continue;
            }
            // An achievable primary takes its point from the Gravisk state, not from the preset;
            // without a state, a default-constructed one supplies it. The point is copied, so it
            // outlives that temporary.
            QPointF const point = type == Gravisk::RgbAchievable
                                      ? (state ? state->getAchievableTarget(p.colour)
                                               : GraviskState().getAchievableTarget(p.colour))
                                      : properties.targets.getTarget(p.colour);
            (values.*p.x).fold(point.x());
            (values.*p.y).fold(point.y());
        }
        fraction.fold(properties.lumaOnlyFraction);
    }
    // Compared before applyPropertyChanges receives the new values, since m_values may already
    // equal them afterwards and the difference would go unnoticed.
    bool const typeDiffered = values.targetsType != m_values.targetsType;
    applyPropertyChanges(values);
    // The type counts here because the displayed fraction and its editable flag derive from it. If
    // 40 stays stored while the type becomes RgbMatchInput, the fraction is equal but the row must
    // change to a locked 0.
    if (fraction == m_lumaOnlyFraction && !typeDiffered)
        return;
    // Stored before the signals, so that a listener calling value() or flags() in response gets
    // the new state.
    m_lumaOnlyFraction = fraction;
    emitValueChanged(LumaOnlyFractionProperty);
    emitFlagsChanged(LumaOnlyFractionProperty);
}
