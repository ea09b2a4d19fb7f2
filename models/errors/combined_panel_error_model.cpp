/*
 * Joins the panel errors and the configured fixtures' errors into one table and keeps, per panel,
 * the worst severity of both. The model listens to its own row and reset signals, works out the
 * severities of the panels concerned afresh from the stored objects, and emits
 * errorSeverityChanged() with those that differ. The severities lie in a vector sorted by panel
 * id, which the binary searches and the merge on reset rely on.
 */
#include "combined_panel_error_model.h"

#include "abstract_error_model.h"
#include "fixture_error_model.h"
#include "panel_error_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/panel_error_severity.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <algorithm>

namespace {

// The panel's worst error, as Panel::getErrorSeverity() gives it, but the
// walk stops at the first error of the worst kind: nothing can raise it.
SeverityLevel combinedPanelOwnSeverity(Panel const& panel)
{
    SeverityLevel worst = SeverityLevel::None;
    for (unsigned int list = 0; list < Panel::errorSetCount; ++list) {
        for (auto const& error : panel.errors(list)) {
            worst = std::max(worst, Halcyte::getErrorSeverity(error.first.id));
            if (worst == SeverityLevel::Error)
                return worst;
        }
    }
    return worst;
}

} // namespace

CombinedPanelErrorModel::CombinedPanelErrorModel(PanelErrorModel* panelErrors, FixtureErrorModel* fixtureErrors,
                                                 QObject* parent)
    : QConcatenateTablesProxyModel(parent)
    , m_panelErrors(panelErrors)
    , m_configuredFixtureErrors(new ConfiguredFixtureErrorModel(fixtureErrors, this))
{
    // Connected before the sources are added, so rows a source already holds are announced to
    // onRowsInserted() as well. The fixture model must exist by then, since working out a severity
    // asks it for the panel's fixture.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CombinedPanelErrorModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CombinedPanelErrorModel::onRowsAboutToBeRemoved);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CombinedPanelErrorModel::onRowsRemoved);
    connect(this, &QAbstractItemModel::modelReset, this, &CombinedPanelErrorModel::onModelReset);
    addSourceModel(panelErrors);
    addSourceModel(m_configuredFixtureErrors);
}

CombinedPanelErrorModel::~CombinedPanelErrorModel() = default;

void CombinedPanelErrorModel::onProjectOpened()
{
    m_configuredFixtureErrors->onProjectOpened();
}

void CombinedPanelErrorModel::onProjectClosed()
{
    m_configuredFixtureErrors->onProjectClosed();
}

void CombinedPanelErrorModel::onConfiguredFixturesChange(
    ConfiguredFixtureErrorModel::ConfiguredFixtureChanges const& fixtures,
    ConfiguredFixtureErrorModel::ConfiguredFixtureChanges const& rootNodes)
{
    m_configuredFixtureErrors->onConfiguredFixturesChange(fixtures, rootNodes);
}

SeverityLevel CombinedPanelErrorModel::getErrorSeverity(unsigned int panelId) const
{
    auto const found = storedSeverity(panelId);
    // The search gives the first entry not below the id, which may belong to another panel. With
    // entries for 3 and 7, asking for 5 lands on 7 and the answer is None.
    return found == m_severities.end() || found->first != panelId ? SeverityLevel::None : found->second;
}

void CombinedPanelErrorModel::onRowsInserted(QModelIndex const&, int first, int last)
{
    SeverityChanges changes;
    // A set of ids, so a panel with several new rows is worked out and reported only once.
    bitvector const panels = getPanelIdsForRows(first, last);
    for (auto panelId = panels.find_first(); panelId != bitvector::npos; panelId = panels.find_next(panelId)) {
        unsigned int const id = unsigned(panelId);
        SeverityLevel const severity = getErrorSeverityInternal(id);
        auto const stored = storedSeverity(id);
        if (stored == m_severities.end() || stored->first != id) {
            // Inserting at the position found keeps the table sorted. A panel seen for the first
            // time is reported even when its severity is None.
            m_severities.emplace(stored, id, severity);
            changes.emplace_back(id, severity);
        } else if (stored->second != severity) {
            stored->second = severity;
            changes.emplace_back(id, severity);
        }
    }
    // Sent after the whole table is updated, so a receiver that calls getErrorSeverity() gets the
    // new values.
    if (!changes.empty())
        emit errorSeverityChanged(std::move(changes));
}

void CombinedPanelErrorModel::onRowsAboutToBeRemoved(QModelIndex const&, int first, int last)
{
    // The ids have to be read now, because once the rows are removed their data can no longer be
    // asked for.
    m_removalIds = getPanelIdsForRows(first, last);
}

