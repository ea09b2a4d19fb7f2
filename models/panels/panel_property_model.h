#pragma once

#include "gated_editor.h"

#include <halcyte_objects/panel/panel_image_version.h>
#include <halcyte_objects/quib/quib_position.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/models/abstract_property_model.h>

#include <boost/shared_array.hpp>

#include <QString>
#include <QUuid>

#include <array>
#include <set>
#include <vector>

class IdChangeSet;
class Fixture;
class Panel;
class PanelTopology;
class PlatformContext;
class QAction;

namespace Archive {
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The selected devices (panels, root nodes, sub-fixtures and distribution
// units found on the processor's network, or the fixtures placed on the
// canvas through the devices associated with them) for the device
// properties panel: which device, its type, address, serial number and
// versions, the root node's name, the distribution units' settings, whether
// the devices are online and show their on-screen display. Besides it owns
// the device actions (reset, beacon, firmware reload, provenance and the
// root-node configuration), keeps for every discovered panel the six
// conditions it raises notifications for, writes root-node names and
// configurations to the devices and turns distribution-unit edits into
// undoable commands, screen-brightness edits through a gate of 250 ms.
// Device writes go through the application object's panel operations.
// Made by the platform configuration and registered as PropertyId 5. GUI
// thread only.
class PanelPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        PanelIdProperty = 0,
        TypeKeyProperty = 1,
        NodeAddressProperty = 2,
        SerialNumberProperty = 3,
        FirmwareVersionProperty = 4,
        ConfigVersionProperty = 5,
        RootNodeNameProperty = 6,
        QuibNameProperty = 7,
        QuibScreenBrightnessProperty = 8,
        QuibShowIdTimeoutProperty = 9,
        QuibBlackoutTimeoutProperty = 10,
        QuibLinkLedBlackoutProperty = 11,
        OnlineProperty = 12,
        DisplayActiveProperty = 13,
        DisplaySupportedProperty = 14,
    };
    // Flags of the version properties: every device runs an older (newer)
    // version than the project specifies.
    static constexpr unsigned int olderVersionFlag = 0x1000;
    static constexpr unsigned int newerVersionFlag = 0x2000;
    // Flag of the root node's name: shown as text, not editable.
    static constexpr unsigned int readOnlyTextFlag = 0x4;

    // The setting edited through the gated editor; 0 is the screen brightness.
    using QuibField = int;
    static constexpr QuibField screenBrightnessField = 0;

    // The notifications of the device conditions, drawn once at start.
    static QUuid const unsupportedCardsNotificationId;
    static QUuid const unsupportedPanelsNotificationId;
    static QUuid const inauthenticPanelsNotificationId;
    static QUuid const inauthenticSourceNotificationId;
    static QUuid const incorrectPanelFirmwareNotificationId;
    static QUuid const invalidCryptoNotificationId;

    // The configuration (offline flag, definition, panel and parameter
    // models) and the topology must outlive the model.
    PanelPropertyModel(PlatformContext const& configuration, PanelTopology& topology, QObject* parent);
    // Commits a screen-brightness edit whose gate is still running.
    ~PanelPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    // 0 reset, 1 beacon, 2 reload selected firmware, 3 configure root node,
    // 4 copy and 5 paste its configuration.
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened();
    void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);

    void refresh();
    void reset();
    void updateActions();
    void cachePanelStates();
    void cachePanelState(Panel const& panel);

    void updateUnsupportedPanelCardNotification(unsigned long count);
    void updateUnsupportedPanelNotification(unsigned long count);
    void updateInauthenticPanelNotification(unsigned long count);
    void updateInauthenticSourceNotification(unsigned long count);
    void updateWrongFirmwareNotification(unsigned long count);
    void updateInvalidCryptoNotification(unsigned long count);

    // The distribution-unit settings over the selected units.
    bool setQuibName(QString const& name);
    bool setQuibScreenBrightness(unsigned int value);
    bool setQuibShowIdTimeout(unsigned int value);
    bool setQuibBlackoutTimeout(unsigned int value);
    bool setQuibLinkLedBlackout(bool value);
    void commitPendingEdit(QuibField const& field, unsigned int const& value, unsigned int sequence);

    // Root nodes.
    bool setRootNodeName(QString const& name);
    bool setRootNodeName(std::set<NodeAddress> const& targets, QString const& name);
    QString getDefaultPanelName(NodeAddress const& address) const;
    void commitRootNodeConfiguration(std::set<NodeAddress> const& targets,
                                     boost::shared_array<FixTemplateKey> const& configuration);
    // The name parameter: the UTF-8 form padded with zeros to 252 bytes; a
    // longer one is cut at a character boundary.
    static QByteArray rootNodeNameBytes(QString const& name);
    // The 1024-byte block: the count of non-empty entries (32-bit,
    // little-endian), then the 255 entries of 4 bytes.
    static QByteArray rootNodeConfigurationBlock(boost::shared_array<FixTemplateKey> const& configuration);
    // 255 entries of 0xFF bytes.
    static boost::shared_array<FixTemplateKey> emptyRootNodeConfiguration();

    std::set<NodeAddress> const& selectedRootNodes() const { return m_selectedRootNodes; }
    std::set<QuibPosition> const& selectedQuibs() const { return m_selectedQuibs; }
    bool hasCopiedRootNodeConfiguration() const { return bool(m_copiedConfiguration); }
    int beaconState() const { return m_beacon; }
    // The device-state sets: 0 legacy card, 1 unsupported, 2 not authentic,
    // 3 source not authentic, 4 firmware mismatch, 5 configuration mismatch,
    // 6 incompatible firmware.
    bitvector const& panelStateSet(int index) const { return m_panelStates[std::size_t(index)]; }
    // The brightness editor, for the views' sliders and the tests.
    GatedEditor<QuibField, unsigned int>& quibEditor() { return m_quibEditor; }

