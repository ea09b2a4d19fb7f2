/*
 * Ties a bool to the hideAdjustments field of the IVRA mode singleton and leaves the edit to the
 * base class, after prepare has compared the values.
 */
#include <commands/live_controls/hide_adjustments_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

HideAdjustmentsCommand::HideAdjustmentsCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Hide Adjustments"); },
                            Halcyte::ivraModePropertiesTag, &IvraModeData::hideAdjustments, bool(value), parent)
{
}

HideAdjustmentsCommand::~HideAdjustmentsCommand() = default;

bool HideAdjustmentsCommand::prepare()
{
    return differs();
}
