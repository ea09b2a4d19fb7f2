/*
 * Narrows the fixture error model to rows whose fixture is in the stored ConfiguredFixtures
 * object, and answers the object id role with a panel id. The open, close and change hooks replace
 * the held object first and re-run the filter after, because the filter and the id look-ups read
 * that one pointer.
 */
#include "configured_fixture_error_model.h"

#include "abstract_error_model.h"
#include "fixture_error_model.h"

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>

namespace {

// A fixture that appears in or drops out of the map counts as a move. A changed entry counts only
// if its panel id differs: from panel 5 to panel 7 gives true, while an entry that stays on panel
// 5 gives false.
bool configuredFixtureChangesMovePanels(ConfiguredFixtureErrorModel::ConfiguredFixtureChanges const& changes)
{
    if (!changes.added.empty() || !changes.removed.empty())
        return true;
    for (auto const& [fixtureId, before, after] : changes.changed) {
        Q_UNUSED(fixtureId)
        if (before.panelId != after.panelId)
            return true;
    }
    return false;
}

} // namespace

ConfiguredFixtureErrorModel::ConfiguredFixtureErrorModel(FixtureErrorModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSourceModel(source);
}

ConfiguredFixtureErrorModel::~ConfiguredFixtureErrorModel() = default;

void ConfiguredFixtureErrorModel::onProjectOpened()
{
    m_configuredFixtures = Archive::get(Halcyte::configuredFixturesTag);
    invalidateFilter();
}

void ConfiguredFixtureErrorModel::onProjectClosed()
{
    m_configuredFixtures = Archive::ConstObjectPtr<ConfiguredFixtures>();
    invalidateFilter();
}

void ConfiguredFixtureErrorModel::onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                                             ConfiguredFixtureChanges const& rootNodes)
{
    // Replaced even when the filter is not re-run, since the id look-ups must read the current
    // object.
    m_configuredFixtures = Archive::get(Halcyte::configuredFixturesTag);
    if (configuredFixtureChangesMovePanels(fixtures) || configuredFixtureChangesMovePanels(rootNodes))
        invalidateFilter();
}

QVariant ConfiguredFixtureErrorModel::data(QModelIndex const& index, int role) const
{
    if (role == AbstractErrorModel::ObjectIdRole && index.isValid())
        return QVariant(getPanelIdForIndex(index));
    return QSortFilterProxyModel::data(index, role);
}

unsigned int ConfiguredFixtureErrorModel::getPanelIdForIndex(QModelIndex const& index) const
{
    if (!m_configuredFixtures)
        return ConfiguredFixtures::noId;
    // Read from the source row: asking this model for the same role would come back here through
    // data() without end.
    QVariant const fixture = mapToSource(index).data(AbstractErrorModel::ObjectIdRole);
    return m_configuredFixtures->getConfiguredPanel(fixture.isValid() ? fixture.toUInt() : ConfiguredFixtures::noId);
}

unsigned int ConfiguredFixtureErrorModel::getConfiguredFixture(unsigned int panelId) const
{
    return m_configuredFixtures ? m_configuredFixtures->getConfiguredFixture(panelId) : ConfiguredFixtures::noId;
}

bool ConfiguredFixtureErrorModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (!m_configuredFixtures)
        return false;
    QVariant const fixture = sourceModel()->index(sourceRow, 0, sourceParent).data(AbstractErrorModel::ObjectIdRole);
    unsigned int const fixtureId = fixture.isValid() ? fixture.toUInt() : ConfiguredFixtures::noId;
    // Being in either map is enough.
    return m_configuredFixtures->fixtures().count(fixtureId) != 0 ||
           m_configuredFixtures->onlineRootNodes().count(fixtureId) != 0;
}
