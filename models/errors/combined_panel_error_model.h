#pragma once

#include "configured_fixture_error_model.h"

#include <halcyte_objects/vocabulary/severity_level.h>

#include <gorvik_core/bitvector.h>

#include <QConcatenateTablesProxyModel>

#include <utility>
#include <vector>

class FixtureErrorModel;
class Panel;
class PanelErrorModel;

// Everything that is wrong with each panel: the panel error model's rows,
// then the fixture errors of the fixtures configured on panels (role 257 is
// the panel in both). It keeps the overall severity of every panel (the
// panel's own worst error or its configured fixture's, whichever is worse),
// which the panel table and the canvas read and follow. Owned by the
// platform configuration, which calls its hooks; the two source models must
// outlive it. GUI thread only.
class CombinedPanelErrorModel : public QConcatenateTablesProxyModel
{
    Q_OBJECT

public:
    // Panel ids in ascending order, each once, with their severities.
    using SeverityChanges = std::vector<std::pair<unsigned int, SeverityLevel>>;

    CombinedPanelErrorModel(PanelErrorModel* panelErrors, FixtureErrorModel* fixtureErrors, QObject* parent);
    ~CombinedPanelErrorModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onConfiguredFixturesChange(ConfiguredFixtureErrorModel::ConfiguredFixtureChanges const& fixtures,
                                    ConfiguredFixtureErrorModel::ConfiguredFixtureChanges const& rootNodes);

    // The stored severity; None for a panel without one.
    SeverityLevel getErrorSeverity(unsigned int panelId) const;

    ConfiguredFixtureErrorModel* configuredFixtureErrorModel() const { return m_configuredFixtureErrors; }

signals:
    // The panels whose stored severity one update set or changed, with the
    // new values, in ascending panel id order; never empty.
    void errorSeverityChanged(std::vector<std::pair<unsigned int, SeverityLevel>> changes);

private:
    void onRowsInserted(QModelIndex const& parent, int first, int last);
    void onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last);
    void onRowsRemoved();
    void onModelReset();

    bitvector getPanelIdsForRows(int first, int last) const;
    SeverityLevel getErrorSeverityInternal(unsigned int panelId) const;
    SeverityLevel getErrorSeverityInternal(Panel const& panel) const;
    // The worse of the panel's own severity and its configured fixture's.
    SeverityLevel withConfiguredFixture(unsigned int panelId, SeverityLevel own) const;

    using StoredSeverity = std::pair<unsigned int, SeverityLevel>;
    // The stored severity's entry, or where it would go.
    std::vector<StoredSeverity>::iterator storedSeverity(unsigned int panelId);
    std::vector<StoredSeverity>::const_iterator storedSeverity(unsigned int panelId) const;

    PanelErrorModel* m_panelErrors = nullptr;
    ConfiguredFixtureErrorModel* m_configuredFixtureErrors = nullptr;
    bitvector m_removalIds;
    // By panel id: rebuilt in one pass over the panels when a project opens.
    std::vector<StoredSeverity> m_severities;
};
