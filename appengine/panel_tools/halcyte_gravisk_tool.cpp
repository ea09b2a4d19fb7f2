/*
 * Creates the Gravisk actions, publishes them through the HalcyteActions globals and keeps them in
 * step with the project's stored state. A user action does not change the state machine or the
 * other check marks directly: it edits GraviskState or VideoModeState in the archive. The change
 * handlers then compare old and new objects, post enter or exit events and refresh the marks.
 * Edits made elsewhere therefore take the same path. Marks are refreshed with signals blocked, so
 * that a refresh does not start another edit.
 */
#include "halcyte_gravisk_tool.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <models/platform/platform_context.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QState>

#include <variant>

namespace {

namespace GraviskToolDetail {

// Translates at the time of the call, which lets the tables hold plain literals and retranslate
// run again after a language change.
QString graviskText(char const* text)
{
    return QCoreApplication::translate("GraviskTool", text);
}

// Without the blocker, setChecked would emit toggled, and an output action would answer by calling
// setTestPattern and editing the state that is just being shown.
void setCheckedSilently(QAction* action, bool checked)
{
    QSignalBlocker const blocker(action);
    action->setChecked(checked);
}

// The output actions, in the order their check marks are refreshed.
struct OutputAction {
    // The address of the global, not its value: the table is built before the actions exist, and
    // createActions fills the pointers in later.
    QAction** global;
    char const* icon;
    char const* text;
    // Cast to TestPatternType for the edit and kept as the action's data for matching; 0 is the
    // entry that shows video in place of a pattern.
    quint8 type;
};

OutputAction const outputActionTable[] = {
    {&HalcyteActions::graviskWhite, ":/icons/output_white_32x32.png", "Set Output To White", 8},
    {&HalcyteActions::graviskRed, ":/icons/output_red_32x32.png", "Set Output To Red", 2},
    {&HalcyteActions::graviskGreen, ":/icons/output_green_32x32.png", "Set Output To Green", 3},
    {&HalcyteActions::graviskBlue, ":/icons/output_blue_32x32.png", "Set Output To Blue", 4},
    {&HalcyteActions::graviskCyan, ":/icons/output_cyan_32x32.png", "Set Output To Cyan", 5},
    {&HalcyteActions::graviskMagenta, ":/icons/output_magenta_32x32.png", "Set Output To Magenta", 6},
    {&HalcyteActions::graviskYellow, ":/icons/output_yellow_32x32.png", "Set Output To Yellow", 7},
    {&HalcyteActions::graviskVideo, ":/icons/output_live_32x32.png", "Show Video", 0},
};

} // namespace GraviskToolDetail

} // namespace

using namespace GraviskToolDetail;

// The actions must exist before retranslate runs, since it reaches them through the globals
// without a null check.
HalcyteGraviskTool::HalcyteGraviskTool(StateMachine& stateMachine)
    : m_stateMachine(stateMachine)
{
    createActions();
    if (m_stateMachine.graviskModeState) {
        // Whatever takes the machine out of the task state, the mode goes off with it.
        auto* const follower = new QState(m_stateMachine.graviskModeState);
        // When the mode was switched off by an edit, this call finds the flag already cleared and
        // changes nothing; when the machine left the state for another reason, it clears the flag.
        connect(follower, &QState::exited, this, &HalcyteGraviskTool::exitGraviskMode);
    }
    retranslate();
}

// Resets just those globals that still point to this tool's actions, so a tool that has since
// installed its own keeps them. The actions are children of this object and are deleted after this
// body by QObject's destructor.
HalcyteGraviskTool::~HalcyteGraviskTool()
{
    QAction** const globals[] = {&HalcyteActions::enterGraviskMode,
                                 &HalcyteActions::exitGraviskMode,
                                 &HalcyteActions::highlightGraviskOutOfGamut,
                                 &HalcyteActions::highlightGraviskOverbright,
                                 &HalcyteActions::graviskNoPrimaryOnChange,
                                 &HalcyteActions::graviskMomentaryPrimaryOnChange,
                                 &HalcyteActions::graviskStickyPrimaryOnChange};
    for (QAction** global : globals) {
        if (m_actions.contains(*global))
            *global = nullptr;
    }
    for (OutputAction const& output : outputActionTable) {
        if (m_actions.contains(*output.global))
            *output.global = nullptr;
    }
}

