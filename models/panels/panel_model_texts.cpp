// The cells, roles and texts of the panel model.

#include "panel_model.h"

#include "panel_model_rows_p.h"

#include <models/platform/platform_context.h>
#include <models/output/output_property_model.h>

#include <commands/operations/fixture_template_operations.h>

#include <appengine/topology/panel_topology.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <fixture_library/fixture_library.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/severity_icon.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QColor>

namespace {

// These bits are tested in a row's panelFlags, a copy of Panel::flags(), so their values must
// agree with the panel's. The wrong-protocol bit is also tested in panel_model_changes.cpp under
// another constant.
constexpr quint32 panelTextFirmwareOlder = 0x1;
constexpr quint32 panelTextFirmwareNewer = 0x2;
constexpr quint32 panelTextWrongProtocol = 0x4;
constexpr quint32 panelTextAuthPending = 0x8;
constexpr quint32 panelTextAuthTimeout = 0x10;
constexpr quint32 panelTextNotGenuine = 0x20;
constexpr quint32 panelTextUnsupported = 0x80;
constexpr quint32 panelTextConfigOlder = 0x100;
constexpr quint32 panelTextConfigNewer = 0x200;
// The first property id of a family: the loop index is added to it to reach one loop's setting.
constexpr int panelTextLoopProperty = OutputPropertyModel::LoopEnabledFamily;
constexpr quint16 panelTextRxErrorsPort1 = 0xA500;
constexpr quint16 panelTextRxErrorsPort2 = 0xA501;

// The icon, loaded on its first use.
QIcon const& panelModelIcon(QIcon& icon, QString const& path)
{
    if (icon.isNull())
        icon = Gorvik::getDpiScaledIcon({path});
    return icon;
}

// Read by column number, so the order must match the numbered cases of displayData. The texts are
// just marked for translation here; headerData translates them on each call, in the language then
// in use.
char const* const panelModelHeaders[PanelModel::columnCountValue] = {
    QT_TRANSLATE_NOOP("PanelModel", "Port"),
    QT_TRANSLATE_NOOP("PanelModel", "Address"),
    QT_TRANSLATE_NOOP("PanelModel", "Type"),
    QT_TRANSLATE_NOOP("PanelModel", "Serial Number"),
    QT_TRANSLATE_NOOP("PanelModel", "Name"),
    QT_TRANSLATE_NOOP("PanelModel", "Firmware"),
    QT_TRANSLATE_NOOP("PanelModel", "Panel Config"),
    QT_TRANSLATE_NOOP("PanelModel", "Progress"),
    QT_TRANSLATE_NOOP("PanelModel", "Port 1 Status"),
    QT_TRANSLATE_NOOP("PanelModel", "Port 2 Status"),
    QT_TRANSLATE_NOOP("PanelModel", "Port 1 Segment ID"),
    QT_TRANSLATE_NOOP("PanelModel", "Port 2 Segment ID"),
    QT_TRANSLATE_NOOP("PanelModel", "Temperature"),
    QT_TRANSLATE_NOOP("PanelModel", "Voltage"),
    QT_TRANSLATE_NOOP("PanelModel", "Orientation"),
    QT_TRANSLATE_NOOP("PanelModel", "Status"),
    QT_TRANSLATE_NOOP("PanelModel", "Authentication"),
    QT_TRANSLATE_NOOP("PanelModel", "Author"),
    QT_TRANSLATE_NOOP("PanelModel", "Timestamp"),
    QT_TRANSLATE_NOOP("PanelModel", "Golden"),
    QT_TRANSLATE_NOOP("PanelModel", "Device ID"),
    QT_TRANSLATE_NOOP("PanelModel", "Panel Card Type"),
    QT_TRANSLATE_NOOP("PanelModel", "Factory Firmware"),
};

// The percentage of a progress word, when it carries one.
bool panelTextHasPercentage(quint16 word)
{
    // The low byte is a percentage when below 0x80, and the high byte tells the stage. 0x1132 is
    // 50 percent of stage 0x11, while 0x0080 carries no percentage.
    return (word & 0xFF) < 0x80;
}

} // namespace

