/*
 * Lets the user pick the source or target colour of a colour replacement from a snapshot of the
 * video. Checking an action stores the target and posts an event; entering the picker state
 * requests the snapshot, whose arrival fills the frame that handleMouse() samples for the editor.
 * A pick ends through the state machine too, with the clean-up in the exit handler. The stored
 * target doubles as the sign that a pick is in progress. Separately, the input lock and the
 * low-latency setting decide whether the actions are enabled.
 */
#include "halcyte_video_frame_eye_dropper.h"

#include <appengine/halcyte_actions.h>
#include <appengine/parts/canvas_active_area.h>
#include <models/presets/preset_editor.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/snapshot_operations.h>

#include <models/platform/platform_context.h>

#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <gorvik_gui/dpi.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QState>

#include <cmath>

namespace {

// The second capability word's bit for snapshots that low latency switches off.
constexpr quint64 eyeDropperSnapshotsOffInLowLatency = 0x4000;
constexpr char eyeDropperContext[] = "VideoFrameEyeDropper";

QString eyeDropperText(char const* text)
{
    return QCoreApplication::translate(eyeDropperContext, text);
}

void setEyeDropperTips(QAction* action, QString const& tip)
{
    if (!action)
        return;
    action->setToolTip(tip);
    action->setStatusTip(tip);
}

} // namespace

HalcyteVideoFrameEyeDropper::HalcyteVideoFrameEyeDropper(StateMachine& machine, PresetEditor& editor,
                                                         CanvasActiveArea& activeArea, QObject* parent)
    : QObject(parent)
    , m_machine(machine)
    , m_editor(editor)
    , m_activeArea(activeArea)
{
    createActions();
    createStates();
    retranslateActions();
    connect(m_editor.notifier(), &PresetEditorNotifier::currentInputLockChanged, this,
            [this](bool locked) { currentInputLockChange(locked); });
}

HalcyteVideoFrameEyeDropper::~HalcyteVideoFrameEyeDropper()
{
    // Qt keeps override cursors on an application-wide stack, so one left by an unfinished pick
    // has to be popped here.
    if (m_overrideCursor)
        QApplication::restoreOverrideCursor();
    StateMachine::removeAddedState(m_pickerState);
    // The actions are children of this object and go with it; globals another dropper took over stay.
    if (HalcyteActions::colourReplaceSourceEyeDropper && HalcyteActions::colourReplaceSourceEyeDropper->parent() == this)
        HalcyteActions::colourReplaceSourceEyeDropper = nullptr;
    if (HalcyteActions::colourReplaceTargetEyeDropper && HalcyteActions::colourReplaceTargetEyeDropper->parent() == this)
        HalcyteActions::colourReplaceTargetEyeDropper = nullptr;
}

void HalcyteVideoFrameEyeDropper::createActions()
{
    QIcon const icon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/dropper_16x16.png")});
    // Listens to toggled rather than triggered, so that unchecking from code reaches pickColour()
    // too, which then sorts out the changes that count.
    auto make = [this, &icon](PickTarget target) {
        auto* const action = new QAction(icon, QString(), this);
        action->setCheckable(true);
        action->setEnabled(false);
        connect(action, &QAction::toggled, this, [this, target](bool checked) { pickColour(target, checked); });
        return action;
    };
    HalcyteActions::colourReplaceSourceEyeDropper = make(SourceColour);
    HalcyteActions::colourReplaceTargetEyeDropper = make(TargetColour);
    m_sourceAction = HalcyteActions::colourReplaceSourceEyeDropper;
    m_targetAction = HalcyteActions::colourReplaceTargetEyeDropper;
}

void HalcyteVideoFrameEyeDropper::createStates()
{
    if (!m_machine.colourPickerState)
        return;
    m_pickerState = new QState(m_machine.colourPickerState);
    m_pickerState->setObjectName(QStringLiteral("videoFrameEyeDropper"));
    connect(m_pickerState, &QState::entered, this, &HalcyteVideoFrameEyeDropper::enteredColourPickerState);
    connect(m_pickerState, &QState::exited, this, &HalcyteVideoFrameEyeDropper::exitedColourPickerState);
}

void HalcyteVideoFrameEyeDropper::retranslate()
{
    retranslateActions();
}

