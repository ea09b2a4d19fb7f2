#pragma once

#include "panel_interface_sort_order.h"

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>
#include <halcyte_objects/vocabulary/severity_level.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/map_changes.h>
#include <gorvik_widgets/models/model_helper.h>

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>

#include <boost/shared_array.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AbstractPropertyModel;
class FixtureTemplate;
class Panel;
class PanelTopology;
class PlatformContext;
class PlatformDefinition;
class QTimerEvent;

namespace Archive {
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The table of every device the processor has discovered on its outputs
// (panels, root nodes, sub-fixtures, distribution units), one row per node
// address, for the online devices page, the device properties and the
// canvas's heat map. Each row joins to the stored panel what the project
// knows of it: the configured fixture at its address, its error severity,
// its transfer progress, the distribution unit's name and the device
// parameters it reports (decoded only when a row is read). Rows of devices
// that vanish during a firmware transfer stay for two minutes as
// "Rebooting". Changes are announced per run of rows and only for the
// columns they can touch; the model resets only on open, close and
// retranslation. Owned by the platform configuration, which calls its
// hooks after each commit. GUI thread only.
class PanelModel : public QAbstractTableModel, public ModelHelper
{
    Q_OBJECT

public:
    static constexpr unsigned int none = 0xFFFFFFFF;
    static constexpr int columnCountValue = 23;
    // Columns named by the code that reads them.
    enum Column {
        PortColumn = 0,
        AddressColumn = 1,
        NameColumn = 4,
        ProgressColumn = 7,
        Port1StatusColumn = 8,
        Port2StatusColumn = 9,
        TemperatureColumn = 12,
        StatusColumn = 15,
    };
    enum Role {
        PanelIdRole = Qt::UserRole + 1,
        SortOrderRole = Qt::UserRole + 2,
        NodeAddressRole = Qt::UserRole + 3,
        TypeKeyRole = Qt::UserRole + 4,
        FixtureClassRole = Qt::UserRole + 5,
        FixtureIdRole = Qt::UserRole + 6,
        ExportTextRole = Qt::UserRole + 7,
    };
    enum RowFlag : quint32 {
        ParametersStale = 0x1,
        TransferSeen = 0x2,
        RebootPending = 0x4,
        Vanished = 0x8,
        ProcessorNotGenuine = 0x10,
    };
    // How long a row of a device that vanished during a transfer stays.
    static constexpr qint64 vanishedRowLifetime = 120000;
    static constexpr int expiryInterval = 5000;

    // One row. The parameter fields are a cache filled by cacheParameters
    // while the row is read, hence mutable; the key fields (panel id,
    // fixture id, node address) change only through the container.
    struct RowDatum {
        quint32 panelId = none;
        quint32 fixtureId = none;
        NodeAddress nodeAddress = 0;
        QVariant addressVariant;
        FixTemplateKey typeKey;
        int fixtureClass = 0;
        mutable int errorSeverity = 0;
        mutable quint32 panelFlags = 0;
        mutable quint16 progressWord = 0xFFFF;
        mutable quint32 rowFlags = 0;
        mutable QString serialNumber;
        mutable QString firmwareText;
        mutable QString configurationText;
        mutable QVariant name;
        mutable QVariant temperature;
        mutable QStringList voltages;
        mutable QVariant orientation;
        mutable qint64 vanishedSince = 0;
        mutable QVariant author;
        mutable QVariant timestamp;
        mutable QVariant golden;
        mutable int cardType = 0;
        mutable QString factoryFirmware;
        mutable quint32 outputIndex = 0;
        mutable quint8 interfaceIndex = 0;
        mutable PanelInterfaceSortOrder sortOrder;

        NodeAddress deviceAddress() const { return nodeAddress >> 16; }
        bool vanished() const { return rowFlags & Vanished; }
        // The class and the processor-not-genuine bit from the type, which
        // the project or the fixture library resolves.
        void cacheFixtureTemplateData(Panel const& panel);
        // The same from the type's template, already looked up (null when
        // neither resolves it).
        void cacheFixtureTemplateData(Panel const& panel, FixtureTemplate const* fixtureTemplate);
    };

    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    PanelModel(PlatformContext const& configuration, PanelTopology const& topology, QObject* parent);
    ~PanelModel() override;

    // Life cycle, called by the platform configuration.
    void onProjectOpened();
    void onProjectClosed();
    void retranslate();