void HalcyteGraviskTool::createActions()
{
    // Each action made here gets this object as parent, is published through its global and is
    // listed in m_actions, which the destructor consults.
    auto const make = [this](QAction** global, std::initializer_list<QString> icons, bool checkable) {
        auto* const action = new QAction(this);
        if (icons.size() != 0)
            action->setIcon(Gorvik::getDpiScaledIcon(icons));
        action->setCheckable(checkable);
        *global = action;
        m_actions.append(action);
        return action;
    };
    QAction* const enter = make(&HalcyteActions::enterGraviskMode,
                                {QStringLiteral(":/icons/gravisk_16x16.png"),
                                 QStringLiteral(":/icons/gravisk_32x32.png")},
                                false);
    enter->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::SHIFT) | Qt::Key_D));
    // Hidden until setPlatformConfiguration or activateGui finds that the platform supports the
    // mode.
    enter->setVisible(false);
    connect(enter, &QAction::triggered, this, &HalcyteGraviskTool::enterGraviskMode);

    QAction* const exit = make(&HalcyteActions::exitGraviskMode, {QStringLiteral(":/icons/back_22x22.png")}, false);
    connect(exit, &QAction::triggered, this, &HalcyteGraviskTool::exitGraviskMode);

    QAction* const outOfGamut = make(&HalcyteActions::highlightGraviskOutOfGamut,
                                     {QStringLiteral(":/icons/gravisk_out_of_gamut_32x32.png")}, true);
    // The signal triggered comes from activating the action, not from setChecked, so refreshing
    // the mark cannot come back here.
    connect(outOfGamut, &QAction::triggered, this,
            [this](bool on) { editGraviskState([on](GraviskState& state) { state.highlightOutOfGamut = on; }); });
    QAction* const overbright = make(&HalcyteActions::highlightGraviskOverbright,
                                     {QStringLiteral(":/icons/gravisk_overbright_32x32.png")}, true);
    connect(overbright, &QAction::triggered, this,
            [this](bool on) { editGraviskState([on](GraviskState& state) { state.highlightOverbright = on; }); });

    // The position in this array is cast to ShowTargetOnDrag below, so the order has to follow the
    // enum's values: index 0 belongs to the "Off" action, 1 to "Momentary" and 2 to "Sticky".
    QAction** const dragGlobals[] = {&HalcyteActions::graviskNoPrimaryOnChange,
                                     &HalcyteActions::graviskMomentaryPrimaryOnChange,
                                     &HalcyteActions::graviskStickyPrimaryOnChange};
    for (int i = 0; i < 3; ++i) {
        QAction* const action = make(dragGlobals[i], {}, true);
        auto const value = GraviskState::ShowTargetOnDrag(i);
        connect(action, &QAction::triggered, this,
                [this, value] { editGraviskState([value](GraviskState& state) { state.showTargetOnDrag = value; }); });
    }

    for (OutputAction const& output : outputActionTable) {
        QAction* const action = make(output.global, {QString::fromLatin1(output.icon)}, true);
        // Stored as uint because refreshCurrentTestPattern reads it back with toUInt to find the
        // action to check.
        action->setData(QVariant::fromValue<uint>(output.type));
        TestPatternType const type = TestPatternType(output.type);
        // Unlike triggered, toggled also fires when code changes the mark, which is why refreshes
        // go through setCheckedSilently. If Red is on and Green is checked, the edit stores 3 and
        // the refresh then unchecks Red without a second edit.
        connect(action, &QAction::toggled, this, [this, type](bool checked) { setTestPattern(type, checked); });
    }
}

// Can be called repeatedly; it sets texts only and leaves check marks, visibility and shortcuts
// alone.
void HalcyteGraviskTool::retranslate()
{
    QAction* const enter = HalcyteActions::enterGraviskMode;
    enter->setText(graviskText("Gravisk"));
    enter->setToolTip(graviskText("Gravisk"));
    QAction* const exit = HalcyteActions::exitGraviskMode;
    exit->setText(graviskText("Exit"));
    exit->setToolTip(graviskText("Exit Gravisk"));
    exit->setStatusTip(graviskText("Exit Gravisk"));
    struct Texts {
        QAction* action;
        char const* text;
        char const* tip;
    };
    Texts const texts[] = {
        {HalcyteActions::highlightGraviskOutOfGamut, "Out-of-gamut", "Highlight out-of-gamut pixels"},
        {HalcyteActions::highlightGraviskOverbright, "Overbright", "Highlight overbright pixels"},
        {HalcyteActions::graviskNoPrimaryOnChange, "Off", "Don't change test pattern"},
        {HalcyteActions::graviskMomentaryPrimaryOnChange, "Momentary", "Show primary colour when editing target"},
        {HalcyteActions::graviskStickyPrimaryOnChange, "Sticky", "Set primary colour when editing target"},
    };
    for (Texts const& entry : texts) {
        entry.action->setText(graviskText(entry.text));
        entry.action->setToolTip(graviskText(entry.tip));
        entry.action->setStatusTip(graviskText(entry.tip));
    }
    for (OutputAction const& output : outputActionTable) {
        QAction* const action = *output.global;
        action->setText(graviskText(output.text));
        action->setStatusTip(graviskText(output.text));
    }
}

