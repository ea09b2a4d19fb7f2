/*
 * Creates the reset, aspect-ratio and kind-mask actions, publishes them through the HalcyteActions
 * globals and turns their use into calls on the preset editor. Control runs both ways: a triggered
 * action edits the editor, and the editor's notifier signals bring the check marks back in line.
 * Entering and leaving two added child states switches the editor's modes, and the record state
 * also shows and hides the masks. Texts, visibility and ratio locks find a group's actions by
 * index, so the order of creation matters throughout.
 */
#include "halcyte_preset_tool.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QList>
#include <QState>

#include <initializer_list>

namespace {

constexpr char presetToolContext[] = "PresetTool";

// Translates at the moment of the call; a text already set on an action stays in the old language
// until retranslate() runs again.
QString presetToolText(char const* text)
{
    return QCoreApplication::translate(presetToolContext, text);
}

QAction* makePresetToolAction(QObject* parent, std::initializer_list<QString> icons)
{
    auto* const action = new QAction(parent);
    if (icons.size() != 0)
        action->setIcon(Gorvik::getDpiScaledIcon(icons));
    return action;
}

// Builds a mask toggle that starts checked but hidden. Qt disables a hidden action's shortcut too,
// so the bare letter key does nothing until the action is made visible.
QAction* makeKindMaskAction(QObject* parent, QActionGroup* group, std::initializer_list<QString> icons,
                            Preset::Kind kind, Qt::Key key)
{
    QAction* const action = makePresetToolAction(parent, icons);
    action->setCheckable(true);
    action->setChecked(true);
    action->setVisible(false);
    // The kind's bit travels with the action, so setMask() and refreshKindActions() need not know
    // which mask they handle.
    action->setData(QVariant::fromValue(int(kind)));
    action->setShortcut(QKeySequence(key));
    // The order of these calls fixes the index in actions(), on which the at(3) lookups and
    // retranslate() rely.
    group->addAction(action);
    return action;
}

QAction* makeAspectRatioAction(QObject* parent, QActionGroup* group, bool checked)
{
    QAction* const action = makePresetToolAction(parent, {});
    action->setCheckable(true);
    action->setChecked(checked);
    group->addAction(action);
    return action;
}

void setPresetToolTexts(QAction* action, QString const& text, QString const& tip, bool statusTip)
{
    if (!action)
        return;
    action->setText(text);
    action->setToolTip(tip);
    if (statusTip)
        action->setStatusTip(tip);
}

// The platform's feature bit of dynamic calibration, which the Gravisk mask needs.
constexpr quint64 presetToolGraviskFeature = 0x10000000;

} // namespace

// createActions() has to come first, since retranslate() and the connected slots use both groups
// without a null check. A state is added only where the machine has the parent state; otherwise
// the member stays null and that mode is not followed.
HalcytePresetTool::HalcytePresetTool(PresetEditor& editor, StateMachine& machine)
    : m_editor(editor)
    , m_machine(machine)
{
    createActions();
    if (m_machine.graviskModeState) {
        // The parent state owns the new state, not this tool, so the destructor has to take it out
        // again.
        m_graviskState = new QState(m_machine.graviskModeState);
        m_graviskState->setObjectName(QStringLiteral("presetTool"));
        connect(m_graviskState, &QState::entered, this, &HalcytePresetTool::enteredGraviskState);
        connect(m_graviskState, &QState::exited, this, &HalcytePresetTool::exitedGraviskState);
    }
    if (m_machine.recordPresetState) {
        m_recordState = new QState(m_machine.recordPresetState);
        m_recordState->setObjectName(QStringLiteral("presetTool"));
        connect(m_recordState, &QState::entered, this, &HalcytePresetTool::enteredRecordPresetState);
        connect(m_recordState, &QState::exited, this, &HalcytePresetTool::exitedRecordPresetState);
    }
    connect(m_editor.notifier(), &PresetEditorNotifier::kindMaskChanged, this, &HalcytePresetTool::refreshKindActions);
    connect(m_editor.notifier(), &PresetEditorNotifier::aspectRatioLockChanged, this,
            &HalcytePresetTool::refreshAspectRatioActions);
    retranslate();
}

// The QObject base deletes the children after this body has run, so the groups can still be asked
// for their actions here.
HalcytePresetTool::~HalcytePresetTool()
{
    StateMachine::removeAddedState(m_graviskState);
    StateMachine::removeAddedState(m_recordState);
    // The actions are children of this object and go with it; a global that
    // another tool has taken over since stays.
    QList<QAction*> own = m_kindMaskGroup->actions() + m_aspectRatioGroup->actions();
    own << m_resetActions[0] << m_resetActions[1] << m_resetActions[2];
    // Every global that createActions() assigns has to be in this list, or it would keep pointing
    // at a deleted action.
    for (QAction** action :
         {&HalcyteActions::resetViewport, &HalcyteActions::resetActiveAreaToCanvas, &HalcyteActions::resetActiveAreaToInput,
          &HalcyteActions::freeActiveAreaAspectRatio, &HalcyteActions::fourThreeActiveAreaAspectRatio,
          &HalcyteActions::sixteenNineActiveAreaAspectRatio, &HalcyteActions::presetColourMask,
          &HalcyteActions::presetPositionMask, &HalcyteActions::presetVideoMask, &HalcyteActions::presetGraviskMask})
        if (own.contains(*action))
            *action = nullptr;
}

