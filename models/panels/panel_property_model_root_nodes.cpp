#include "panel_property_model.h"

#include "panel_model.h"
#include "root_node_configuration_editor.h"

#include <models/platform/platform_context.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/panel_operations.h>

#include <commands/operations/fixture_template_operations.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/object_access.h>

#include <os/logging.h>

#include <QAction>

#include <cstring>

namespace {

constexpr PID rootNodeNamePid(1050, 0);
constexpr int rootNodeNameSize = 252;
constexpr int rootNodeEntryCount = 255;
constexpr int rootNodeBlockSize = 1024;

bool rootNodeEntryUsed(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

} // namespace

QByteArray PanelPropertyModel::rootNodeNameBytes(QString const& name)
{
    QByteArray bytes = name.toUtf8();
    if (bytes.size() > rootNodeNameSize) {
        // Cut before the character that would not fit whole: step back over
        // continuation bytes to the start of that character.
        int end = rootNodeNameSize;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    bytes.append(QByteArray(rootNodeNameSize - bytes.size(), '\0'));
    return bytes;
}

boost::shared_array<FixTemplateKey> PanelPropertyModel::emptyRootNodeConfiguration()
{
    boost::shared_array<FixTemplateKey> configuration(new FixTemplateKey[rootNodeEntryCount]);
    for (int i = 0; i < rootNodeEntryCount; ++i)
        configuration[i] = FixTemplateKey();
    return configuration;
}

QByteArray PanelPropertyModel::rootNodeConfigurationBlock(boost::shared_array<FixTemplateKey> const& configuration)
{
    QByteArray block(rootNodeBlockSize, '\0');
    quint32 count = 0;
    for (int i = 0; i < rootNodeEntryCount; ++i) {
        FixTemplateKey const key = configuration ? configuration[i] : FixTemplateKey();
        if (rootNodeEntryUsed(key))
            ++count;
        int const at = 4 + 4 * i;
        block[at] = char(key.productId);
        block[at + 1] = char(key.familyId);
        block[at + 2] = char(key.manufacturerId & 0xFF);
        block[at + 3] = char(key.manufacturerId >> 8);
    }
    for (int i = 0; i < 4; ++i)
        block[i] = char((count >> (8 * i)) & 0xFF);
    return block;
}

bool PanelPropertyModel::setRootNodeName(QString const& name)
{
    return setRootNodeName(m_selectedRootNodes, name);
}

bool PanelPropertyModel::setRootNodeName(std::set<NodeAddress> const& targets, QString const& name)
{
    if (name.isEmpty() && targets.size() > 1)
        return false;
    PanelOperations* const operations = PanelOperations::get();
    if (!operations)
        return false;
    PanelOperations::ParameterWritesByPanel writes;
    for (NodeAddress const address : targets)
        writes[address] = {{rootNodeNamePid, rootNodeNameBytes(name.isEmpty() ? getDefaultPanelName(address) : name)}};
    operations->setPanelParameters(writes, true);
    return true;
}

QString PanelPropertyModel::getDefaultPanelName(NodeAddress const& address) const
{
    unsigned int const panelId = m_topology.panelForNodeAddress(address);
    if (panelId == PanelTopology::none)
        return QString();
    Archive::ConstObjectPtr<Panel> const panel(Archive::get(6, panelId, Archive::CurrentDatabase));
    if (!panel)
        return QString();
    FixTemplateKey const& key = panel->templateKey();
    FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(key);
    QString const typeText = type ? type->name()
                                  : tr("Unknown 0x%1,%2,%3")
                                        .arg(QString::number(key.manufacturerId, 16))
                                        .arg(uint(key.familyId))
                                        .arg(uint(key.productId));
    return typeText + QLatin1Char(' ') + panel->serialNumber();
}

void PanelPropertyModel::commitRootNodeConfiguration(std::set<NodeAddress> const& targets,
                                                     boost::shared_array<FixTemplateKey> const& configuration)
{
    if (PanelOperations* const operations = PanelOperations::get())
        operations->configureRootNodes(targets, rootNodeConfigurationBlock(configuration));
}

void PanelPropertyModel::configureRootNode()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    FixtureTemplate const* const type = selection ? selection->getSelectedFixtureTemplate() : nullptr;
    if (!type)
        return;
    boost::shared_array<FixTemplateKey> const configuration = emptyRootNodeConfiguration();
    // Owned here alone: a parent window closing while the dialog runs must
    // not delete it under this function.
    std::unique_ptr<RootNodeConfigurationEditor> const editor = RootNodeConfigurationEditor::create(nullptr);
    if (!editor) {
        Logging::_gLog(Logging::UserError, "The root node configuration dialog is not available");
        return;
    }
    editor->setFixtureTemplate(type);
    QString name;
    QString defaultName;
    PanelModel const* const panels = m_configuration.panelModel();
    // The units the dialog was opened for; the selection can change while it runs.
    std::set<NodeAddress> const targets = m_selectedRootNodes;
    if (targets.size() == 1) {
        NodeAddress const address = *targets.begin();
        defaultName = getDefaultPanelName(address);
        if (panels) {
            name = panels->getPanelName(address);
            boost::shared_array<FixTemplateKey> filled = configuration;
            panels->buildRootNodeConfiguration(address, filled);
        }
    }
    editor->setName(name, defaultName);
    editor->setConfiguration(configuration);
    int const result = editor->exec();
    if (result == 0)
        return;
    QString const editedName = editor->getName();
    if (!editedName.isEmpty() || result == RootNodeConfigurationEditor::resetResult)
        setRootNodeName(targets, editedName);
    commitRootNodeConfiguration(targets, configuration);
}

void PanelPropertyModel::copyRootNodeConfiguration()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    PanelModel const* const panels = m_configuration.panelModel();
    if (selection && selection->selectedNodeAddresses().size() == 1) {
        m_copiedConfiguration = emptyRootNodeConfiguration();
        if (panels)
            panels->buildRootNodeConfiguration(*selection->selectedNodeAddresses().begin(), m_copiedConfiguration);
        FixtureTemplate const* const type = selection->getSelectedFixtureTemplate();
        m_copiedKey = type ? type->key() : FixTemplateKey();
    } else {
        m_copiedConfiguration.reset();
        m_copiedKey = FixTemplateKey();
    }
    if (!m_offline && HalcyteActions::pasteRootNodeConfiguration)
        HalcyteActions::pasteRootNodeConfiguration->setEnabled(bool(m_copiedConfiguration));
}

void PanelPropertyModel::pasteRootNodeConfiguration()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection || !m_copiedConfiguration)
        return;
    commitRootNodeConfiguration(selection->selectedNodeAddresses(), m_copiedConfiguration);
}
