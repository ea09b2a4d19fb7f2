/*
 * Ties a bool to the moduleCms field of the IVRA mode singleton; the edit itself is inherited, and
 * prepare refuses a value that would change nothing.
 */
#include <commands/live_controls/enable_module_cms_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

EnableModuleCMSCommand::EnableModuleCMSCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Enable Module CMS"); },
                            Halcyte::ivraModePropertiesTag, &IvraModeData::moduleCms, bool(value), parent)
{
}

EnableModuleCMSCommand::~EnableModuleCMSCommand() = default;

bool EnableModuleCMSCommand::prepare()
{
    return differs();
}
