/*
 * Builds the undoable edits of one layer's name or visibility: each function binds a getter and
 * setter pair of Layer to a generic property command, adds the one target and hands the unexecuted
 * command to the caller.
 */
#include <commands/layers/layer_property_commands.h>

#include <commands/layers/set_property_command.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <QObject>
#include <QString>

#include <type_traits>

namespace Layers::Commands {

std::unique_ptr<ArchiveCommand> setName(unsigned int layerId, QString const& name)
{
    auto const property =
        GenericCommands::makeProperty<Layer>(Halcyte::LAYER_ARRAY_ID, &Layer::name, &Layer::setName);
    // The property variable is const, so decay_t strips that to give the plain property type the
    // template needs. Mergeable stays false, which keeps two renames in a row as two undo steps.
    auto command = std::make_unique<GenericCommands::SetPropertyCommand<std::decay_t<decltype(property)>>>(
        [] { return QObject::tr("Rename Layer"); }, property);
    command->addTarget(layerId, name);
    return command;
}

std::unique_ptr<ArchiveCommand> setVisible(unsigned int layerId, bool visible)
{
    auto const property =
        GenericCommands::makeProperty<Layer>(Halcyte::LAYER_ARRAY_ID, &Layer::isVisible, &Layer::setVisible);
    auto command = std::make_unique<GenericCommands::SetPropertyCommand<std::decay_t<decltype(property)>>>(
        [] { return QObject::tr("Set Layer Visibility"); }, property);
    // The stored value is compared here, when the command is built, and not again when it runs.
    command->addTarget(layerId, visible);
    return command;
}

} // namespace Layers::Commands