QVariant PanelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCountValue)
        return QVariant();
    if (role == Qt::FontRole)
        return m_font;
    if (role == Qt::DisplayRole)
        return tr(panelModelHeaders[section]);
    return QVariant();
}

// Checks the index once for all roles and hands the row on. Reading a cell may decode the row's
// parameters first, so this const method can change the row's cache.
QVariant PanelModel::data(QModelIndex const& index, int role) const
{
    RowDatum const* const row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row || index.column() < 0 || index.column() >= columnCountValue)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayData(index);
    case Qt::DecorationRole:
        return decorationData(*row, index.column());
    case Qt::EditRole:
        return index.column() == TemperatureColumn ? editData(index) : QVariant();
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return foregroundData(*row, index.column());
    case PanelIdRole:
        return QVariant(uint(row->panelId));
    case SortOrderRole:
        // Without a panel the stored order is that of the lost panel, so it is withheld.
        return row->panelId == none ? QVariant() : QVariant::fromValue(row->sortOrder);
    case NodeAddressRole:
        return row->addressVariant;
    case TypeKeyRole:
        return QVariant::fromValue(row->typeKey);
    case FixtureClassRole:
        return row->fixtureClass;
    case FixtureIdRole:
        return QVariant(uint(row->fixtureId));
    case ExportTextRole:
        return exportText(index, *row);
    default:
        return QVariant();
    }
}

// Gives the temperature as cached, without the rounding and unit that displayData adds.
QVariant PanelModel::editData(QModelIndex const& index) const
{
    RowDatum const* const row = rowAt(index.row());
    if (!row || index.column() != TemperatureColumn || row->vanished() || (row->panelFlags & panelTextWrongProtocol))
        return QVariant();
    if (row->rowFlags & ParametersStale)
        cacheParameters(*row);
    return row->temperature;
}

// A vanished device still shows its address, type and status; its other texts are blank. For a
// panel with the wrong protocol version the port status, segment, temperature, voltage and
// orientation cells are blank too.
QVariant PanelModel::displayData(QModelIndex const& index) const
{
    RowDatum const* const row = rowAt(index.row());
    if (!row)
        return QVariant();
    bool const vanished = row->vanished();
    bool const untrusted = row->panelFlags & panelTextWrongProtocol;
    // Decodes the parameters on the first read after a change, so rows that are not looked at cost
    // nothing.
    auto const refreshed = [this, row]() -> RowDatum const& {
        if (row->rowFlags & ParametersStale)
            cacheParameters(*row);
        return *row;
    };
    switch (index.column()) {
    case 0:
        return vanished ? QVariant() : QVariant(panelInterfaceName(row->panelId));
    case 1:
        return QString::fromStdString(formatNodeAddress(row->nodeAddress));
    case 2:
        if (FixtureTemplate const* const fixtureTemplate = templateOf(*row))
            return fixtureTemplate->name();
        return tr("Unknown") + QLatin1Char(' ') + row->typeKey.toUserString();
    case 3:
        return vanished ? QVariant() : QVariant(row->serialNumber);
    case 4:
        return vanished ? QVariant() : getPanelNameInternal(*row);
    case 5:
        return vanished ? QVariant() : QVariant(refreshed().firmwareText);
    case 6:
        return vanished ? QVariant() : QVariant(refreshed().configurationText);
    case 7:
        if (panelTextHasPercentage(row->progressWord) && (row->progressWord >> 8) != 0xD0)
            return int(row->progressWord & 0xFF);
        // A valid value rather than an empty one: none tells the reader of the cell that there is
        // no percentage. exportText words the progress for itself.
        return QVariant(uint(none));
    case 8:
    case 9: {
        if (row->fixtureClass == int(FixtureClass::Subdevice) || vanished || untrusted)
            return QVariant();
        Archive::ConstObjectPtr<Panel> holder;
        Panel const* const panel = storedPanel(*row, holder);
        // Column 8 less 7 is port 1, and column 9 gives port 2.
        return panel ? QVariant(portStatusText(*row, *panel, index.column() - 7)) : QVariant();
    }
    case 10:
    case 11: {
        if (vanished || untrusted)
            return QVariant();
        Archive::ConstObjectPtr<Panel> holder;
        Panel const* const panel = storedPanel(*row, holder);
        if (!panel)
            return QVariant();
        quint64 const segment = index.column() == 10 ? panel->port1SegmentId() : panel->port2SegmentId();
        // Padded to 16 hexadecimal digits, so 0x1f reads 000000000000001f and the ids line up.
        return QStringLiteral("%1").arg(segment, 16, 16, QLatin1Char('0'));
    }
    case 12: {
        if (vanished || untrusted)
            return QVariant();
        QVariant const& temperature = refreshed().temperature;
        if (!temperature.isValid())
            return QVariant();
        return QString::number(temperature.toDouble(), 'f', 1) + QChar(0x00B0) + QLatin1Char('C');
    }
    case 13:
        // refreshed() has to run here, because the return below reads the row's voltages directly.
        if (vanished || untrusted || refreshed().voltages.isEmpty())
            return QVariant();
        return row->voltages.join(QStringLiteral(", "));
    case 14: {
        if (vanished || untrusted)
            return QVariant();
        QVariant const& orientation = refreshed().orientation;
        if (!orientation.isValid())
            return QVariant();
        return QString::number(orientation.toUInt()) + QChar(0x00B0);
    }
    case 15:
        return statusWord(*row);
    case 16:
        return authenticationWord(*row);
    case 17:
        return vanished ? QVariant() : row->author;
    case 18:
        return vanished ? QVariant() : row->timestamp;
    case 19:
        return vanished ? QVariant() : row->golden;
    case 20:
        return vanished ? QVariant() : QVariant(row->typeKey.toUserString());
    case 21:
        return vanished ? QVariant() : QVariant(cardTypeUiStr(CardType(row->cardType)));
    case 22:
        return vanished ? QVariant() : QVariant(row->factoryFirmware);
    default:
        return QVariant();
    }
}

