/*
 * Ties a bool to the fineControls field of the IVRA mode singleton. The undo text is passed as a
 * function, so it is translated when called, not here.
 */
#include <commands/live_controls/ivra_fine_controls_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

IvraFineControlsCommand::IvraFineControlsCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Toggle IVRA Fine Controls"); },
                            Halcyte::ivraModePropertiesTag, &IvraModeData::fineControls, bool(value), parent)
{
}

IvraFineControlsCommand::~IvraFineControlsCommand() = default;

bool IvraFineControlsCommand::prepare()
{
    return differs();
}