// Overwrites the globals without looking at their old values, so they point to the actions of the
// tool made last.
void HalcytePresetTool::createActions()
{
    HalcyteActions::resetViewport = makePresetToolAction(this, {QStringLiteral(":/icons/reset_to_defaults_16x16.png")});
    // The two resets that need an input's resolution start disabled; the canvas reset is usable at
    // once.
    HalcyteActions::resetViewport->setEnabled(false);
    connect(HalcyteActions::resetViewport, &QAction::triggered, this, [this] { m_editor.resetViewport(); });
    HalcyteActions::resetActiveAreaToCanvas =
        makePresetToolAction(this, {QStringLiteral(":/icons/scaler_reset_to_canvas_16x16.png")});
    connect(HalcyteActions::resetActiveAreaToCanvas, &QAction::triggered, this,
            [this] { m_editor.resetActiveAreaToCanvas(); });
    HalcyteActions::resetActiveAreaToInput =
        makePresetToolAction(this, {QStringLiteral(":/icons/scaler_reset_to_input_16x16.png")});
    HalcyteActions::resetActiveAreaToInput->setEnabled(false);
    connect(HalcyteActions::resetActiveAreaToInput, &QAction::triggered, this,
            [this] { m_editor.resetActiveAreaToInput(); });

    m_aspectRatioGroup = new QActionGroup(this);
    m_aspectRatioGroup->setExclusive(true);
    HalcyteActions::freeActiveAreaAspectRatio = makeAspectRatioAction(this, m_aspectRatioGroup, true);
    HalcyteActions::fourThreeActiveAreaAspectRatio = makeAspectRatioAction(this, m_aspectRatioGroup, false);
    HalcyteActions::sixteenNineActiveAreaAspectRatio = makeAspectRatioAction(this, m_aspectRatioGroup, false);
    // The triggered signal comes from a user's choice or trigger(), not from setChecked(), so a
    // check mark updated from code does not come back as an edit.
    connect(m_aspectRatioGroup, &QActionGroup::triggered, this, &HalcytePresetTool::setAspectRatio);

    m_kindMaskGroup = new QActionGroup(this);
    m_kindMaskGroup->setExclusive(false);
    HalcyteActions::presetColourMask = makeKindMaskAction(
        this, m_kindMaskGroup,
        {QStringLiteral(":/icons/preset_colour_16x16.png"), QStringLiteral(":/icons/preset_colour_22x22.png")},
        Preset::ColourKind, Qt::Key_C);
    HalcyteActions::presetPositionMask = makeKindMaskAction(
        this, m_kindMaskGroup,
        {QStringLiteral(":/icons/preset_position_16x16.png"), QStringLiteral(":/icons/preset_position_22x22.png")},
        Preset::PositionKind, Qt::Key_P);
    HalcyteActions::presetVideoMask = makeKindMaskAction(
        this, m_kindMaskGroup,
        {QStringLiteral(":/icons/preset_video_17x16.png"), QStringLiteral(":/icons/preset_video_23x22.png")},
        Preset::VideoKind, Qt::Key_V);
    HalcyteActions::presetGraviskMask = makeKindMaskAction(
        this, m_kindMaskGroup, {QStringLiteral(":/icons/gravisk_16x16.png"), QStringLiteral(":/icons/gravisk_23x22.png")},
        Preset::GraviskKind, Qt::Key_D);
    connect(m_kindMaskGroup, &QActionGroup::triggered, this, &HalcytePresetTool::setMask);
    // Kept apart from the globals, which another tool may reassign; retranslate() and the
    // destructor go by these pointers.
    m_resetActions[0] = HalcyteActions::resetViewport;
    m_resetActions[1] = HalcyteActions::resetActiveAreaToCanvas;
    m_resetActions[2] = HalcyteActions::resetActiveAreaToInput;
}

// False as well while no platform definition is set, so the Gravisk mask stays hidden by default.
bool HalcytePresetTool::hasGraviskFeature() const
{
    return m_definition && (m_definition->capabilityFlags() & presetToolGraviskFeature) != 0;
}

// Hides the Gravisk mask at once when the new platform lacks the feature, even during recording.
// Showing it is left to showMaskActions() on entry into the record state.
void HalcytePresetTool::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_definition = definition;
    if (!hasGraviskFeature())
        m_kindMaskGroup->actions().at(3)->setVisible(false);
}