public slots:
    void reloadSelectedPanelFirmware();
    void resetSelectedPanels();
    void beaconSelectedPanels(bool on);
    void reloadIncorrectPanelFirmware();
    void getSelectedPanelsProvenance();
    void configureRootNode();
    void copyRootNodeConfiguration();
    void pasteRootNodeConfiguration();

private:
    enum PanelStateSet : std::size_t {
        LegacyCardSet = 0,
        UnsupportedSet = 1,
        NotAuthenticSet = 2,
        SourceNotAuthenticSet = 3,
        FirmwareMismatchSet = 4,
        ConfigMismatchSet = 5,
        IncompatibleFirmwareSet = 6,
        PanelStateSetCount = 7,
    };

    void createActions();
    void connectProcessWideActions();
    void disconnectProcessWideActions();
    // The counts of the six notifications, in their order.
    std::array<unsigned long, 6> notificationCounts() const;
    void updateNotification(std::size_t index, unsigned long count);
    void notifyCount(QUuid const& id, bitvector const& set, unsigned long count, int type, bool closable,
                     QAction* action, char const* text, bool withClassWord);

    PlatformContext const& m_configuration;
    GatedEditor<QuibField, unsigned int> m_quibEditor;
    bool m_offline;
    unsigned int m_singleId = 0xFFFFFFFF;
    FixTemplateKey m_typeKey;
    bool m_typeKeyValid = false;
    NodeAddress m_nodeAddress = 0;
    QString m_serialNumber;
    SoftwareVersion m_firmwareVersion;
    PanelConfigVersion m_configVersion;
    QString m_rootNodeName;
    int m_allQuibs = 0;
    QString m_quibName;
    unsigned int m_screenBrightness = 0xFFFFFFFF;
    unsigned int m_showIdTimeout = 0xFFFFFFFF;
    unsigned int m_blackoutTimeout = 0xFFFFFFFF;
    int m_linkLedBlackout = 0;
    int m_online = 0;
    int m_rootNodes = 0;
    int m_subFixtures = 0;
    int m_firmwareMismatch = 0;
    int m_firmwareOlder = 0;
    int m_firmwareNewer = 0;
    int m_configMismatch = 0;
    int m_configOlder = 0;
    int m_configNewer = 0;
    int m_beacon = 0;
    int m_displayActive = 0;
    int m_displaySupported = 0;
    std::set<NodeAddress> m_selectedRootNodes;
    std::set<QuibPosition> m_selectedQuibs;
    // The units a gated brightness value was handed in for: the commit goes
    // to them, whatever the selection is when the gate runs out.
    std::set<QuibPosition> m_gatedQuibs;
    // All ones (-1 as 32 bits) while nothing is copied.
    FixTemplateKey m_copiedKey;
    boost::shared_array<FixTemplateKey> m_copiedConfiguration;
    std::array<bitvector, PanelStateSetCount> m_panelStates;
    // The process-wide actions' connections while a project is open.
    std::vector<QMetaObject::Connection> m_processWideConnections;
    QAction* m_resetAction = nullptr;
    QAction* m_reloadAction = nullptr;
    QAction* m_beaconAction = nullptr;
    PanelTopology& m_topology;
};