// The list follows the table's order and is read from the globals at each call.
QList<QAction*> HalcyteGraviskTool::outputActions() const
{
    QList<QAction*> actions;
    for (OutputAction const& output : outputActionTable)
        actions.append(*output.global);
    return actions;
}

void HalcyteGraviskTool::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration.get());
    // The result is kept, because deactivateGui hides the action and activateGui needs to know
    // whether to show it again. Without a definition the mode counts as unsupported.
    m_supported = definition && definition->hasCapability(PlatformDefinition::DynamicCalibration);
    HalcyteActions::enterGraviskMode->setVisible(m_supported);
    PlatformContext const* const context = configuration.get();
    // With no configuration this is false, so the two highlight actions are hidden just as they
    // are offline.
    bool const online = context && !context->isOffline();
    HalcyteActions::highlightGraviskOutOfGamut->setVisible(online);
    HalcyteActions::highlightGraviskOverbright->setVisible(online);
}

void HalcyteGraviskTool::onProjectOpened()
{
    // Kept for refreshGraviskState, which looks the tracker up itself while this is empty.
    m_videoInputTracker = Archive::get(Halcyte::videoInputUsageTag);
    Archive::ConstObjectPtr<VideoModeState> const state = Archive::get(Halcyte::videoModeStateTag);
    // Change handlers run only on later changes, so the marks are brought up to date once from the
    // stored state.
    if (state)
        refreshCurrentTestPattern(*state);
}

void HalcyteGraviskTool::onProjectClosed()
{
    // Drops the closed project's tracker, so it is not used for the next project.
    m_videoInputTracker = Archive::ConstObjectPtr<VideoInputUsageTracker>();
}

void HalcyteGraviskTool::activateGui()
{
    HalcyteActions::enterGraviskMode->setVisible(m_supported);
    Archive::ConstObjectPtr<GraviskState> const state = Archive::get(Halcyte::graviskStateTag);
    // A null old state means that nothing has been shown yet: every mark is set, and if the mode
    // is already on, the enter event is posted as well.
    if (state)
        refreshGraviskState(nullptr, *state);
}

void HalcyteGraviskTool::deactivateGui()
{
    HalcyteActions::enterGraviskMode->setVisible(false);
}

void HalcyteGraviskTool::enterGraviskMode()
{
    setGraviskModeEnabled(true);
}

void HalcyteGraviskTool::exitGraviskMode()
{
    setGraviskModeEnabled(false);
}