// The tips name low latency just when it blocks picking; an unlocked input disables the actions
// without changing the tips.
void HalcyteVideoFrameEyeDropper::retranslateActions()
{
    if (!m_bypassOn || m_bypassPickAllowed) {
        setEyeDropperTips(m_sourceAction,
                          eyeDropperText("Pick source colour from video"));
        setEyeDropperTips(m_targetAction,
                          eyeDropperText("Pick target colour from video"));
    } else {
        QString const unavailable = eyeDropperText("The eyedropper is unavailable in Low Latency mode");
        setEyeDropperTips(m_sourceAction, unavailable);
        setEyeDropperTips(m_targetAction, unavailable);
    }
}

// Picking needs a locked input, and low latency blocks it just on platforms that switch snapshots
// off then. With the input locked, bypass on and picking not allowed, this is true && (false ||
// false), hence disabled.
void HalcyteVideoFrameEyeDropper::applyEnabledRule()
{
    bool const enabled = m_inputLocked && (!m_bypassOn || m_bypassPickAllowed);
    for (QAction* action : {m_sourceAction, m_targetAction})
        if (action)
            action->setEnabled(enabled);
}

void HalcyteVideoFrameEyeDropper::postMachineEvent(int type)
{
    m_machine.postEvent(new QEvent(QEvent::Type(type)));
}

// m_pickTarget has to be set before the other action is unchecked. Going from source to target,
// the nested call is pickColour(SourceColour, false); it finds TargetColour stored and posts no
// exit that would end the new pick.
void HalcyteVideoFrameEyeDropper::pickColour(PickTarget target, bool checked)
{
    QAction* const other = target == SourceColour ? m_targetAction
                                                  : m_sourceAction;
    if (checked) {
        m_pickTarget = target;
        postMachineEvent(EnterColourPickerEventType);
        // The other action's handler then sees another target and posts nothing.
        if (other)
            other->setChecked(false);
    } else if (m_pickTarget == target) {
        postMachineEvent(ExitColourPickerEventType);
    }
}

