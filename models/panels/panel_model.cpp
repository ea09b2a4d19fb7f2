/*
 * Builds the rows of the device table when a project opens, answers look-ups on them and removes
 * rows whose devices have been gone too long. fillRow copies the cheap fields of a panel and marks
 * the rest stale; cacheParameters decodes that rest on a later read, writing mutable fields from
 * const methods. The row container keeps look-ups by panel id and by address beside the rows, so
 * rows are added and erased through it. The temperature range is cached in the same lazy way, and
 * code that changes the rows marks it stale before views are told.
 */
#include "panel_model.h"

#include "panel_model_rows_p.h"

#include <models/platform/platform_context.h>
#include <models/platform/property_id.h>

#include <models/errors/combined_panel_error_model.h>
#include <models/output/output_property_model.h>

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/base_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <os/time.h>

#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

// The output property model's properties that the Port column follows.
constexpr int panelModelLoopMaskProperty = OutputPropertyModel::RedundantLoopsProperty;
constexpr int panelModelLoopStatesProperty = OutputPropertyModel::LoopStatesChangedProperty;

constexpr PID panelModelFirmwarePid(2, 0);
constexpr PID panelModelSourceNonGenuinePid(11, 0);
constexpr PID panelModelAuthorPid(15, 0);
constexpr PID panelModelGoldenPid(16, 0);
constexpr PID panelModelTimestampPid(18, 0);
constexpr PID panelModelConfigVersionPid(28, 0);
constexpr PID panelModelOrientationPid(400, 0);
constexpr PID panelModelTemperaturePid(401, 0);
constexpr PID panelModelRootNodeNamePid(1050, 0);
constexpr quint16 panelModelVoltageId = 0xAA42;
// Instances 0 to 3 are asked for; a panel may report fewer.
constexpr unsigned int panelModelVoltageCount = 4;
constexpr unsigned int panelModelRootNodeEntries = 255;

// Whether the decoded "Source Non Genuine" flag is set. A panel that does
// not report the parameter counts as genuine, not as flagged.
bool panelModelSourceNonGenuine(QVariant const& value)
{
    if (!value.isValid())
        return false;
    // A check state is compared with Unchecked, so a partially checked value counts as flagged
    // too.
    if (value.userType() == qMetaTypeId<Qt::CheckState>())
        return value.value<Qt::CheckState>() != Qt::Unchecked;
    return value.toLongLong() != 0;
}

// An all-zero version stands for no version: cacheParameters then leaves the text empty instead of
// showing zeros.
bool panelModelIsZeroVersion(SoftwareVersion const& version)
{
    return version.majorVersion() == 0 && version.minorVersion() == 0 && version.patchVersion() == 0;
}

} // namespace

