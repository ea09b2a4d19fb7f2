// How the panel model follows the open project: the change handlers that
// the platform configuration calls, and the slots it connects itself.

#include "panel_model.h"

#include "panel_model_rows_p.h"

#include <models/output/output_property_model.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/base_fixture.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/models/model_row_runs.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <array>
#include <vector>

namespace {

// Tested against the flags cached in a row, so a changed flag must reach the row before the test.
constexpr quint32 panelChangeWrongProtocol = 0x4;
constexpr int panelChangeLoopMaskProperty = OutputPropertyModel::RedundantLoopsProperty;
constexpr int panelChangeLoopStatesProperty = OutputPropertyModel::LoopStatesChangedProperty;

// The parameters the table shows besides the temperature, ascending by
// (id, instance).
constexpr std::array<PID, 15> panelChangeShownParameters = {
    PID(2, 0),       PID(11, 0),     PID(15, 0),     PID(16, 0),     PID(18, 0),
    PID(28, 0),      PID(400, 0),    PID(1050, 0),   PID(0xA500, 0), PID(0xA501, 0),
    PID(0xAA42, 0),  PID(0xAA42, 1), PID(0xAA42, 2), PID(0xAA42, 3), PID(0xFFFF, 0),
};

bool panelChangeSameBytes(Panel const& before, Panel const& after, PID const& pid)
{
    return before.getRawParameterData(pid, true) == after.getRawParameterData(pid, true);
}

} // namespace

// Tells whether a parameter the table shows differs between two states of a panel. The temperature
// goes first because it also makes the temperature range stale; compared later, it could be
// skipped by an earlier difference. One difference is enough, since the whole row is marked.
bool PanelModel::checkParameterDirty(Panel const& before, Panel const& after)
{
    if (!panelChangeSameBytes(before, after, PID(401, 0))) {
        m_temperatureRangeStale = true;
        return true;
    }
    for (PID const& pid : panelChangeShownParameters) {
        // The last entry is an end mark and is not compared, so a new parameter goes before it.
        if (pid.id == 0xFFFF)
            break;
        if (!panelChangeSameBytes(before, after, pid))
            return true;
    }
    return false;
}

