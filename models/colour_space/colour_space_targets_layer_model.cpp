/*
 * Gates target dragging on one cached flag, m_stackingActive, computed from two archive objects:
 * the stacking mode must be Member and the layer's stack group must be active. The public entry
 * points consult the flag and pass on to the virtual hooks ending in Internal, which do nothing
 * here. Each stacking handler takes its own half of the condition from the signal's new object and
 * reads the other half from the archive. The Gravisk state is cached from project opening to
 * closing, and setTestPattern() returns at once without it.
 */
#include "colour_space_targets_layer_model.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

namespace {

// Width 0 makes a cosmetic pen in Qt, so the outline stays one pixel wide however far the chart is
// zoomed.
QPen colourSpaceLayerPen(QColor const& colour)
{
    return QPen(QBrush(colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QBrush colourSpaceLayerBrush(int red, int green, int blue)
{
    // Alpha 192 of 255 leaves the marker about three quarters opaque, so the chart shows through.
    return QBrush(QColor(red, green, blue, 192), Qt::SolidPattern);
}

} // namespace

ColourSpaceTargetsLayerModel::ColourSpaceTargetsLayerModel(StackGroup group, QObject* parent)
    : ColourTargetsLayerModel(parent)
    , m_group(group)
    , m_disabledTargetPen(colourSpaceLayerPen(Qt::darkGray))
    , m_targetBrushes{colourSpaceLayerBrush(255, 128, 128), colourSpaceLayerBrush(128, 255, 128),
                      colourSpaceLayerBrush(128, 128, 255), colourSpaceLayerBrush(255, 255, 255)}
{
    // The disabled-click signal carries the index across queued connections.
    static int const indexType = qRegisterMetaType<std::size_t>("std::size_t");
    // The static makes the registration run once, at the first construction; its value is not
    // needed.
    Q_UNUSED(indexType)
}

ColourSpaceTargetsLayerModel::~ColourSpaceTargetsLayerModel() = default;

QBrush ColourSpaceTargetsLayerModel::defaultTargetBrush()
{
    return QBrush(QColor(255, 255, 255, 128), Qt::SolidPattern);
}

QPen ColourSpaceTargetsLayerModel::defaultTargetPen()
{
    return colourSpaceLayerPen(Qt::white);
}

QBrush ColourSpaceTargetsLayerModel::targetBrush(unsigned int colour) const
{
    // Clamps to the last of the four brushes, so colour 7 reads element 3 and not past the array.
    return m_targetBrushes[colour < 3 ? colour : 3];
}

bool ColourSpaceTargetsLayerModel::setTargetPos(unsigned long index, QPointF const& pos)
{
    // A refused move returns before the hook, so a subclass's edit is not reached while stacking
    // locks the targets.
    if (!isTargetDraggable(index))
        return false;
    return setTargetPosInternal(index, pos);
}

void ColourSpaceTargetsLayerModel::setMouseDown(unsigned long index, bool down)
{
    if (down && !isTargetDraggable(index))
        emit disabledTargetClicked(index);
    // The hook also runs for a locked target and for releases, so an override must not take the
    // call as proof that the target can be dragged.
    setMouseDownInternal(index, down);
}

QPen ColourSpaceTargetsLayerModel::getTargetPen(unsigned int index) const
{
    return isTargetDraggable(index) ? defaultTargetPen() : m_disabledTargetPen;
}

// The index is ignored here: the lock covers the whole layer.
bool ColourSpaceTargetsLayerModel::isTargetDraggable(unsigned long) const
{
    return !m_stackingActive;
}

void ColourSpaceTargetsLayerModel::onProjectOpened()
{
    m_graviskState = Archive::ConstObjectPtr<GraviskState>(Archive::get(Halcyte::graviskStateTag));
    refreshStackingActiveState();
}

void ColourSpaceTargetsLayerModel::onProjectClosed()
{
    m_graviskState = Archive::ConstObjectPtr<GraviskState>();
    // A pattern saved in this project must not be written back to the wall in the next one.
    m_savedTestPattern.reset();
    setStackingActiveState(false);
}

void ColourSpaceTargetsLayerModel::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    m_graviskState = Archive::ConstObjectPtr<GraviskState>(signal.newObject);
}

void ColourSpaceTargetsLayerModel::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<StackingMemberState> const state(signal.newObject);
    // A null state counts as inactive, and the archive is read for the mode only when the group is
    // active.
    setStackingActiveState(state && state->stackingActive(m_group) && isStackingMember());
}

void ColourSpaceTargetsLayerModel::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<StackingProperties> const properties(signal.newObject);
    setStackingActiveState(properties && properties->stackingMode == StackingMode::Member && isStackingActive());
}

