/*
 * Registers a factory that creates the dialog on demand, so that callers need only the
 * RootNodeConfigurationEditor interface; an empty factory withdraws it.
 */
#include "root_node_parts.h"

#include "root_node_configuration_widget.h"

#include <models/panels/root_node_configuration_editor.h>

#include <QApplication>

void installRootNodeConfigurationDialog()
{
    RootNodeConfigurationEditor::setFactory([](QWidget* parent) -> std::unique_ptr<RootNodeConfigurationEditor> {
        // Without a parent the window active at the time of the call is used.
        return std::make_unique<RootNodeConfigurationWidget>(parent ? parent : QApplication::activeWindow());
    });
}

void uninstallRootNodeConfigurationDialog()
{
    RootNodeConfigurationEditor::setFactory({});
}
