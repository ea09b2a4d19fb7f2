#pragma once

#include <halcyte_objects/data_model/configured_fixtures.h>

#include <gorvik_core/map_changes.h>

#include <archive/object_ptr.h>

#include <QSortFilterProxyModel>

class FixtureErrorModel;

// The fixture errors of configured fixtures and online root nodes, each row
// labelled (role 257) with the panel its fixture is configured on rather than
// with the fixture. Holds the stored ConfiguredFixtures while a project is
// open and passes no row otherwise. Owned by the combined panel error model.
// GUI thread only.
class ConfiguredFixtureErrorModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    ConfiguredFixtureErrorModel(FixtureErrorModel* source, QObject* parent);
    ~ConfiguredFixtureErrorModel() override;

    void onProjectOpened();
    void onProjectClosed();
    // Re-runs the filter unless the changes keep every fixture on its panel.
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures, ConfiguredFixtureChanges const& rootNodes);

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // 0xFFFFFFFF without a project or a configured panel.
    unsigned int getPanelIdForIndex(QModelIndex const& index) const;
    unsigned int getConfiguredFixture(unsigned int panelId) const;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    Archive::ConstObjectPtr<ConfiguredFixtures> m_configuredFixtures;
};