// Texts and actions are matched by position alone, so an action added or moved in createActions()
// needs the same change here.
void HalcytePresetTool::retranslate()
{
    QList<QAction*> const ratios = m_aspectRatioGroup->actions();
    QList<QAction*> const kinds = m_kindMaskGroup->actions();
    setPresetToolTexts(m_resetActions[0], presetToolText("Reset Viewport"),
                       presetToolText("Set the viewport to the resolution of the current input"), true);
    setPresetToolTexts(m_resetActions[1], presetToolText("Snap To Canvas"),
                       presetToolText("Set the active area to the canvas dimensions"), true);
    setPresetToolTexts(m_resetActions[2], presetToolText("Snap To Input"),
                       presetToolText("Set the active area to the resolution of the current input"), true);
    setPresetToolTexts(ratios.at(0), presetToolText("Free"), presetToolText("Free"), false);
    setPresetToolTexts(ratios.at(1), QStringLiteral("4:3"), QStringLiteral("4:3"), false);
    setPresetToolTexts(ratios.at(2), QStringLiteral("16:9"), QStringLiteral("16:9"), false);
    char const* const kindTexts[] = {"Toggle Colour Mask", "Toggle Position Mask", "Toggle Video Mask",
                                     "Toggle Gravisk Mask"};
    for (int i = 0; i < 4; ++i)
        setPresetToolTexts(kinds.at(i), presetToolText(kindTexts[i]), presetToolText(kindTexts[i]), false);
}

void HalcytePresetTool::enteredGraviskState()
{
    m_editor.enterGraviskMode();
}

void HalcytePresetTool::exitedGraviskState()
{
    m_editor.exitGraviskMode();
}

// Without the feature the fourth mask is left untouched, which keeps it hidden: it is created
// hidden, and setPlatformDefinition() hides it when the feature is lost.
void HalcytePresetTool::showMaskActions(bool visible)
{
    QList<QAction*> const kinds = m_kindMaskGroup->actions();
    for (int i = 0; i < 3; ++i)
        kinds.at(i)->setVisible(visible);
    if (hasGraviskFeature())
        kinds.at(3)->setVisible(visible);
}

void HalcytePresetTool::enteredRecordPresetState()
{
    showMaskActions(true);
    m_editor.enterRecordPresetMode();
}

void HalcytePresetTool::exitedRecordPresetState()
{
    showMaskActions(false);
    m_editor.exitRecordPresetMode();
}

// Checks each action whose bit is in the editor's mask. With a mask of binary 0101, for instance,
// an action holding 0100 is checked and one holding 0010 is unchecked.
void HalcytePresetTool::refreshKindActions()
{
    QSignalBlocker const blocker(m_kindMaskGroup);
    int const mask = int(m_editor.kindMask());
    for (QAction* action : m_kindMaskGroup->actions())
        action->setChecked((action->data().toInt() & mask) != 0);
}

void HalcytePresetTool::refreshAspectRatioActions()
{
    AspectRatioLock const lock = m_editor.activeAreaAspectRatioLock();
    QList<QAction*> const ratios = m_aspectRatioGroup->actions();
    QSignalBlocker const free(ratios.at(0));
    QSignalBlocker const fourThree(ratios.at(1));
    QSignalBlocker const sixteenNine(ratios.at(2));
    // Keeping the present ratio has no action: the exclusive group must let all go.
    m_aspectRatioGroup->setExclusive(false);
    ratios.at(0)->setChecked(lock == FreeAspectRatio);
    ratios.at(1)->setChecked(lock == AspectRatio4x3);
    ratios.at(2)->setChecked(lock == AspectRatio16x9);
    m_aspectRatioGroup->setExclusive(true);
}

// The action's place in the group picks the lock. An action from outside the group, or null,
// changes nothing.
void HalcytePresetTool::setAspectRatio(QAction* action)
{
    QList<QAction*> const ratios = m_aspectRatioGroup->actions();
    AspectRatioLock lock = FreeAspectRatio;
    if (action == ratios.at(0))
        lock = FreeAspectRatio;
    else if (action == ratios.at(1))
        lock = AspectRatio4x3;
    else if (action == ratios.at(2))
        lock = AspectRatio16x9;
    else
        return;
    m_editor.setActiveAreaAspectRatioLock(lock);
}

// Runs after Qt has flipped the check mark, so isChecked() is already the new state. The bit is
// cleared, then set again if checked: from binary 1111, unchecking the action with 0100 gives
// 1011. Starting from the editor's own mask preserves the other bits.
void HalcytePresetTool::setMask(QAction* action)
{
    int const kind = action->data().toInt();
    int mask = int(m_editor.kindMask()) & ~kind;
    if (action->isChecked())
        mask |= kind;
    m_editor.setMask(Preset::Kinds(mask));
}

// Fixtures take precedence: groups are considered only when no fixture selection is reported. With
// neither, or without a selection manager, the editor is handed a default-constructed bitvector in
// place of the earlier selection.
void HalcytePresetTool::handleSelectionChange()
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (selection && selection->isSelected(Halcyte::FIXTURE_ARRAY_ID, HalcyteSelectionManager::noId))
        m_editor.setSelection(Halcyte::FIXTURE_ARRAY_ID, selection->getSelection(Halcyte::FIXTURE_ARRAY_ID));
    else if (selection && selection->isSelected(Halcyte::GROUP_ARRAY_ID, HalcyteSelectionManager::noId))
        m_editor.setSelection(Halcyte::GROUP_ARRAY_ID, selection->getSelection(Halcyte::GROUP_ARRAY_ID));
    else
        m_editor.setSelection(0xFFFFFFFF, bitvector());
}