// Applies one batch in a fixed order: new and returning panels, removed panels, changed panels,
// then the signals. Until the signals go out no row is added or erased, so the bits in changed and
// removal stay valid row numbers. With row 1 leaving and row 3 changed, the data change is sent
// for row 3 first; after that row 1 goes and row 3 becomes row 2.
void PanelModel::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    std::size_t const rowsBefore = m_rows->rows.size();
    bitvector changed(rowsBefore);
    bitvector removal(rowsBefore);
    std::vector<Archive::ConstObjectPtr<Panel>> toAdd;
    bool interfaceChanged = false;
    PlatformDefinition const* const platform = definition();

    for (Archive::ConstObjectPtr<Panel> const& added : change.added) {
        // Found by address, because a vanished row has lost its panel id and the device may return
        // under another one.
        int const row = m_rows->rowOfAddress(added->address());
        if (row < 0) {
            toAdd.push_back(added);
            continue;
        }
        // A device that comes back, typically after its reboot: the same
        // row takes the new panel.
        RowDatum const& datum = m_rows->rows[std::size_t(row)];
        // These cached fields are mutable and are written through the const row. The panel id is a
        // look-up key, so it has to go through modifyRow, or rowOfPanel would miss the row.
        datum.outputIndex = added->interface().output;
        datum.interfaceIndex = added->interface().quibIndex;
        if (platform)
            datum.sortOrder.setPanelInterface(added->interface(), *platform);
        if (datum.typeKey != added->templateKey())
            m_rows->modifyRow(row, [&added](RowDatum& edited) {
                edited.typeKey = added->templateKey();
                edited.cacheFixtureTemplateData(*added);
            });
        // An assignment, not an OR: it drops the transfer, reboot and vanished bits in one go and
        // leaves the parameters to be decoded when a cell next asks for them.
        datum.rowFlags = ParametersStale;
        datum.vanishedSince = 0;
        datum.panelFlags = added->flags();
        if (datum.fixtureClass == int(FixtureClass::DistributionUnit))
            datum.name = getQuibName(datum);
        m_temperatureRangeStale = true;
        unsigned int const panelId = added->getObjectId();
        m_rows->modifyRow(row, [panelId](RowDatum& edited) { edited.panelId = panelId; });
        datum.errorSeverity = getErrorSeverity(datum);
        if (std::size_t(row) < rowsBefore)
            changed.set(std::size_t(row));
    }

    for (Archive::ConstObjectPtr<Panel> const& removed : change.removed) {
        // Additions were handled first, which matters when a device leaves and returns in one
        // batch. If panel 7 is replaced by panel 9 at the same address, the row already holds 9,
        // so looking up 7 finds no row and the row stays.
        int const row = m_rows->rowOfPanel(removed->getObjectId());
        if (row < 0)
            continue;
        RowDatum const& datum = m_rows->rows[std::size_t(row)];
        if (datum.rowFlags & TransferSeen) {
            // Vanished during a transfer: the device is expected back.
            datum.progressWord = PanelProgress::idle;
            // RebootPending has to go as well: rowStatus tests it before Vanished, and the row
            // would read Reboot Pending instead of Rebooting.
            datum.rowFlags = (datum.rowFlags & ~quint32(TransferSeen | RebootPending | Vanished)) | Vanished;
            datum.vanishedSince = m_clock();
            datum.errorSeverity = 0;
            m_temperatureRangeStale = true;
            m_rows->modifyRow(row, [](RowDatum& edited) { edited.panelId = none; });
            changed.set(std::size_t(row));
        } else {
            removal.set(std::size_t(row));
        }
    }

    for (auto const& pair : change.changed) {
        // Named copies of the pair: lambdas below capture them.
        Archive::ConstObjectPtr<Panel> const& before = pair.first;
        Archive::ConstObjectPtr<Panel> const& after = pair.second;
        int const row = m_rows->rowOfPanel(after->getObjectId());
        if (row < 0)
            continue;
        RowDatum const& datum = m_rows->rows[std::size_t(row)];
        bool dirty = false;
        if (datum.typeKey != after->templateKey()) {
            m_rows->modifyRow(row, [&after](RowDatum& edited) {
                edited.typeKey = after->templateKey();
                edited.cacheFixtureTemplateData(*after);
            });
            dirty = true;
        }
        if (datum.panelFlags != after->flags()) {
            m_rows->modifyRow(row, [&after](RowDatum& edited) { edited.cacheFixtureTemplateData(*after); });
            datum.panelFlags = after->flags();
            dirty = true;
        } else if (datum.outputIndex != after->interface().output
                   || datum.interfaceIndex != after->interface().quibIndex) {
            datum.outputIndex = after->interface().output;
            datum.interfaceIndex = after->interface().quibIndex;
            if (platform)
                datum.sortOrder.setPanelInterface(after->interface(), *platform);
            if (datum.fixtureClass == int(FixtureClass::DistributionUnit))
                datum.name = getQuibName(datum);
            // A distribution unit's port text holds its place and the number of units on the
            // output, so one move can alter the text of other rows. The whole Port column is
            // therefore announced at the end.
            interfaceChanged = true;
            dirty = true;
        } else if (before->port1State() != after->port1State() || before->port2State() != after->port2State()
                   || before->onBackupPath() != after->onBackupPath()) {
            // Port states and the path are not kept in the row. The cells read them from the
            // panel, so announcing the row is enough.
            dirty = true;
        }
        // Nothing a panel of the wrong protocol version reports is shown.
        if (!(datum.panelFlags & panelChangeWrongProtocol) && checkParameterDirty(*before, *after)) {
            datum.rowFlags |= ParametersStale;
            dirty = true;
        }
        if (dirty && std::size_t(row) < rowsBefore)
            changed.set(std::size_t(row));
    }

    emitBatchedDataChanged(this, changed, -1, -1);

    if (removal.any()) {
        m_temperatureRangeStale = true;
        Gorvik::removeModelRows(removal, [this](unsigned int first, unsigned int last) {
            beginRemoveRows(QModelIndex(), int(first), int(last));
            m_rows->erase(int(first), int(last));
            endRemoveRows();
        });
    }

    if (!toAdd.empty()) {
        m_temperatureRangeStale = true;
        // Counted after the removals: with five rows, one removed and two new, the new rows are
        // announced as 4 to 5.
        int const first = rowCount();
        beginInsertRows(QModelIndex(), first, first + int(toAdd.size()) - 1);
        for (Archive::ConstObjectPtr<Panel> const& panel : toAdd)
            addRow(*panel);
        endInsertRows();
    }

    if (interfaceChanged && rowCount() > 0)
        emit dataChanged(index(0, PortColumn), index(rowCount() - 1, PortColumn));
}

// The lists hold one progress word per panel id. A word equal to the previous one is skipped;
// without a previous list every row that has a panel is taken as changed. A signal without a new
// object leaves the rows as they are.
void PanelModel::onBlockProgressChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<PanelProgress> const now(signal.newObject);
    if (!now)
        return;
    Archive::ConstObjectPtr<PanelProgress> const previous(signal.oldObject);
    std::vector<quint16> const& words = now->blockProgress();
    std::vector<quint16> const* const oldWords = previous ? &previous->blockProgress() : nullptr;
    // A panel id beyond a shorter list has no progress.
    auto const wordOf = [](std::vector<quint16> const& list, unsigned int panelId) {
        return panelId < list.size() ? list[panelId] : PanelProgress::idle;
    };
    bitvector marked(m_rows->rows.size());
    std::size_t rowNumber = 0;
    for (RowDatum const& row : m_rows->rows) {
        std::size_t const current = rowNumber++;
        if (row.panelId == none)
            continue;
        quint16 const word = wordOf(words, row.panelId);
        if (oldWords && wordOf(*oldWords, row.panelId) == word)
            continue;
        row.progressWord = word;
        if ((word >> 8) != 0xD0) {
            // TransferSeen remembers the transfer after its word is gone, so that
            // onPanelArrayChange can tell a rebooting device from one that left. Word 30 sets it
            // alone; word 100, or 0x80 and above, also sets RebootPending.
            if (word <= 0xFF) {
                row.rowFlags |= TransferSeen;
                if (word == 100 || word >= 0x80)
                    row.rowFlags |= RebootPending;
            } else if (word == PanelProgress::idle && (row.rowFlags & TransferSeen)) {
                // The list can go from 97 straight to idle without showing 100; the remembered
                // transfer still leads to a pending reboot.
                row.rowFlags |= RebootPending;
            }
        }
        marked.set(current);
    }
    emitBatchedDataChanged(this, marked, ProgressColumn, StatusColumn);
}

