/*
 * Edits the start address of the live-control profile through the generic field command, and lets
 * successive edits collapse into one undo step.
 */
#include <commands/live_controls/set_live_control_start_address_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetLiveControlStartAddressCommand::SetLiveControlStartAddressCommand(unsigned short value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Control Start Address"); },
                            Halcyte::liveControlProfileTag, &LiveControlProfile::startAddress, quint16(value), parent)
{
}

SetLiveControlStartAddressCommand::~SetLiveControlStartAddressCommand() = default;

bool SetLiveControlStartAddressCommand::prepare()
{
    return differs();
}

int SetLiveControlStartAddressCommand::id() const
{
    // Initialised once, so that all commands of this class answer with the same id; QUndoStack
    // offers only equal ids for merging.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetLiveControlStartAddressCommand::mergeWith(QUndoCommand const*)
{
    // True makes the stack drop the newer command.
    return true;
}