void CombinedPanelErrorModel::onRowsRemoved()
{
    SeverityChanges changes;
    bitvector const panels = std::move(m_removalIds);
    // Emptied before any signal goes out, so no ids are left over for a later removal.
    m_removalIds = bitvector();
    for (auto panelId = panels.find_first(); panelId != bitvector::npos; panelId = panels.find_next(panelId)) {
        unsigned int const id = unsigned(panelId);
        auto const stored = storedSeverity(id);
        bool const known = stored != m_severities.end() && stored->first == id;
        Archive::ConstObjectPtr<Panel> const panel(Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase));
        // A panel that is gone loses its entry without a report.
        if (!panel) {
            if (known)
                m_severities.erase(stored);
            continue;
        }
        if (!known)
            continue;
        SeverityLevel const severity = getErrorSeverityInternal(*panel);
        // Removing one error need not lower the severity: if another error of the same level
        // remains, nothing is reported.
        if (stored->second != severity) {
            stored->second = severity;
            changes.emplace_back(id, severity);
        }
    }
    if (!changes.empty())
        emit errorSeverityChanged(std::move(changes));
}

void CombinedPanelErrorModel::onModelReset()
{
    // The stored severities and the panels, both by id, are merged into a new
    // table in one pass; the changes come in id order too.
    SeverityChanges changes;
    std::vector<StoredSeverity> severities;
    auto stored = m_severities.cbegin();
    // Must be called with ascending ids, since the stored position only moves forward. With stored
    // ids 2, 5, 9 and panels 2, 7, 9, the call for 2 compares, the call for 7 skips 5, stops at 9
    // and reports 7 as new, and the call for 9 compares again.
    auto const store = [this, &changes, &severities, &stored](unsigned int id, SeverityLevel severity) {
        // Severities of panels that are gone are dropped without a report.
        while (stored != m_severities.cend() && stored->first < id)
            ++stored;
        if (stored == m_severities.cend() || stored->first != id || stored->second != severity)
            changes.emplace_back(id, severity);
        severities.emplace_back(id, severity);
    };
    if (std::vector<PanelErrorModel::PanelSeverity> const* const opened = m_panelErrors->openedSeverities()) {
        // The panel error model has just walked every panel and its errors to
        // open the project: their own severities are taken from it.
        severities.reserve(opened->size());
        for (auto const& [id, own] : *opened)
            store(id, withConfiguredFixture(id, own));
    } else {
        int const panels = Archive::getArrayObjectCount(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        // A negative count would turn into a huge size, hence the lower bound of 0.
        severities.reserve(std::size_t(std::max(0, panels)));
        Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            store(it->getObjectId(), getErrorSeverityInternal(*it));
    }
    // The new table replaces the old one before the signal, for receivers that query it. It holds
    // an entry for every panel passed to store(), including those at None.
    m_severities = std::move(severities);
    if (!changes.empty())
        emit errorSeverityChanged(std::move(changes));
}

bitvector CombinedPanelErrorModel::getPanelIdsForRows(int first, int last) const
{
    bitvector panels(PanelErrorModel::panelCapacity);
    for (int row = first; row <= last; ++row) {
        QVariant const panel = index(row, 0).data(AbstractErrorModel::ObjectIdRole);
        if (!panel.isValid())
            continue;
        unsigned int const panelId = panel.toUInt();
        // Rows without a panel id were skipped above; ids beyond the capacity are skipped here, as
        // the set has no bit for them.
        if (panelId < PanelErrorModel::panelCapacity)
            panels.set(panelId);
    }
    return panels;
}

std::vector<CombinedPanelErrorModel::StoredSeverity>::iterator CombinedPanelErrorModel::storedSeverity(unsigned int panelId)
{
    // Gives the entry or the place where it belongs, so callers must check the id before using it.
    // Inserting or erasing invalidates the iterator.
    return std::lower_bound(m_severities.begin(), m_severities.end(), panelId,
                            [](StoredSeverity const& entry, unsigned int id) { return entry.first < id; });
}

std::vector<CombinedPanelErrorModel::StoredSeverity>::const_iterator
CombinedPanelErrorModel::storedSeverity(unsigned int panelId) const
{
    return std::lower_bound(m_severities.begin(), m_severities.end(), panelId,
                            [](StoredSeverity const& entry, unsigned int id) { return entry.first < id; });
}

SeverityLevel CombinedPanelErrorModel::getErrorSeverityInternal(unsigned int panelId) const
{
    Archive::ConstObjectPtr<Panel> const panel(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
    return panel ? getErrorSeverityInternal(*panel) : SeverityLevel::None;
}

SeverityLevel CombinedPanelErrorModel::getErrorSeverityInternal(Panel const& panel) const
{
    return withConfiguredFixture(panel.getObjectId(), combinedPanelOwnSeverity(panel));
}

SeverityLevel CombinedPanelErrorModel::withConfiguredFixture(unsigned int panelId, SeverityLevel own) const
{
    // Nothing ranks above Error, so the fixture lookup is spared.
    if (own == SeverityLevel::Error)
        return own;
    unsigned int const fixtureId = m_configuredFixtureErrors->getConfiguredFixture(panelId);
    if (fixtureId == ConfiguredFixtures::noId)
        return own;
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::get(Halcyte::fixtureErrorsTag));
    // The fixture can only raise the result: a panel at None with a fixture at Error gives Error.
    // Without a fixture errors object the panel's own severity stands.
    return errors ? std::max(own, errors->getErrorSeverity(fixtureId)) : own;
}
