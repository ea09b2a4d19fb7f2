/*
 * Writes the display unit through the property base class; prepare looks at the interpolated flag
 * only for a differing unit other than pixels.
 */
#include <commands/canvas/set_canvas_unit_command.h>

#include <QObject>

SetCanvasUnitCommand::SetCanvasUnitCommand(CanvasUnit value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Units"); }, &CanvasProperties::units, value)
{
}

SetCanvasUnitCommand::~SetCanvasUnitCommand() = default;

bool SetCanvasUnitCommand::prepare()
{
    if (!differs())
        return false;
    return value() == CanvasUnit::Pixels || committedCanvas()->interpolated;
}
