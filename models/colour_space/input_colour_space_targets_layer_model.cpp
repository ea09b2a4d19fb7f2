/*
 * Maps a flat marker index onto a sorted set of input keys plus one of four colours, and reads
 * each position on demand instead of keeping a list of points. The selection, the edit preset and
 * the video input states arrive through separate handlers, which update the cached members first
 * and then signal that markers or error bars need redrawing. A drag leaves those members alone: it
 * runs a command, and the stored result comes back through onEditPresetChange. Error bars stay
 * empty until onProjectOpened has found the usage tracker.
 */
#include "input_colour_space_targets_layer_model.h"

#include <models/project/selected_objects.h>

#include <commands/gravisk/input_colour_space_target_commands.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <iterator>
#include <memory>

namespace {

// The key whose override setting decides whether dragging is locked, and whose state fills the
// computed targets when a project opens.
constexpr VideoInputKey inputLayerHdmi0{VideoInputType::Hdmi, 0};

// Gives no value when there is no preset or it has no Gravisk part, so callers need only one test
// before using the properties.
std::optional<Gravisk::InputProperties> inputLayerProperties(Archive::ConstObjectPtr<Preset> const& preset,
                                                             VideoInputKey const& key)
{
    if (!preset || !preset->graviskPreset())
        return std::nullopt;
    return preset->graviskPreset()->getInputProperties(key);
}

Archive::ConstObjectPtr<VideoInputState> inputLayerState(unsigned int id)
{
    return Archive::ConstObjectPtr<VideoInputState>(
        Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase));
}

} // namespace

InputColourSpaceTargetsLayerModel::InputColourSpaceTargetsLayerModel(QObject* parent)
    : ColourSpaceTargetsLayerModel(StackGroup::Input, parent)
    , m_selection(Halcyte::VIDEO_INPUT_ARRAY_ID)
{
}

InputColourSpaceTargetsLayerModel::~InputColourSpaceTargetsLayerModel() = default;

unsigned int InputColourSpaceTargetsLayerModel::getTargetCount() const
{
    // Three selected inputs give 12 markers, indexed 0 to 11.
    return targetsPerInput * unsigned(m_selectedKeys.size());
}

QPointF InputColourSpaceTargetsLayerModel::getTargetPos(unsigned int index) const
{
    // With two keys selected, index 6 gives item 1 and colour 2, the blue target of the second
    // key. Index 8 gives item 2, which is past the end and yields (0, 0).
    std::size_t const item = index / targetsPerInput;
    if (item >= m_selectedKeys.size())
        return QPointF();
    return getTargetPos(*std::next(m_selectedKeys.begin(), std::ptrdiff_t(item)), index % targetsPerInput);
}

QPointF InputColourSpaceTargetsLayerModel::getTargetPos(VideoInputKey const& key, unsigned int colour) const
{
    // Checked before the number is cast to TargetColour below, so that getTarget is only asked for
    // one of the four colours.
    if (colour > Gravisk::White)
        return QPointF();
    std::optional<Gravisk::InputProperties> const properties = inputLayerProperties(m_editPreset, key);
    if (!properties)
        return QPointF();
    // The override flag counts only for HDMI keys; an input of another type keeps its stored
    // targets even if its flag is set. There is one computed set, shared by the HDMI keys.
    Gravisk::Targets const& targets = key.type == VideoInputType::Hdmi && properties->inputOverridesTargets
                                          ? m_computedHdmiTargets
                                          : properties->targets;
    return targets.getTarget(Gravisk::TargetColour(colour));
}

QBrush InputColourSpaceTargetsLayerModel::getTargetBrush(unsigned int index) const
{
    // Depends on the colour alone, so the red markers of different inputs look the same.
    return targetBrush(index % targetsPerInput);
}

bool InputColourSpaceTargetsLayerModel::isTargetDraggable(unsigned long) const
{
    // The index is ignored because the lock covers the whole layer: a drag writes to all selected
    // inputs, not just to the one whose marker was grabbed.
    return !m_draggingDisabled && !stackingActive();
}

void InputColourSpaceTargetsLayerModel::onProjectOpened()
{
    ColourSpaceTargetsLayerModel::onProjectOpened();
    // The preset and tracker are fetched here because later position and error bar queries read
    // these members without looking them up again.
    m_editPreset = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
    m_usageTracker = Archive::ConstObjectPtr<VideoInputUsageTracker>(Archive::get(Halcyte::videoInputUsageTag));
    if (!m_usageTracker)
        return;
    quint32 const id = m_usageTracker->getVideoInputIdForKey(inputLayerHdmi0);
    // This id is taken to mean that the tracker has no such input; the computed targets then keep
    // the values they had.
    if (id == 0xFFFFFFFF)
        return;
    if (Archive::ConstObjectPtr<VideoInputState> const state = inputLayerState(id))
        cacheComputedHdmiTargets(*state);
}

void InputColourSpaceTargetsLayerModel::onProjectClosed()
{
    ColourSpaceTargetsLayerModel::onProjectClosed();
    // Both pointers are dropped before the keys are cleared, since setSelectedKeys recalculates
    // the drag lock and the error bars and should find nothing of the closed project.
    m_editPreset = Archive::ConstObjectPtr<Preset>();
    m_usageTracker = Archive::ConstObjectPtr<VideoInputUsageTracker>();
    m_selection.clear();
    setSelectedKeys({});
}

