#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <boost/shared_array.hpp>

#include <QString>

#include <functional>
#include <memory>

class FixtureTemplate;
class QWidget;

// The modal root-node configuration dialog as the device property model
// drives it: the network topology widgets supply it through the installed
// factory; until they do, "Configure" reports that it cannot be shown and
// sends nothing. GUI thread only.
class RootNodeConfigurationEditor
{
public:
    // The dialog's result after a reset to defaults.
    static constexpr int resetResult = 100;

    using Factory = std::function<std::unique_ptr<RootNodeConfigurationEditor>(QWidget* parent)>;

    virtual ~RootNodeConfigurationEditor();

    // A new dialog on the parent; null while no factory is installed.
    static std::unique_ptr<RootNodeConfigurationEditor> create(QWidget* parent);
    // Replaces the factory (an empty one removes it).
    static void setFactory(Factory factory);

    // One port widget per port of the root-node type.
    virtual void setFixtureTemplate(FixtureTemplate const* fixtureTemplate) = 0;
    // The name, or an empty edit with the default name as placeholder when
    // they are equal; without a default name the edit is disabled.
    virtual void setName(QString const& name, QString const& defaultName) = 0;
    // Shows the 255 entries and writes the edited ones back into the shared
    // array when accepted.
    virtual void setConfiguration(boost::shared_array<FixTemplateKey> const& configuration) = 0;
    // 0 cancelled, 1 accepted, resetResult after a reset to defaults.
    virtual int exec() = 0;
    // The edit's text, or its placeholder when the text is empty.
    virtual QString getName() const = 0;
};