void HalcyteVideoFrameEyeDropper::enteredColourPickerState()
{
    CanvasActiveAreaGeometry const& geometry = m_activeArea.geometry();
    // Kept for the length of the pick: clicks are mapped through this scene rectangle, while the
    // snapshot is requested in the pixel rectangle.
    m_pickingRect = geometry.sceneRect();
    QRect const area = geometry.pixelRect();
    bool const committed = Archive::doEdit(
        [area] {
            Archive::ObjectPtr<VideoSnapshotState> const state(Archive::getMod(Halcyte::videoSnapshotStateTag));
            // Returning false reports that nothing was requested, so the check below leaves the
            // picker state instead of waiting for a frame.
            if (!state)
                return false;
            state->requestEyeDropperSnapshot(area, area);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
    if (!committed) {
        postMachineEvent(ExitColourPickerEventType);
        return;
    }
    // The flag allows one push per pick, matching the single restore on exit.
    if (!m_overrideCursor) {
        // Without the dropper picture a cross still shows where the pick lands.
        QPixmap const dropper = Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/dropper_16x16.png"));
        QApplication::setOverrideCursor(dropper.isNull() ? QCursor(Qt::CrossCursor) : QCursor(dropper, 0, 15));
        m_overrideCursor = true;
    }
    // Runs waiting events inside the entry handler, so other slots of this object may be called
    // from here; the rectangle and the cursor flag are set by then.
    QCoreApplication::processEvents();
}

// The target is cleared first: a snapshot arriving from then on is ignored, and unchecking the
// actions at the end calls pickColour() without posting another exit event.
void HalcyteVideoFrameEyeDropper::exitedColourPickerState()
{
    m_pickTarget = NotPicking;
    m_frame = QImage();
    m_framePixmap = QPixmap();
    emit notifier()->videoFrameChanged();
    Archive::doEdit([] { return HalcyteOperations::resetSnapshot(false); }, {}, {}, Archive::CurrentDatabase);
    if (m_overrideCursor) {
        QApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    for (QAction* action : {m_sourceAction, m_targetAction})
        if (action)
            action->setChecked(false);
}

// A removed state object or an empty image leaves the last frame in place.
void HalcyteVideoFrameEyeDropper::onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_pickTarget == NotPicking)
        return;
    Archive::ConstObjectPtr<VideoSnapshotState> const state = signal.newObject;
    if (!state || state->image.isNull())
        return;
    // A deep copy, so the sampled pixels do not depend on the image held by the database object.
    m_frame = state->image.copy();
    m_framePixmap = QPixmap::fromImage(m_frame);
    emit notifier()->videoFrameChanged();
}

// Maps the click from the scene rectangle to the frame by proportion, as their sizes may differ.
// With left 100, width 200 and a frame 1920 wide, x = 150 gives u = 0.25 and column 480. Clicks
// before the frame arrives are ignored; one outside the rectangle ends the pick without a colour.
void HalcyteVideoFrameEyeDropper::handleMouse(QPointF const& scenePos)
{
    if (m_pickTarget == NotPicking || m_frame.isNull())
        return;
    QPoint const rounded(qRound(scenePos.x()), qRound(scenePos.y()));
    if (m_pickingRect.contains(rounded)) {
        // Rounding can admit a point just outside: with left 100, x = 99.6 rounds to 100, yet u is
        // negative and fails the range check below. That check also keeps the truncated column at
        // width - 1 at most.
        double const u = (scenePos.x() - m_pickingRect.left()) / m_pickingRect.width();
        double const v = (scenePos.y() - m_pickingRect.top()) / m_pickingRect.height();
        // On the right or bottom edge nothing is picked and picking goes on.
        if (!(u >= 0 && u < 1 && v >= 0 && v < 1))
            return;
        QColor const colour = m_frame.pixelColor(int(u * m_frame.width()), int(v * m_frame.height()));
        if (m_pickTarget == TargetColour)
            m_editor.setColourReplaceTarget(colour);
        else
            m_editor.setColourReplaceSource(colour);
    }
    postMachineEvent(EnterIdleModeEventType);
}

// Ends the pick on a press outside the rectangle or on a key other than Shift and Control, and
// returns true when it has done so. A press inside returns false, which leaves the click for
// handleMouse().
bool HalcyteVideoFrameEyeDropper::tryCancel(QObject*, QEvent* event)
{
    if (m_pickTarget == NotPicking || !event)
        return false;
    if (event->type() == QEvent::GraphicsSceneMousePress) {
        QPointF const p = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        if (m_pickingRect.contains(QPoint(qRound(p.x()), qRound(p.y()))))
            return false;
    } else if (event->type() == QEvent::KeyPress) {
        int const key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control)
            return false;
    } else {
        return false;
    }
    postMachineEvent(EnterIdleModeEventType);
    return true;
}

void HalcyteVideoFrameEyeDropper::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration.get());
    // Without a platform definition, picking counts as allowed.
    m_bypassPickAllowed = !definition || (definition->capabilityFlags2() & eyeDropperSnapshotsOffInLowLatency) == 0;
    applyEnabledRule();
    retranslateActions();
}

void HalcyteVideoFrameEyeDropper::refreshBypassFromProject()
{
    Archive::ConstObjectPtr<VideoProperties> const properties(Archive::get(Halcyte::videoPropertiesTag));
    refreshFrontEndBypassEnabled(properties && (properties->lowLatencyEnabled || properties->ultraLowLatencyEnabled));
}

// The second call reapplies the enabled rule even when the bypass value is unchanged and the first
// has returned early.
void HalcyteVideoFrameEyeDropper::onProjectOpened()
{
    refreshBypassFromProject();
    currentInputLockChange(m_editor.isCurrentInputLocked());
}

void HalcyteVideoFrameEyeDropper::onVideoPropertiesChange(Archive::ObjectChangeSignal const&)
{
    refreshBypassFromProject();
}

void HalcyteVideoFrameEyeDropper::refreshFrontEndBypassEnabled(bool on)
{
    if (on == m_bypassOn)
        return;
    m_bypassOn = on;
    applyEnabledRule();
    retranslateActions();
    // Low latency switched on during a pick ends it, since the disabled actions can no longer be
    // unchecked by the user.
    if (m_bypassOn && !m_bypassPickAllowed && m_pickTarget != NotPicking)
        postMachineEvent(ExitColourPickerEventType);
}

void HalcyteVideoFrameEyeDropper::currentInputLockChange(bool locked)
{
    m_inputLocked = locked;
    applyEnabledRule();
    retranslateActions();
}