void InputColourSpaceTargetsLayerModel::cacheComputedHdmiTargets(VideoInputState const& state)
{
    GraviskGamut const& gamut = state.gamut();
    m_computedHdmiTargets.setTarget(Gravisk::Red, gamut.redTarget());
    m_computedHdmiTargets.setTarget(Gravisk::Green, gamut.greenTarget());
    m_computedHdmiTargets.setTarget(Gravisk::Blue, gamut.blueTarget());
    m_computedHdmiTargets.setTarget(Gravisk::White, gamut.whiteTarget());
    // The cache is updated even for an unselected input, so it is current if that input is
    // selected later; only the redraw is skipped.
    if (m_selectedKeys.count(state.key))
        emit targetDataChanged();
}

void InputColourSpaceTargetsLayerModel::setSelectedKeys(std::set<VideoInputKey> const& keys)
{
    // An unchanged set stops here, which spares the views a count change and the error bars a
    // rebuild.
    if (keys == m_selectedKeys)
        return;
    // Stored before the signal, because a listener that asks for the target count or a position
    // reads this member. The lock follows, as it depends on which keys are selected.
    m_selectedKeys = keys;
    emit targetCountChanged();
    refreshDraggingDisabled();
    refreshErrorBars();
}

void InputColourSpaceTargetsLayerModel::handleSelectionChange(IdChangeSet const& deselected,
                                                              IdChangeSet const& selected)
{
    if (!m_selection.apply(deselected, selected))
        return;
    // An input whose state is missing has no key to show.
    std::set<VideoInputKey> keys;
    // The selection holds array ids while the layer works with keys, so each id is resolved to its
    // state. The set sorts the keys and drops duplicates.
    for (Archive::ConstObjectPtr<VideoInputState> const& state : selectedObjects<VideoInputState>(m_selection))
        keys.insert(state->key);
    setSelectedKeys(keys);
}

void InputColourSpaceTargetsLayerModel::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (signal.changes) {
        for (Archive::ArrayObjectChange const& change : *signal.changes) {
            Archive::ConstObjectPtr<VideoInputState> const state(change.newObject);
            // A removed input has no new object and is passed over. Other input types carry
            // nothing for the computed targets.
            if (state && state->key.type == VideoInputType::Hdmi)
                cacheComputedHdmiTargets(*state);
        }
    }
    // Runs even when no HDMI state changed or the signal lists no changes, since bars are built
    // from the gamut of selected inputs of any type.
    if (!m_selectedKeys.empty())
        refreshErrorBars();
}

void InputColourSpaceTargetsLayerModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    // Kept even with nothing selected, so that a later selection reads the current preset. The
    // refreshes can be left out then, as an empty layer has no markers and its lock is already
    // off.
    m_editPreset = Archive::ConstObjectPtr<Preset>(signal.newObject);
    if (m_selectedKeys.empty())
        return;
    refreshDraggingDisabled();
    refreshErrorBars();
    emit targetDataChanged();
}

void InputColourSpaceTargetsLayerModel::refreshDraggingDisabled()
{
    std::optional<Gravisk::InputProperties> const properties = inputLayerProperties(m_editPreset, inputLayerHdmi0);
    bool const disabled =
        properties && properties->inputOverridesTargets && m_selectedKeys.count(inputLayerHdmi0) != 0;
    // Signals only when the lock flips. Selecting a second input while the override stays on
    // leaves it true and sends nothing.
    if (disabled == m_draggingDisabled)
        return;
    m_draggingDisabled = disabled;
    emit targetDataChanged();
}

void InputColourSpaceTargetsLayerModel::setMouseDownInternal(unsigned long index, bool down)
{
    // Pressing red, green or blue selects pattern 2, 3 or 4, and releasing any marker, white
    // included, goes back to pattern 0. Pressing white leaves the current pattern as it is.
    if (!down) {
        setTestPattern(TestPatternType(0));
        return;
    }
    unsigned int const colour = unsigned(index % targetsPerInput);
    // The white has no test pattern of its own.
    if (colour < Gravisk::White)
        setTestPattern(TestPatternType(colour + 2));
}

bool InputColourSpaceTargetsLayerModel::setTargetPosInternal(unsigned long index, QPointF const& pos)
{
    std::unique_ptr<ArchiveCommand> command;
    // The index serves only to pick the colour. Index 5 is green of the second input, yet the
    // command sets green for every selected key.
    switch (index % targetsPerInput) {
    case Gravisk::Red:
        command = std::make_unique<SetInputColourSpaceRedTargetCommand>(m_selectedKeys, pos, nullptr);
        break;
    case Gravisk::Green:
        command = std::make_unique<SetInputColourSpaceGreenTargetCommand>(m_selectedKeys, pos, nullptr);
        break;
    case Gravisk::Blue:
        command = std::make_unique<SetInputColourSpaceBlueTargetCommand>(m_selectedKeys, pos, nullptr);
        break;
    default:
        // The white marker does not follow the pointer: it moves to the
        // stored white when the edit preset's change refreshes the markers.
        ArchiveCommand::execute(std::make_unique<SetInputColourSpaceWhiteTargetCommand>(m_selectedKeys, pos, nullptr));
        return false;
    }
    // The result of the command is passed on, so the caller learns whether the new position was
    // taken.
    return ArchiveCommand::execute(std::move(command));
}

std::vector<QLineF> InputColourSpaceTargetsLayerModel::buildErrorBars() const
{
    std::vector<QLineF> bars;
    if (!m_usageTracker)
        return bars;
    for (VideoInputKey const& key : m_selectedKeys) {
        quint32 const id = m_usageTracker->getVideoInputIdForKey(key);
        Archive::ConstObjectPtr<VideoInputState> const state = inputLayerState(id);
        // An input without a state, or whose gamut yields no bar, is left out, so the list can be
        // shorter than the selection and its positions do not match key positions.
        if (!state)
            continue;
        if (std::optional<QLineF> const bar = errorBarOf(state->gamut()))
            bars.push_back(*bar);
    }
    return bars;
}