// The Progress cell holds a bare number, so it is worded here: 0x1132 becomes 50%. Other columns
// export what they display.
QVariant PanelModel::exportText(QModelIndex const& index, RowDatum const& row) const
{
    if (index.column() != ProgressColumn)
        return displayData(index);
    if (panelTextHasPercentage(row.progressWord))
        return QStringLiteral("%1%").arg(row.progressWord & 0xFF);
    if (row.vanished())
        return tr("Rebooting");
    return QVariant();
}

QVariant PanelModel::decorationData(RowDatum const& row, int column) const
{
    // A transparent colour fills the icon's place, so that texts with and without an icon start at
    // the same position.
    QVariant const transparent = QColor(Qt::transparent);
    switch (column) {
    case 5:
    case 6: {
        quint32 const older = column == 5 ? panelTextFirmwareOlder : panelTextConfigOlder;
        quint32 const newer = column == 5 ? panelTextFirmwareNewer : panelTextConfigNewer;
        // The older icon wins when both bits are set.
        if (!row.vanished() && (row.panelFlags & older))
            return panelModelIcon(m_olderIcon, QStringLiteral(":/icons/firmware_older_16x16.png"));
        if (!row.vanished() && (row.panelFlags & newer))
            return panelModelIcon(m_newerIcon, QStringLiteral(":/icons/firmware_newer_16x16.png"));
        return transparent;
    }
    case StatusColumn: {
        QIcon const icon = Halcyte::toIcon(SeverityLevel(row.errorSeverity));
        return icon.isNull() ? transparent : QVariant(icon);
    }
    default:
        return QVariant();
    }
}

QVariant PanelModel::foregroundData(RowDatum const& row, int column) const
{
    quint32 const flags = row.panelFlags;
    switch (column) {
    case 5:
        return (flags & (panelTextFirmwareOlder | panelTextWrongProtocol)) ? QVariant(HalcyteColours::red) : QVariant();
    case 6:
        return (flags & (panelTextConfigOlder | panelTextWrongProtocol)) ? QVariant(HalcyteColours::red) : QVariant();
    case StatusColumn: {
        int const status = rowStatus(row);
        // For an ordinary panel these are the two states that statusWord calls Unsupported and
        // Wrong protocol version.
        bool const red = status == 9 || (status == 0 && (flags & panelTextWrongProtocol));
        return red ? QVariant(HalcyteColours::red) : QVariant();
    }
    case 16:
        // ProcessorNotGenuine comes from the parameters, so stale ones are decoded before the
        // colour is chosen. A timeout is tested before both not-genuine cases, in the same order
        // as in authenticationWord.
        if (row.rowFlags & ParametersStale)
            cacheParameters(row);
        if (flags & panelTextAuthTimeout)
            return QColor(Qt::darkYellow);
        if ((flags & panelTextNotGenuine) || (row.rowFlags & ProcessorNotGenuine))
            return HalcyteColours::red;
        return QVariant();
    default:
        return QVariant();
    }
}