// The topology and the configuration are kept as references, so both must outlive the model. The
// timer runs from here on, whether or not a project is open; on an empty table it finds nothing to
// do.
PanelModel::PanelModel(PlatformContext const& configuration, PanelTopology const& topology, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(std::make_unique<Rows>())
    , m_topology(topology)
    , m_configuration(configuration)
    , m_clock(&Time::millisecsSinceBoot)
{
    qRegisterMetaType<NodeAddress>("NodeAddress");
    qRegisterMetaType<FixTemplateKey>("FixTemplateKey");
    PanelInterfaceSortOrder::registerMetaType();
    m_font.setPointSizeF(8.0);
    m_expiryTimerId = startTimer(expiryInterval, Qt::CoarseTimer);
}

PanelModel::~PanelModel()
{
    // Cut here while the rows still exist: the QObject base would drop the connections only after
    // the members are destroyed.
    QObject::disconnect(m_errorSeverityConnection);
    QObject::disconnect(m_outputModelConnection);
    // startTimer returns 0 when no timer could be started, so there is nothing to kill then.
    if (m_expiryTimerId)
        killTimer(m_expiryTimerId);
}

// May be null; fillRow and getQuibName check for it before use.
PlatformDefinition const* PanelModel::definition() const
{
    return m_configuration.getPlatformDefinition().get();
}

void PanelModel::setClock(std::function<qint64()> clock)
{
    // An empty function restores the boot clock, since calling an empty std::function throws. The
    // vanishedSince times are compared with this clock, so both must count from the same start.
    m_clock = clock ? std::move(clock) : std::function<qint64()>(&Time::millisecsSinceBoot);
}

void PanelModel::onProjectOpened()
{
    // Dropped before connecting again; otherwise a second open would deliver every output change
    // twice.
    QObject::disconnect(m_outputModelConnection);
    m_outputModel = m_configuration.getPropertyModel(PropertyId::Output);
    if (m_outputModel) {
        // valueChanged reports later changes only, so the current values are passed on once by
        // hand.
        updatePropertyValue(panelModelLoopMaskProperty, m_outputModel->value(panelModelLoopMaskProperty));
        updatePropertyValue(panelModelLoopStatesProperty, m_outputModel->value(panelModelLoopStatesProperty));
        m_outputModelConnection = connect(m_outputModel, &AbstractPropertyModel::valueChanged, this,
                                          &PanelModel::updatePropertyValue);
    }
    // Loaded before the rows are built, because fillRow reads the names of distribution units from
    // it through getQuibName.
    m_quibConfiguration = Archive::ConstObjectPtr<QuibConfiguration>(Archive::get(Halcyte::quibConfigurationTag));
    m_networkState = Archive::ConstObjectPtr<PanelNetworkState>(Archive::get(Halcyte::panelNetworkStateTag));

    beginResetModel();
    m_rows->clear();
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    // One template look-up per type instead of one per panel: nothing
    // changes the project while its rows are built.
    std::map<FixTemplateKey, FixtureTemplate const*> templates;
    std::vector<RowDatum> rows;
    // A row is large: growing the vector would move every row made so far.
    int const panels = Archive::getArrayObjectCount(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    rows.reserve(std::size_t(std::max(0, panels)));
    while (it.next()) {
        FixTemplateKey const key = it->templateKey();
        // A null template is stored as well, so a type that cannot be resolved is also looked up
        // only once.
        auto found = templates.find(key);
        if (found == templates.end())
            found = templates.emplace(key, HalcyteOperations::getFixtureTemplate(key)).first;
        fillRow(rows.emplace_back(), *it, found->second);
    }
    // Pairs of address and fixture id, gathered from both maps so that the rows can be joined to
    // their fixtures by address. An id without a stored fixture is left out.
    std::vector<std::pair<NodeAddress, quint32>> fixtureIds;
    Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
    if (configured) {
        for (ConfiguredFixtures::FixtureMap const* map : {&configured->fixtures(), &configured->onlineRootNodes()}) {
            for (auto const& entry : *map) {
                Archive::ConstObjectPtr<BaseFixture> const fixture(
                    Archive::get(Halcyte::FIXTURE_ARRAY_ID, entry.first, Archive::CurrentDatabase));
                if (fixture)
                    fixtureIds.emplace_back(fixture->address(), entry.first);
            }
        }
    }
    // The look-ups are sorted once for all the rows.
    m_rows->assign(std::move(rows), fixtureIds);
    // Set before endResetModel, whose signal may make a view ask for the range at once.
    m_temperatureRangeStale = true;
    endResetModel();

    // Connected again only after the rows are in place: fillRow has already read the severities,
    // and the signal carries the changes from then on. The old connection goes first so that none
    // is doubled.
    QObject::disconnect(m_errorSeverityConnection);
    if (CombinedPanelErrorModel* const errors = m_configuration.combinedPanelErrorModel())
        m_errorSeverityConnection = connect(errors, &CombinedPanelErrorModel::errorSeverityChanged, this,
                                            &PanelModel::onErrorSeverityChange);
}

void PanelModel::onProjectClosed()
{
    // Disconnected first, so that no severity change reaches the table while it is emptied.
    QObject::disconnect(m_errorSeverityConnection);
    beginResetModel();
    m_rows->clear();
    // With this pointer empty, getQuibName returns an empty name until the next open.
    m_quibConfiguration = Archive::ConstObjectPtr<QuibConfiguration>();
    m_networkState = Archive::ConstObjectPtr<PanelNetworkState>();
    m_temperatureRangeStale = true;
    endResetModel();
}

void PanelModel::retranslate()
{
    // No row changes here. The empty reset makes views read all headers and texts again, at the
    // price of their selection and persistent indexes.
    beginResetModel();
    endResetModel();
}

void PanelModel::addRow(Panel const& panel)
{
    addRow(panel, HalcyteOperations::getFixtureTemplate(panel.templateKey()));
}

void PanelModel::addRow(Panel const& panel, FixtureTemplate const* fixtureTemplate)
{
    // The address look-up holds one row per address: a second panel there
    // gets none.
    RowDatum row;
    fillRow(row, panel, fixtureTemplate);
    m_rows->append(std::move(row));
}

// The order matters: the key and interface fields come first because the steps after them read the
// row, not the panel.
void PanelModel::fillRow(RowDatum& row, Panel const& panel, FixtureTemplate const* fixtureTemplate) const
{
    row.panelId = panel.getObjectId();
    row.nodeAddress = panel.address();
    row.addressVariant = QVariant::fromValue<NodeAddress>(panel.address());
    row.typeKey = panel.templateKey();
    row.outputIndex = panel.interface().output;
    row.interfaceIndex = panel.interface().quibIndex;
    // Without a platform definition the trunk, index and output of the sort key stay 0.
    if (PlatformDefinition const* const platform = definition())
        row.sortOrder.setPanelInterface(panel.interface(), *platform);
    row.cacheFixtureTemplateData(panel, fixtureTemplate);
    // Looked up by panel id, which must be set by now.
    row.errorSeverity = getErrorSeverity(row);
    // Decoding is put off until a read finds this flag, as getPanelNameInternal does.
    row.rowFlags = ParametersStale;
    row.panelFlags = panel.flags();
    row.serialNumber = panel.serialNumber();
    // This name comes from the project's configuration, not from a device parameter, so
    // cacheParameters never fills it. The class tested here was set by cacheFixtureTemplateData
    // above.
    if (row.fixtureClass == int(FixtureClass::DistributionUnit))
        row.name = getQuibName(row);
}

void PanelModel::RowDatum::cacheFixtureTemplateData(Panel const& panel)
{
    // Uses the row's typeKey, not the panel's, so a changed type must be stored in the row first.
    cacheFixtureTemplateData(panel, HalcyteOperations::getFixtureTemplate(typeKey));
}

void PanelModel::RowDatum::cacheFixtureTemplateData(Panel const& panel, FixtureTemplate const* fixtureTemplate)
{
    if (fixtureTemplate) {
        fixtureClass = int(fixtureTemplate->fixtureClass());
        if (panelModelSourceNonGenuine(panel.decodeParameter(panelModelSourceNonGenuinePid, *fixtureTemplate)))
            rowFlags |= ProcessorNotGenuine;
    } else {
        fixtureClass = 0;
    }
    // The sort key holds its own copy of the class, which operator< needs to put distribution
    // units first; the two must change together.
    sortOrder.fixtureClass = fixtureClass;
}

FixtureTemplate const* PanelModel::templateOf(RowDatum const& row) const
{
    return HalcyteOperations::getFixtureTemplate(row.typeKey);
}

// The pointer returned is taken from the caller's holder, so it may be used only as long as the
// holder keeps the panel. A row that has lost its panel gives null.
Panel const* PanelModel::storedPanel(RowDatum const& row, Archive::ConstObjectPtr<Panel>& holder) const
{
    if (row.panelId == none)
        return nullptr;
    holder = Archive::get(Halcyte::PANEL_ARRAY_ID, row.panelId, Archive::CurrentDatabase);
    return holder ? holder.get() : nullptr;
}

void PanelModel::cacheParameters(RowDatum const& row) const
{
    FixtureTemplate const* const fixtureTemplate = templateOf(row);
    Archive::ConstObjectPtr<Panel> holder;
    Panel const* const panel = storedPanel(row, holder);
    // The stale flag stays set on this path: the row keeps its last values and the next read tries
    // again.
    if (!fixtureTemplate || !panel)
        return;
    auto const decode = [&](PID const& pid) { return panel->decodeParameter(pid, *fixtureTemplate); };

    PanelImageVersion const& version = panel->imageVersion();
    row.firmwareText.clear();
    // Shown only when the panel reports the parameter and the version is not all zeros.
    if (panel->hasParameter(panelModelFirmwarePid, true) && !panelModelIsZeroVersion(version.firmware))
        row.firmwareText = version.firmware.toString(false);
    row.configurationText.clear();
    if (row.typeKey != FixTemplateKey::quibKey && panel->hasParameter(panelModelConfigVersionPid, true)
        && !panelModelIsZeroVersion(version.config.version) && version.config.build != PanelConfigVersion::unknownBuild)
        row.configurationText = PanelConfigVersion::toQStringWithBuild(version.config);
    // Limited to root nodes, so that the configured name of a distribution unit is not
    // overwritten.
    if (row.fixtureClass == int(FixtureClass::RootNode))
        row.name = decode(panelModelRootNodeNamePid);
    row.temperature = decode(panelModelTemperaturePid);
    row.voltages.clear();
    for (quint16 instance = 0; instance < panelModelVoltageCount; ++instance) {
        QVariant const voltage = decode(PID(panelModelVoltageId, instance));
        // Instances without a value are skipped, so the list may be shorter than four and a
        // position in it is not the instance number. A value of 12.34 becomes "12.3V".
        if (voltage.isValid())
            row.voltages.append(QString::number(voltage.toDouble(), 'f', 1) + QLatin1Char('V'));
    }
    row.orientation = decode(panelModelOrientationPid);
    row.author = decode(panelModelAuthorPid);
    row.golden = decode(panelModelGoldenPid);
    row.timestamp = decode(panelModelTimestampPid);
    row.cardType = int(panel->getRuntimeCardType(fixtureTemplate->platformKey().cardType));
    row.factoryFirmware = panel->factoryFirmwareVersion();
    if (panelModelSourceNonGenuine(decode(panelModelSourceNonGenuinePid)))
        row.rowFlags |= ProcessorNotGenuine;
    row.rowFlags &= ~quint32(ParametersStale);
}

void PanelModel::cacheTemperatureRange() const
{
    if (!m_temperatureRangeStale)
        return;
    // Start values beyond any reading, so the first one replaces both: 41 and 55 give the range 41
    // to 55. If no row has a temperature, the minimum stays above the maximum.
    m_temperatureMinimum = std::numeric_limits<double>::max();
    m_temperatureMaximum = std::numeric_limits<double>::lowest();
    int const rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        QVariant const value = data(index(row, TemperatureColumn), Qt::EditRole);
        // An invalid value would convert to 0 and pull the minimum down.
        if (!value.isValid())
            continue;
        double const temperature = value.toDouble();
        m_temperatureMinimum = std::min(m_temperatureMinimum, temperature);
        m_temperatureMaximum = std::max(m_temperatureMaximum, temperature);
    }
    m_temperatureRangeStale = false;
}

// The array must hold at least 255 entries; a null array is left alone.
void PanelModel::buildRootNodeConfiguration(NodeAddress const& root, boost::shared_array<FixTemplateKey>& keys) const
{
    if (!keys)
        return;
    // The upper part of an address names the device and the low 16 bits the sub-address:
    // 0x00050003 is sub-address 3 of device 5 and goes to entry 2.
    for (int const row : m_rows->rowsOfDevice(root >> 16)) {
        RowDatum const& datum = m_rows->rows[std::size_t(row)];
        unsigned int const subAddress = unsigned(datum.nodeAddress & 0xFFFF);
        // The configuration has one entry per sub-address 1 to 255; higher
        // sub-addresses have none.
        if (subAddress == 0 || subAddress > panelModelRootNodeEntries)
            continue;
        keys[subAddress - 1] = datum.typeKey;
    }
}

// A unit is identified by its trunk and its index, so the output number is first turned into a
// trunk. The name is empty when the configuration, the platform or the unit's properties are
// missing.
QString PanelModel::getQuibName(RowDatum const& row) const
{
    PlatformDefinition const* const platform = definition();
    if (!m_quibConfiguration || !platform)
        return QString();
    QuibPosition position;
    position.trunk = platform->getTrunkIndexForOutputIndex(row.outputIndex);
    position.index = row.interfaceIndex;
    std::optional<QuibProperties> const properties = m_quibConfiguration->getQuibProperties(position);
    return properties ? properties->name : QString();
}

int PanelModel::getErrorSeverity(RowDatum const& row) const
{
    CombinedPanelErrorModel const* const errors = m_configuration.combinedPanelErrorModel();
    return errors ? int(errors->getErrorSeverity(row.panelId)) : 0;
}

// Only distribution units and root nodes have a name here; other classes give an invalid value,
// which getPanelName turns into an empty text.
QVariant PanelModel::getPanelNameInternal(RowDatum const& row) const
{
    if (row.fixtureClass == int(FixtureClass::DistributionUnit))
        return row.name;
    if (row.fixtureClass == int(FixtureClass::RootNode)) {
        if (row.rowFlags & ParametersStale)
            cacheParameters(row);
        return row.name;
    }
    return QVariant();
}

QString PanelModel::getPanelName(NodeAddress const& address) const
{
    int const row = m_rows->rowOfAddress(address);
    return row < 0 ? QString() : getPanelNameInternal(m_rows->rows[std::size_t(row)]).toString();
}

unsigned int PanelModel::indexOf(unsigned int panelId) const
{
    // Rows that have lost their panel are indexed under this same value, so without the check a
    // search for it could return one of them.
    if (panelId == none)
        return none;
    int const row = m_rows->rowOfPanel(panelId);
    return row < 0 ? none : unsigned(row);
}

QModelIndex PanelModel::panelIdToIndex(unsigned int panelId, int column) const
{
    unsigned int const row = indexOf(panelId);
    return row == none ? QModelIndex() : index(int(row), column);
}

QModelIndex PanelModel::nodeAddressToIndex(NodeAddress const& address, int column) const
{
    int const row = m_rows->rowOfAddress(address);
    return row < 0 ? QModelIndex() : index(row, column);
}

unsigned int PanelModel::fixtureIdForPanelId(unsigned int panelId) const
{
    RowDatum const* const row = panelId == none ? nullptr : m_rows->findPanel(panelId);
    return row ? row->fixtureId : none;
}

// The pointer is good only until rows are added or erased.
PanelModel::RowDatum const* PanelModel::rowAt(int row) const
{
    return row >= 0 && row < int(m_rows->rows.size()) ? &m_rows->rows[std::size_t(row)] : nullptr;
}

int PanelModel::rowCount(QModelIndex const& parent) const
{
    // A flat table: only the invalid root index has rows, cells have no children.
    return parent.isValid() ? 0 : int(m_rows->rows.size());
}

int PanelModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : columnCountValue;
}

