/*
 * Shows three chart markers for each listed fixture type and turns a drag of one into a command
 * over all listed types. Selection and preset changes run cacheSelectedKeys, which rebuilds
 * m_entries; the position, count and error bar methods then work from that list. A target index
 * holds both parts of an address: index / 3 picks the entry and index % 3 the primary.
 * m_editPreset has to be set before the list is built, because without it no type qualifies.
 */
#include "output_colour_space_targets_layer_model.h"

#include <models/project/selected_objects.h>

#include <commands/gravisk/output_colour_space_target_commands.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <memory>
#include <set>

namespace {

// Falls back to the default properties when there is no preset, no Gravisk part in it, or nothing
// stored for the key, so getTargetPos needs no check of its own.
Gravisk::OutputProperties outputLayerProperties(Archive::ConstObjectPtr<Preset> const& preset,
                                                FixTemplateKey const& key)
{
    if (preset && preset->graviskPreset())
        if (std::optional<Gravisk::OutputProperties> const properties = preset->graviskPreset()->getOutputProperties(key))
            return *properties;
    return Gravisk::defaultOutputProperties;
}

} // namespace

OutputColourSpaceTargetsLayerModel::OutputColourSpaceTargetsLayerModel(QObject* parent)
    : ColourSpaceTargetsLayerModel(StackGroup::GlobalColour, parent)
    , m_selectedTypes(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)
{
}

OutputColourSpaceTargetsLayerModel::~OutputColourSpaceTargetsLayerModel() = default;

unsigned int OutputColourSpaceTargetsLayerModel::getTargetCount() const
{
    return targetsPerType * unsigned(m_entries.size());
}

QPointF OutputColourSpaceTargetsLayerModel::getTargetPos(unsigned int index) const
{
    std::size_t const item = index / targetsPerType;
    // With two entries the valid indexes are 0 to 5; index 7 gives item 2 and so a null point.
    if (item >= m_entries.size())
        return QPointF();
    Gravisk::OutputProperties const properties = outputLayerProperties(m_editPreset, m_entries[item].key);
    auto const colour = Gravisk::TargetColour(index % targetsPerType);
    if (properties.targets.getPrimaryTargetType(colour) == Gravisk::RgbAchievable) {
        // The achievable point is looked up by primary alone, so two types that both ask for it
        // share one position. Without a live state the stored target is used.
        Archive::ConstObjectPtr<GraviskState> const state(Archive::getFromContext(Halcyte::graviskStateTag));
        if (state)
            return state->getAchievableTarget(colour);
    }
    return properties.targets.getTarget(colour);
}

QBrush OutputColourSpaceTargetsLayerModel::getTargetBrush(unsigned int index) const
{
    return targetBrush(index % targetsPerType);
}

void OutputColourSpaceTargetsLayerModel::onProjectOpened()
{
    ColourSpaceTargetsLayerModel::onProjectOpened();
    m_editPreset = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
}

void OutputColourSpaceTargetsLayerModel::onProjectClosed()
{
    ColourSpaceTargetsLayerModel::onProjectClosed();
    m_editPreset = Archive::ConstObjectPtr<Preset>();
    m_selectedTypes.clear();
    // The list is emptied before the bars are refreshed because buildErrorBars walks it.
    m_entries.clear();
    refreshErrorBars();
}

void OutputColourSpaceTargetsLayerModel::handleSelectionChange(IdChangeSet const& deselected,
                                                               IdChangeSet const& selected)
{
    if (m_selectedTypes.apply(deselected, selected))
        cacheSelectedKeys();
}