// Zero is returned for an unknown panel too, so the caller cannot tell it from an unassociated
// one.
int PanelModel::panelStatus(unsigned int panelId) const
{
    RowDatum const* const row = panelId == none ? nullptr : m_rows->findPanel(panelId);
    return row ? rowStatus(*row) : 0;
}

// Reduces progress word, flags and fixture id to one number, which statusWord turns into text. The
// order sets the priority: a running transfer, a pending reboot, a vanished device, an unsupported
// panel, and last whether a fixture is linked. An associated panel at word 0x1132 is therefore 3,
// Sending Layout, and goes back to 6 once the word has no percentage and none of the flags is set.
int PanelModel::rowStatus(RowDatum const& datum) const
{
    RowDatum const* const row = &datum;
    quint16 const word = row->progressWord;
    unsigned int const stage = word >> 8;
    if (panelTextHasPercentage(word)) {
        // One percentage covers two phases: 49 is still erasing, 50 is already burning.
        if (stage == 0x00)
            return (word & 0xFF) < 50 ? 1 : 2;
        if (stage >= 0x10 && stage <= 0x13)
            return 3;
        if (stage == 0x1F)
            return 4;
        if (stage >= 0x20 && stage <= 0x28)
            return 5;
    }
    // A percentage with a stage not listed above, such as 0x1450, falls through to these tests.
    if (row->rowFlags & RebootPending)
        return 7;
    if (row->rowFlags & Vanished)
        return 8;
    if (row->panelFlags & panelTextUnsupported)
        return 9;
    return row->fixtureId == none ? 0 : 6;
}

// The numbers are those of rowStatus. 0 and 6 differ in whether a fixture is linked and are worded
// by fixture class; a root node is Online in both. 9 is left to the default case.
QString PanelModel::statusWord(RowDatum const& row) const
{
    int const status = rowStatus(row);
    bool const unit = row.fixtureClass == int(FixtureClass::DistributionUnit);
    bool const root = row.fixtureClass == int(FixtureClass::RootNode);
    switch (status) {
    case 0:
        if (unit)
            return tr("Disconnected");
        if (root)
            return tr("Online");
        return (row.panelFlags & panelTextWrongProtocol) ? tr("Wrong protocol version") : tr("Unassociated");
    case 1:
        return tr("Erasing Firmware");
    case 2:
        return tr("Burning Firmware");
    case 3:
        return tr("Sending Layout");
    case 4:
        return tr("Sending Pixel Data");
    case 5:
        return tr("Sending Colour Correction");
    case 6:
        if (unit)
            return tr("Connected");
        return root ? tr("Online") : tr("Associated");
    case 7:
        return tr("Reboot Pending");
    case 8:
        return tr("Rebooting");
    default:
        return tr("Unsupported");
    }
}

QVariant PanelModel::authenticationWord(RowDatum const& row) const
{
    if (row.vanished() || row.fixtureClass == int(FixtureClass::DistributionUnit))
        return QVariant();
    // The processor-not-genuine bit comes from the cached parameters: read
    // them first, so that the word does not depend on which cell was read
    // before.
    if (row.rowFlags & ParametersStale)
        cacheParameters(row);
    quint32 const flags = row.panelFlags;
    // The first match decides, so a row that is both pending and not genuine reads Pending until
    // that bit goes.
    if (flags & panelTextWrongProtocol)
        return tr("Unknown");
    if (flags & panelTextAuthPending)
        return tr("Pending");
    if (flags & panelTextAuthTimeout)
        return tr("Timeout");
    if (flags & panelTextNotGenuine) {
        if (row.fixtureClass == int(FixtureClass::RootNode))
            return tr("Root node not genuine");
        if (row.fixtureClass == int(FixtureClass::Subdevice))
            return tr("Sub-fixture not genuine");
        return tr("Panel not genuine");
    }
    if (row.rowFlags & ProcessorNotGenuine)
        return tr("Processor not genuine");
    return tr("Authentic");
}