void PanelModel::onErrorSeverityChange(std::vector<std::pair<unsigned int, SeverityLevel>> const& changes)
{
    bitvector marked(m_rows->rows.size());
    for (auto const& [panelId, severity] : changes) {
        // Rows without a panel share the key none, so looking it up would give the first vanished
        // device a severity that is not its own.
        int const row = panelId == none ? -1 : m_rows->rowOfPanel(panelId);
        if (row < 0)
            continue;
        m_rows->rows[std::size_t(row)].errorSeverity = int(severity);
        marked.set(std::size_t(row));
    }
    emitBatchedDataChanged(this, marked, StatusColumn, StatusColumn);
}

// Links a row to a fixture or unlinks it, and returns the row, or none when no row matches.
// Linking goes by the fixture's address, since the row does not hold the fixture id yet. Unlinking
// goes by the id held in the row and so does not need the fixture object.
unsigned int PanelModel::setFixtureConfigured(unsigned int fixtureId, bool configured)
{
    if (configured) {
        Archive::ConstObjectPtr<BaseFixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        if (!fixture)
            return none;
        int const row = m_rows->rowOfAddress(fixture->address());
        if (row < 0)
            return none;
        m_rows->modifyRow(row, [fixtureId](RowDatum& edited) { edited.fixtureId = fixtureId; });
        return unsigned(row);
    }
    // Otherwise the look-up would return the first row that has no fixture.
    if (fixtureId == none)
        return none;
    int const row = m_rows->rowOfFixture(fixtureId);
    if (row < 0)
        return none;
    m_rows->modifyRow(row, [](RowDatum& edited) { edited.fixtureId = none; });
    return unsigned(row);
}

void PanelModel::onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                            ConfiguredFixtureChanges const& rootNodes)
{
    bitvector marked(m_rows->rows.size());
    auto const mark = [&marked](unsigned int row) {
        if (row != none && row < marked.size())
            marked.set(row);
    };
    // Additions come before removals. A fixture id in both lists is on two rows for a moment if
    // its address changed, and the removal clears the row that had it first, because the look-up
    // returns the oldest entry.
    for (ConfiguredFixtureChanges const* changes : {&fixtures, &rootNodes}) {
        for (auto const& entry : changes->added)
            mark(setFixtureConfigured(entry.first, true));
        for (auto const& entry : changes->removed)
            mark(setFixtureConfigured(entry.first, false));
    }
    if (marked.none())
        return;
    m_temperatureRangeStale = true;
    emitBatchedDataChanged(this, marked, StatusColumn, StatusColumn);
}

void PanelModel::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    m_quibConfiguration = Archive::ConstObjectPtr<QuibConfiguration>(signal.newObject);
    bitvector marked(m_rows->rows.size());
    std::size_t rowNumber = 0;
    for (RowDatum const& row : m_rows->rows) {
        std::size_t const current = rowNumber++;
        if (row.fixtureClass != int(FixtureClass::DistributionUnit))
            continue;
        QString const name = getQuibName(row);
        // The validity test keeps an unset name apart from an empty one. Both read as an empty
        // string, so without it an unset name would stay unset when the new name is empty.
        if (row.name.isValid() && row.name.toString() == name)
            continue;
        row.name = name;
        marked.set(current);
    }
    emitBatchedDataChanged(this, marked, NameColumn, NameColumn);
}

void PanelModel::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<PanelNetworkState> const previous = m_networkState;
    m_networkState = Archive::ConstObjectPtr<PanelNetworkState>(signal.newObject);
    bool const loopsDiffer = !previous || !m_networkState
        ? bool(previous) != bool(m_networkState)
        : previous->channelLoopState() != m_networkState->channelLoopState();
    if (loopsDiffer && rowCount() > 0)
        emit dataChanged(index(0, PortColumn), index(rowCount() - 1, PortColumn));
}

void PanelModel::updatePropertyValue(int id, QVariant const&)
{
    if (rowCount() == 0)
        return;
    if (id != panelChangeLoopStatesProperty && id != panelChangeLoopMaskProperty)
        return;
    emit dataChanged(index(0, PortColumn), index(rowCount() - 1, PortColumn));
    // portStatusText words a port by whether its loop is enabled, as Primary or In, Backup or Out,
    // so these columns follow the mask too.
    if (id == panelChangeLoopMaskProperty)
        emit dataChanged(index(0, Port1StatusColumn), index(rowCount() - 1, Port2StatusColumn));
}
