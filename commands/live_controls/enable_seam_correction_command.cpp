/*
 * Ties a bool to the seamCorrection field of the IVRA mode singleton. The inherited code does the
 * editing, so only the target field, the undo text and the no-change test are here.
 */
#include <commands/live_controls/enable_seam_correction_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

EnableSeamCorrectionCommand::EnableSeamCorrectionCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Enable Seam Correction"); },
                            Halcyte::ivraModePropertiesTag, &IvraModeData::seamCorrection, bool(value), parent)
{
}

EnableSeamCorrectionCommand::~EnableSeamCorrectionCommand() = default;

bool EnableSeamCorrectionCommand::prepare()
{
    return differs();
}
