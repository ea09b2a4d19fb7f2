/*
 * Shows the group mask and a status tip while a preset is being recorded, then clears the mask
 * flags and goes back to the state remembered by followStateChange().
 */
#include "record_preset_interaction.h"

#include "canvas_fixture.h"

#include <QCoreApplication>

void RecordPresetInteraction::enteredRecordPresetState()
{
    m_d.setState(CanvasScenePrivate::RecordPreset);
    m_d.setGroupMaskVisible(true);
    m_d.statusTips().push(
        [] { return QCoreApplication::translate("CanvasScenePrivate", "Click groups to edit group mask, Escape to cancel"); });
}

void RecordPresetInteraction::exitedRecordPresetState()
{
    // This state change itself makes followStateChange() reset m_stateBefore to Idle, so read the
    // member before it, not after.
    m_d.setState(m_stateBefore);
    m_d.changeAllFixtureFlags(CanvasFixture::GroupMask | CanvasFixture::GroupMasked, false);
    m_d.statusTips().pop();
}

void RecordPresetInteraction::followStateChange(CanvasScenePrivate::State oldState, CanvasScenePrivate::State newState)
{
    if (newState == CanvasScenePrivate::RecordPreset)
        m_stateBefore = oldState;
    else if (oldState == CanvasScenePrivate::RecordPreset)
        m_stateBefore = CanvasScenePrivate::Idle;
}