    // Committed changes, called by the platform configuration.
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    void onBlockProgressChange(Archive::ObjectChangeSignal const& signal);
    // The changes of the configured-fixture map, then of the online-root-node map.
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures, ConfiguredFixtureChanges const& rootNodes);
    void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal);
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);

    // Attaches the configured fixture to the row at its address, or detaches
    // it from its row; the row number touched, or none.
    unsigned int setFixtureConfigured(unsigned int fixtureId, bool configured);
    // Whether the parameters the table shows differ between two versions of
    // a panel; marks the temperature range stale when the temperature does.
    bool checkParameterDirty(Panel const& before, Panel const& after);

    // QAbstractItemModel.
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight) override;

    QVariant displayData(QModelIndex const& index) const;
    QVariant editData(QModelIndex const& index) const;

    // Lookups; "none" results are 0xFFFFFFFF, an invalid index, an empty
    // text or status 0.
    unsigned int indexOf(unsigned int panelId) const;
    QModelIndex panelIdToIndex(unsigned int panelId, int column) const;
    QModelIndex nodeAddressToIndex(NodeAddress const& address, int column) const;
    unsigned int fixtureIdForPanelId(unsigned int panelId) const;
    // 0 none/unassociated, 1 erasing, 2 burning, 3 layout, 4 pixel data,
    // 5 colour correction, 6 associated, 7 reboot pending, 8 rebooting,
    // 9 unsupported.
    int panelStatus(unsigned int panelId) const;
    QString panelInterfaceName(unsigned int panelId) const;
    QString getPanelName(NodeAddress const& address) const;
    QVariant getPanelNameInternal(RowDatum const& row) const;
    int getErrorSeverity(RowDatum const& row) const;
    QString getQuibName(RowDatum const& row) const;
    void cacheParameters(RowDatum const& row) const;
    // Recomputes the range of the temperature column when a temperature
    // may have changed; read minimumTemperature and maximumTemperature after.
    void cacheTemperatureRange() const;
    double minimumTemperature() const { return m_temperatureMinimum; }
    double maximumTemperature() const { return m_temperatureMaximum; }
    // Writes the type keys of the root node's sub-fixtures to entry n - 1
    // for sub-address n (1 to 255); other entries keep their value.
    void buildRootNodeConfiguration(NodeAddress const& root, boost::shared_array<FixTemplateKey>& keys) const;
    void addRow(Panel const& panel);
    void addRow(Panel const& panel, FixtureTemplate const* fixtureTemplate);

    // Removes the rows of vanished devices whose time is up; the expiry
    // timer calls it every five seconds.
    void expireVanishedRows();
    // The milliseconds-since-boot clock of the vanished rows; tests inject
    // their own.
    void setClock(std::function<qint64()> clock);

public slots:
    void updatePropertyValue(int id, QVariant const& value);
    void onErrorSeverityChange(std::vector<std::pair<unsigned int, SeverityLevel>> const& changes);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Rows;

    // Fills a fresh row with the panel's, before any fixture is configured
    // at it; filled in place, since a row is large to move.
    void fillRow(RowDatum& row, Panel const& panel, FixtureTemplate const* fixtureTemplate) const;
    Panel const* storedPanel(RowDatum const& row, Archive::ConstObjectPtr<Panel>& holder) const;
    FixtureTemplate const* templateOf(RowDatum const& row) const;
    RowDatum const* rowAt(int row) const;
    bool redundantLoopEnabled(unsigned int output) const;
    QString portStatusText(RowDatum const& row, Panel const& panel, int port) const;
    // The status number of a row, vanished rows included.
    int rowStatus(RowDatum const& row) const;
    QString statusWord(RowDatum const& row) const;
    QVariant authenticationWord(RowDatum const& row) const;
    QVariant decorationData(RowDatum const& row, int column) const;
    QVariant foregroundData(RowDatum const& row, int column) const;
    QVariant exportText(QModelIndex const& index, RowDatum const& row) const;
    PlatformDefinition const* definition() const;

    std::unique_ptr<Rows> m_rows;
    PanelTopology const& m_topology;
    PlatformContext const& m_configuration;
    AbstractPropertyModel* m_outputModel = nullptr;
    Archive::ConstObjectPtr<QuibConfiguration> m_quibConfiguration;
    Archive::ConstObjectPtr<PanelNetworkState> m_networkState;
    mutable double m_temperatureMinimum = 0.0;
    mutable double m_temperatureMaximum = 70.0;
    mutable bool m_temperatureRangeStale = true;
    int m_expiryTimerId = 0;
    // Loaded when first shown: a table that is never drawn loads none.
    mutable QIcon m_olderIcon;
    mutable QIcon m_newerIcon;
    QFont m_font;
    QMetaObject::Connection m_errorSeverityConnection;
    QMetaObject::Connection m_outputModelConnection;
    std::function<qint64()> m_clock;
};
