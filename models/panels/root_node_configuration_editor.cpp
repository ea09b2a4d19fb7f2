/*
 * Creates the configuration dialogs through one replaceable factory shared by the whole process.
 */
#include "root_node_configuration_editor.h"

#include <utility>

namespace {

RootNodeConfigurationEditor::Factory& rootNodeEditorFactory()
{
    // Built on the first call, so setFactory works even during another file's static
    // initialisation.
    static RootNodeConfigurationEditor::Factory factory;
    return factory;
}

} // namespace

RootNodeConfigurationEditor::~RootNodeConfigurationEditor() = default;

std::unique_ptr<RootNodeConfigurationEditor> RootNodeConfigurationEditor::create(QWidget* parent)
{
    Factory const& factory = rootNodeEditorFactory();
    return factory ? factory(parent) : nullptr;
}

void RootNodeConfigurationEditor::setFactory(Factory factory)
{
    rootNodeEditorFactory() = std::move(factory);
}
