#pragma once

#include <gorvik_core/bitvector_fwd.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QObject>
#include <QUuid>

#include <array>
#include <functional>
#include <map>

class QAction;
class QTimer;

// Per root node, the sub-fixture types the project's strings expect and the
// ones the processor discovered, by sub-fixture position 1 to 255. A root
// node that the network shows and whose two lists differ needs configuring:
// "Configure Root Nodes" re-associates those root nodes and asks the
// processor to configure them as the project describes. The action and the
// notification follow the entries at most 5000 ms after their first change.
// GUI thread only.
class RootNodeConfigurationCorrections : public QObject
{
    Q_OBJECT

public:
    static QUuid const configureRootNodesNotificationId;
    static constexpr int updateIntervalMs = 5000;

    using Types = std::array<FixTemplateKey, 255>;
    struct Entry {
        Types expected;
        Types discovered;
        bool discoveredAsRootNode = false;
        bool hasExpectedType = false;

        bool needsConfiguring() const;
    };

    // Asks the processor to configure the root nodes (bits by fixture id).
    using Configurator = std::function<void(bitvector const& rootIds)>;

    RootNodeConfigurationCorrections();
    ~RootNodeConfigurationCorrections() override;

    void setConfigurator(Configurator configurator) { m_configurator = std::move(configurator); }

    void addRootNode(unsigned int rootId);
    void addLogicalSubfixture(unsigned int rootId, unsigned int position, FixTemplateKey const& key);
    void addPhysicalSubfixture(unsigned int rootId, unsigned int position, FixTemplateKey const& key);
    void clear();
    void startDirtyTimer();
    void updateActions();
    void applyAllRootNodeCorrections();

    std::map<unsigned int, Entry> const& entries() const { return m_entries; }
    bool needsConfiguring() const;
    QAction* action() const { return m_action; }
    QTimer* updateTimer() const { return m_timer; }

private:
    std::map<unsigned int, Entry> m_entries;
    QTimer* m_timer = nullptr;
    QAction* m_action = nullptr;
    Configurator m_configurator;
};