void PanelModel::emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight)
{
    emit dataChanged(topLeft, bottomRight);
}

void PanelModel::timerEvent(QTimerEvent* event)
{
    // Other timers of this object belong to the base class.
    if (event->timerId() != m_expiryTimerId) {
        QAbstractTableModel::timerEvent(event);
        return;
    }
    expireVanishedRows();
}

void PanelModel::expireVanishedRows()
{
    qint64 const now = m_clock();
    // In the order the rows lost their panels; erasing a row leaves the
    // order of the others.
    PanelModelRowIndex<quint32> const& panels = m_rows->panelIndex();
    // none is the highest 32-bit value, so the entries without a panel form the tail of the sorted
    // index and the search can start there.
    std::size_t position = std::size_t(panels.lowerBound(none) - panels.begin());
    while (position < panels.size()) {
        int const row = panels[position].row;
        RowDatum const& datum = m_rows->rows[std::size_t(row)];
        // A time of 0 means the row is not running out. A row exactly 120000 ms old still stays;
        // the first check after that removes it.
        if (datum.vanishedSince == 0 || now - datum.vanishedSince <= vanishedRowLifetime) {
            ++position;
            continue;
        }
        beginRemoveRows(QModelIndex(), row, row);
        // Erasing moves the next entry to this position, so the position is not advanced, and the
        // loop reads the size afresh.
        m_rows->erase(row, row);
        m_temperatureRangeStale = true;
        endRemoveRows();
    }
}
