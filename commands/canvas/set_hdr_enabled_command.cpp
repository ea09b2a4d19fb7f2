/*
 * Passes the HDR flag to the property base class, with prepare refusing a value that is already
 * set.
 */
#include <commands/canvas/set_hdr_enabled_command.h>

#include <QObject>

SetHdrEnabledCommand::SetHdrEnabledCommand(bool value)
    : CanvasPropertyCommand([] { return QObject::tr("Set HDR Enabled"); }, &CanvasProperties::hdrEnabled, value)
{
}

SetHdrEnabledCommand::~SetHdrEnabledCommand() = default;

bool SetHdrEnabledCommand::prepare()
{
    return differs();
}
