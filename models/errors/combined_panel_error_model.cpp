#include "combined_panel_error_model.h"

#include "abstract_error_model.h"
#include "fixture_error_model.h"
#include "panel_error_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <algorithm>

CombinedPanelErrorModel::CombinedPanelErrorModel(PanelErrorModel* panelErrors, FixtureErrorModel* fixtureErrors,
                                                 QObject* parent)
    : QConcatenateTablesProxyModel(parent)
    , m_configuredFixtureErrors(new ConfiguredFixtureErrorModel(fixtureErrors, this))
{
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
    auto const found = m_severities.find(panelId);
    return found == m_severities.end() ? SeverityLevel::None : found->second;
}

void CombinedPanelErrorModel::onRowsInserted(QModelIndex const&, int first, int last)
{
    SeverityChanges changes;
    bitvector const panels = getPanelIdsForRows(first, last);
    for (auto panelId = panels.find_first(); panelId != bitvector::npos; panelId = panels.find_next(panelId)) {
        unsigned int const id = unsigned(panelId);
        SeverityLevel const severity = getErrorSeverityInternal(id);
        auto const stored = m_severities.find(id);
        if (stored == m_severities.end() || stored->second != severity) {
            m_severities[id] = severity;
            changes[id] = severity;
        }
    }
    if (!changes.empty())
        emit errorSeverityChanged(changes);
}

void CombinedPanelErrorModel::onRowsAboutToBeRemoved(QModelIndex const&, int first, int last)
{
    m_removalIds = getPanelIdsForRows(first, last);
}

void CombinedPanelErrorModel::onRowsRemoved()
{
    SeverityChanges changes;
    bitvector const panels = std::move(m_removalIds);
    m_removalIds = bitvector();
    for (auto panelId = panels.find_first(); panelId != bitvector::npos; panelId = panels.find_next(panelId)) {
        unsigned int const id = unsigned(panelId);
        Archive::ConstObjectPtr<Panel> const panel(Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase));
        if (!panel) {
            m_severities.erase(id);
            continue;
        }
        auto const stored = m_severities.find(id);
        if (stored == m_severities.end())
            continue;
        SeverityLevel const severity = getErrorSeverityInternal(*panel);
        if (stored->second != severity) {
            stored->second = severity;
            changes[id] = severity;
        }
    }
    if (!changes.empty())
        emit errorSeverityChanged(changes);
}

void CombinedPanelErrorModel::onModelReset()
{
    SeverityChanges changes;
    auto stored = m_severities.begin();
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        unsigned int const id = it->getObjectId();
        // Severities of panels that are gone are dropped without a report.
        while (stored != m_severities.end() && stored->first < id)
            stored = m_severities.erase(stored);
        SeverityLevel const severity = getErrorSeverityInternal(*it);
        if (stored == m_severities.end() || stored->first != id) {
            stored = m_severities.emplace_hint(stored, id, severity);
            changes[id] = severity;
        } else if (stored->second != severity) {
            stored->second = severity;
            changes[id] = severity;
        }
        ++stored;
    }
    m_severities.erase(stored, m_severities.end());
    if (!changes.empty())
        emit errorSeverityChanged(changes);
}

bitvector CombinedPanelErrorModel::getPanelIdsForRows(int first, int last) const
{
    bitvector panels(PanelErrorModel::panelCapacity);
    for (int row = first; row <= last; ++row) {
        QVariant const panel = index(row, 0).data(AbstractErrorModel::ObjectIdRole);
        if (!panel.isValid())
            continue;
        unsigned int const panelId = panel.toUInt();
        if (panelId < PanelErrorModel::panelCapacity)
            panels.set(panelId);
    }
    return panels;
}

SeverityLevel CombinedPanelErrorModel::getErrorSeverityInternal(unsigned int panelId) const
{
    Archive::ConstObjectPtr<Panel> const panel(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
    return panel ? getErrorSeverityInternal(*panel) : SeverityLevel::None;
}

SeverityLevel CombinedPanelErrorModel::getErrorSeverityInternal(Panel const& panel) const
{
    SeverityLevel const own = panel.getErrorSeverity();
    if (own == SeverityLevel::Error)
        return own;
    unsigned int const fixtureId = m_configuredFixtureErrors->getConfiguredFixture(panel.getObjectId());
    if (fixtureId == ConfiguredFixtures::noId)
        return own;
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::get(Halcyte::fixtureErrorsTag));
    return errors ? std::max(own, errors->getErrorSeverity(fixtureId)) : own;
}