// Without an output model or a platform the loop counts as disabled. For loop index 2 the property
// asked for is the family's first id plus 2, and a missing value converts to false.
bool PanelModel::redundantLoopEnabled(unsigned int output) const
{
    PlatformDefinition const* const platform = definition();
    if (!m_outputModel || !platform)
        return false;
    return m_outputModel->value(panelTextLoopProperty + int(platform->getRedundantLoopIndex(output))).toBool();
}

// Names where a panel is fed from, in three ways tried in turn: a quib by its output and place, a
// panel on a closed loop by the loop, any other by an output. The text is empty until network
// state, output model and platform are all present.
QString PanelModel::panelInterfaceName(unsigned int panelId) const
{
    RowDatum const* const row = panelId == none ? nullptr : m_rows->findPanel(panelId);
    PlatformDefinition const* const platform = definition();
    if (!row || !m_networkState || !m_outputModel || !platform)
        return QString();
    Archive::ConstObjectPtr<Panel> holder;
    Panel const* const panel = storedPanel(*row, holder);
    if (!panel)
        return QString();
    unsigned int const output = panel->interface().output;
    // A quib with index 2 among 4 on its output reads as the output's name followed by (2 of 4).
    if (panel->templateKey() == FixTemplateKey::quibKey)
        return QStringLiteral("%1 (%2 of %3)")
            .arg(platform->getOutputName(output))
            .arg(panel->interface().quibIndex)
            .arg(m_topology.getQuibCountOnInterface(output));
    // A panel on a correctly cabled, enabled redundant loop is fed from
    // either end: the loop names it.
    if (redundantLoopEnabled(output)
        && platform->getCableRedundancyState(panel->interface(), m_networkState->channelLoopState())
            == CableRedundancyState::Loop)
        return platform->getRedundantLoopName(output);
    // A panel whose loop is disabled or not closed ends here. On the backup path the output named
    // is the backup partner, not the one stored in the interface.
    return platform->getOutputName(panel->onBackupPath() ? platform->getBackupOutputIndex(output) : output);
}

// Words one port from its state bits, the most basic test first: 0x00 reads Not present, 0x01
// reads No link, and 0x05 goes on to the direction.
QString PanelModel::portStatusText(RowDatum const& row, Panel const& panel, int port) const
{
    quint8 const state = port == 1 ? panel.port1State() : panel.port2State();
    QString text;
    bool const upstream = state & Panel::inputPortBit;
    if (!(state & 0x01)) {
        text = tr("Not present");
    } else if (!(state & 0x1C)) {
        text = tr("No link");
    } else if (redundantLoopEnabled(panel.interface().output)) {
        text = upstream ? tr("Primary") : tr("Backup");
        // The input port is active off the backup path, the other port on it. With port 1 as input
        // and no backup path, port 1 reads Primary, Active and port 2 reads Backup.
        if (upstream != panel.onBackupPath())
            text += QStringLiteral(", ") + tr("Active");
    } else {
        text = upstream ? tr("In") : tr("Out");
    }
    FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
    FixtureTemplate const* const libraryTemplate = library ? library->getFixtureTemplate(row.typeKey) : nullptr;
    // The error count is added for associated panels that are not in a transfer or reboot, and
    // needs the library's template to decode the parameter.
    if (libraryTemplate && rowStatus(row) == 6) {
        QVariant const errors = panel.decodeParameter(
            PID(port == 1 ? panelTextRxErrorsPort1 : panelTextRxErrorsPort2, 0), *libraryTemplate);
        // tr puts the count in place of %n and picks the plural form; a count of zero is shown
        // too.
        if (errors.isValid())
            text += tr(" (%n errors)", nullptr, errors.toInt());
    }
    return text;
}