// Builds the new list aside and swaps it in only if it differs, so an unchanged selection sends no
// signal. The result tells onEditPresetChange whether the signals have already gone out.
bool OutputColourSpaceTargetsLayerModel::cacheSelectedKeys()
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    std::vector<Entry> entries;
    for (Archive::ConstObjectPtr<FixtureTemplate> const& type : selectedObjects<FixtureTemplate>(m_selectedTypes)) {
        if (!m_editPreset || !m_editPreset->graviskPreset())
            continue;
        std::optional<Gravisk::OutputProperties> const properties =
            m_editPreset->graviskPreset()->getOutputProperties(type->key());
        if (!properties || properties->targets.targetsType == Gravisk::RgbMatchInput)
            continue;
        // The state id takes part in the comparison of entries, so a type that gains a live state
        // counts as a change although its key is the same.
        entries.push_back({type->key(), tracker ? tracker->getFixtureTemplateStateId(type->key()) : 0xFFFFFFFF});
    }
    if (entries == m_entries)
        return false;
    m_entries = std::move(entries);
    refreshErrorBars();
    emit targetCountChanged();
    return true;
}

void OutputColourSpaceTargetsLayerModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    // The new preset must be in place first, as cacheSelectedKeys filters the types by it. It is
    // kept even when nothing is selected, ready for the next selection.
    m_editPreset = Archive::ConstObjectPtr<Preset>(signal.newObject);
    if (!m_selectedTypes.any())
        return;
    if (cacheSelectedKeys())
        return;
    // The same types are still shown, but their stored targets may have moved, so the data signal
    // replaces the count signal.
    refreshErrorBars();
    emit targetDataChanged();
}

void OutputColourSpaceTargetsLayerModel::onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const&)
{
    if (m_selectedTypes.any())
        refreshErrorBars();
}

void OutputColourSpaceTargetsLayerModel::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const&)
{
    // Positions are worked out anew in getTargetPos, so there is no cached point to update before
    // signalling.
    emit targetDataChanged();
}

void OutputColourSpaceTargetsLayerModel::setMouseDownInternal(unsigned long index, bool down)
{
    // Remainders 0, 1 and 2 select patterns 2, 3 and 4: pressing marker 4 gives 4 % 3 + 2 = 3.
    // Release goes back to pattern 0.
    setTestPattern(down ? TestPatternType(index % targetsPerType + 2) : TestPatternType(0));
}

bool OutputColourSpaceTargetsLayerModel::setTargetPosInternal(unsigned long index, QPointF const& pos)
{
    // Only the primary is taken from the index. With two types shown, markers 1 and 4 lead to the
    // same command for both keys.
    std::set<FixTemplateKey> keys;
    for (Entry const& entry : m_entries)
        keys.insert(entry.key);
    std::unique_ptr<ArchiveCommand> command;
    switch (index % targetsPerType) {
    case Gravisk::Red:
        command = std::make_unique<SetOutputColourSpaceRedTargetCommand>(keys, pos, nullptr);
        break;
    case Gravisk::Green:
        command = std::make_unique<SetOutputColourSpaceGreenTargetCommand>(keys, pos, nullptr);
        break;
    default:
        command = std::make_unique<SetOutputColourSpaceBlueTargetCommand>(keys, pos, nullptr);
        break;
    }
    // Nothing is changed locally: the marker moves once onEditPresetChange delivers the edited
    // preset.
    return ArchiveCommand::execute(std::move(command));
}

std::vector<QLineF> OutputColourSpaceTargetsLayerModel::buildErrorBars() const
{
    std::vector<QLineF> bars;
    for (Entry const& entry : m_entries) {
        Archive::ConstObjectPtr<OutputColorimetry> const colorimetry(
            Archive::get(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, entry.stateId, Archive::CurrentDatabase));
        // A type whose colorimetry is missing has nothing to measure.
        if (!colorimetry)
            continue;
        GraviskGamut const& gamut =
            colorimetry->outputMatchesInput() ? colorimetry->videoInputGamut() : colorimetry->panelOutputGamut();
        // A gamut may yield no bar, so there can be fewer bars than entries, and a bar's position
        // in the list does not identify its type.
        if (std::optional<QLineF> const bar = errorBarOf(gamut))
            bars.push_back(*bar);
    }
    return bars;
}