void ColourSpaceTargetsLayerModel::refreshStackingActiveState()
{
    setStackingActiveState(isStackingMember() && isStackingActive());
}

void ColourSpaceTargetsLayerModel::setStackingActiveState(bool active)
{
    // Several handlers can reach the same answer, so only a real change makes the views fetch pens
    // and targets again.
    if (active == m_stackingActive)
        return;
    m_stackingActive = active;
    emit targetDataChanged();
}

bool ColourSpaceTargetsLayerModel::isStackingMember() const
{
    Archive::ConstObjectPtr<StackingProperties> const properties(Archive::get(Halcyte::stackingPropertiesTag));
    return properties && properties->stackingMode == StackingMode::Member;
}

bool ColourSpaceTargetsLayerModel::isStackingActive() const
{
    Archive::ConstObjectPtr<StackingMemberState> const state(Archive::get(Halcyte::stackingMemberStateTag));
    return state && state->stackingActive(m_group);
}

void ColourSpaceTargetsLayerModel::refreshErrorBars()
{
    std::vector<QLineF> bars = buildErrorBars();
    // QLineF compares its points with Qt's fuzzy comparison.
    if (bars == m_errorBars)
        return;
    // Stored before the signal, so a listener that calls errorBars() gets the new lines.
    m_errorBars = std::move(bars);
    emit errorBarsChanged();
}

void ColourSpaceTargetsLayerModel::setMouseDownInternal(unsigned long, bool) {}

bool ColourSpaceTargetsLayerModel::setTargetPosInternal(unsigned long, QPointF const&)
{
    return false;
}

std::vector<QLineF> ColourSpaceTargetsLayerModel::buildErrorBars() const
{
    return {};
}

std::optional<QLineF> ColourSpaceTargetsLayerModel::errorBarOf(GraviskGamut const& gamut)
{
    QPointF const white = gamut.whiteTarget();
    QPointF const valid = gamut.getValidWhiteTarget();
    // QPointF also compares fuzzily, so a mere rounding difference draws no bar.
    if (white == valid)
        return std::nullopt;
    return QLineF(white, valid);
}

void ColourSpaceTargetsLayerModel::setTestPattern(TestPatternType type)
{
    if (m_stackingActive || !m_graviskState)
        return;
    GraviskState::ShowTargetOnDrag const mode = m_graviskState->showTargetOnDrag;
    if (mode != GraviskState::Momentary && mode != GraviskState::Sticky)
        return;
    if (type != TestPatternType(0)) {
        // Only Momentary remembers the wall, and it must do so before the write below replaces the
        // pattern. Sticky saves nothing, so its pattern stays after the release.
        if (mode == GraviskState::Momentary) {
            Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
            if (state)
                m_savedTestPattern.emplace(state->testPatternOrFrame, state->testPatternEnabled);
        }
        writeVideoModeTestPattern(TestPatternTypeOrFrame(std::in_place_index<0>, type), true);
        return;
    }
    // With Momentary, a wall showing pattern P switched off is saved as (P, false) at the press
    // and gets exactly that pair back at the release. The mode is read afresh, so a release under
    // Sticky leaves the wall alone.
    if (mode == GraviskState::Momentary && m_savedTestPattern)
        writeVideoModeTestPattern(m_savedTestPattern->first, m_savedTestPattern->second);
    // Dropped in either mode, so that a later release cannot restore an outdated pattern.
    m_savedTestPattern.reset();
}

bool ColourSpaceTargetsLayerModel::writeVideoModeTestPattern(TestPatternTypeOrFrame const& pattern, bool enabled)
{
    // The wall's test pattern is live state of the processor, not project
    // data: it is edited directly and never becomes an undo step.
    return Archive::doEdit(
        [&pattern, enabled] {
            Archive::ObjectPtr<VideoModeState> const state(Archive::getMod(Halcyte::videoModeStateTag));
            if (!state)
                return false;
            state->testPatternOrFrame = pattern;
            state->setTestPatternEnabled(enabled);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}