// Writes just the flag in the archive; the state machine follows when refreshGraviskState sees the
// change.
void HalcyteGraviskTool::setGraviskModeEnabled(bool enabled)
{
    Archive::doEdit(
        [enabled] {
            Archive::ObjectPtr<GraviskState> const state = Archive::getMod(Halcyte::graviskStateTag);
            // Stops when the flag already has the wanted value. This ends the round trip in which
            // leaving the machine's state calls exitGraviskMode again.
            if (!state || state->graviskModeEnabled() == enabled)
                return false;
            state->setGraviskModeEnabled(enabled);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}

// Shared by the highlight and drag actions, each of which passes the single field it sets. The
// change runs on the modifiable object inside the edit and is skipped when the project has no such
// state.
void HalcyteGraviskTool::editGraviskState(std::function<void(GraviskState&)> const& change)
{
    Archive::doEdit(
        [&change] {
            Archive::ObjectPtr<GraviskState> const state = Archive::getMod(Halcyte::graviskStateTag);
            if (!state)
                return false;
            change(*state);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}

void HalcyteGraviskTool::setTestPattern(TestPatternType type, bool checked)
{
    // Type 0 is never an enabled pattern, so checking the video action switches the pattern off,
    // just as unchecking a colour does.
    bool const enabled = quint8(type) != 0 && checked;
    Archive::ConstObjectPtr<VideoModeState> const current = Archive::get(Halcyte::videoModeStateTag);
    if (!current)
        return;
    // Null when the variant holds a frame; the edit is then needed in any case.
    auto const* const currentType = std::get_if<TestPatternType>(&current->testPatternOrFrame);
    // Avoids an edit that would change nothing: with type 2 stored and enabled, checking Red again
    // stops here, while unchecking it differs in the enabled flag and goes on.
    bool const needed = !currentType || *currentType != type || current->testPatternEnabled != enabled;
    if (!needed)
        return;
    Archive::doEdit(
        [type, enabled] {
            Archive::ObjectPtr<VideoModeState> const state = Archive::getMod(Halcyte::videoModeStateTag);
            if (!state)
                return false;
            // When switching off, the stored pattern or frame stays as it was and only the flag is
            // cleared.
            if (enabled)
                state->testPatternOrFrame = type;
            state->setTestPatternEnabled(enabled);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}

void HalcyteGraviskTool::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<GraviskState> const now = signal.newObject;
    // A removed object leaves nothing to show, so the marks stay as they are.
    if (!now)
        return;
    Archive::ConstObjectPtr<GraviskState> const old = signal.oldObject;
    refreshGraviskState(old.get(), *now);
}

void HalcyteGraviskTool::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<VideoModeState> const now = signal.newObject;
    if (!now)
        return;
    Archive::ConstObjectPtr<VideoModeState> const old = signal.oldObject;
    // Other fields of the video mode do not affect the output marks, so changes to them are
    // ignored here.
    if (!old || old->testPatternOrFrame != now->testPatternOrFrame
        || old->testPatternEnabled != now->testPatternEnabled)
        refreshCurrentTestPattern(*now);
}

// Events are posted on a change of the mode only: on to off posts exit, off or unknown to on posts
// enter. On to on posts nothing, and neither does a first refresh with the mode off.
void HalcyteGraviskTool::refreshGraviskState(GraviskState const* old, GraviskState const& now)
{
    bool const wasOn = old && old->graviskModeEnabled();
    if (old && wasOn && !now.graviskModeEnabled()) {
        m_stateMachine.postEvent(new QEvent(ExitGraviskModeEventType));
    } else if (now.graviskModeEnabled() && !wasOn) {
        // The calibration works on the edit preset's input, so it becomes the one selected.
        Archive::ConstObjectPtr<Preset> const editPreset = Archive::get(Halcyte::editPresetTag);
        // The cached tracker can still be empty here, for example when this runs before
        // onProjectOpened, so it is fetched from the archive as a fallback.
        Archive::ConstObjectPtr<VideoInputUsageTracker> const tracker =
            m_videoInputTracker ? m_videoInputTracker : Archive::ConstObjectPtr<VideoInputUsageTracker>(
                                                           Archive::get(Halcyte::videoInputUsageTag));
        // Without an edit preset or a tracker there is no input to look up, and 0xFFFFFFFF is
        // passed on in its place.
        unsigned int const inputId =
            editPreset && tracker ? tracker->getVideoInputIdForKey(editPreset->currentInputKey()) : 0xFFFFFFFF;
        // Selected before the enter event is posted, so the new selection is in place when the
        // machine handles it.
        if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get())
            selection->selectVideoInput(inputId, SelectionManager::ClearAndSelect);
        m_stateMachine.postEvent(new QEvent(EnterGraviskModeEventType));
    }
    if (!old || old->highlightOutOfGamut != now.highlightOutOfGamut)
        setCheckedSilently(HalcyteActions::highlightGraviskOutOfGamut, now.highlightOutOfGamut);
    if (!old || old->highlightOverbright != now.highlightOverbright)
        setCheckedSilently(HalcyteActions::highlightGraviskOverbright, now.highlightOverbright);
    // The three marks are derived from one value, so at most one of them is checked; they are set
    // every time without comparing with the old state.
    setCheckedSilently(HalcyteActions::graviskNoPrimaryOnChange, now.showTargetOnDrag == GraviskState::Off);
    setCheckedSilently(HalcyteActions::graviskMomentaryPrimaryOnChange,
                       now.showTargetOnDrag == GraviskState::Momentary);
    setCheckedSilently(HalcyteActions::graviskStickyPrimaryOnChange, now.showTargetOnDrag == GraviskState::Sticky);
}

void HalcyteGraviskTool::refreshCurrentTestPattern(VideoModeState const& state)
{
    // A disabled pattern is shown as type 0, which is the data of the video action. With type 3
    // stored, Green is checked while the pattern is enabled and "Show Video" once it is disabled.
    TestPatternTypeOrFrame const shown =
        state.testPatternEnabled ? state.testPatternOrFrame : TestPatternTypeOrFrame(TestPatternType(0));
    // Points into shown, which must therefore outlive the loop. An enabled frame gives null here,
    // and all output actions end up unchecked.
    auto const* const type = std::get_if<TestPatternType>(&shown);
    for (QAction* action : outputActions())
        setCheckedSilently(action, type && uint(quint8(*type)) == action->data().toUInt());
}
