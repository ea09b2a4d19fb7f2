/*
 * Edits the live-control universe through the generic field command; a row of such edits becomes
 * one undo step.
 */
#include <commands/live_controls/set_live_control_universe_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetLiveControlUniverseCommand::SetLiveControlUniverseCommand(unsigned short value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Control Universe"); },
                            Halcyte::liveControlProfileTag, &LiveControlProfile::universe, quint16(value), parent)
{
}

SetLiveControlUniverseCommand::~SetLiveControlUniverseCommand() = default;

bool SetLiveControlUniverseCommand::prepare()
{
    return differs();
}

int SetLiveControlUniverseCommand::id() const
{
    // One id for the whole class is what makes QUndoStack call mergeWith.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetLiveControlUniverseCommand::mergeWith(QUndoCommand const*)
{
    // The argument needs no look, since the shared id already proves its class. Going from 1 to 2
    // to 3 undoes straight to 1.
    return true;
}
