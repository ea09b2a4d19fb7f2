#pragma once

#include <appengine/topology/fixture_link_def.h>

#include <QObject>

#include <set>

class QAction;

// The data links the project draws but the discovered network does not
// confirm (to cut) and the links the network shows but the project lacks (to
// make), with the one action "Correct Topology" that applies both. The
// validation records every project link before any hardware link, so that a
// hardware link equal to a project link cancels it. GUI thread only.
class TopologyCorrections : public QObject
{
    Q_OBJECT

public:
    TopologyCorrections();
    ~TopologyCorrections() override;

    // A project link between fixtures of which at least one is associated.
    void addLogicalFixtureLink(FixtureLinkDef const& link);
    // A link the discovered network shows: cancels an equal project link,
    // otherwise it is missing from the project.
    void addPhysicalFixtureLink(FixtureLinkDef const& link);
    // Leaves the action as it is until the next updateActions().
    void clear();

    // Whether an unconfirmed link leaves the fixture on the port.
    bool isError(unsigned int fixtureId, unsigned char port) const;
    void updateActions();
    void applyAllTopologyCorrections();
    void retranslate();

    std::set<FixtureLinkDef> const& unconfirmedLinks() const { return m_unconfirmed; }
    std::set<FixtureLinkDef> const& missingLinks() const { return m_missing; }
    QAction* action() const { return m_action; }

private:
    std::set<FixtureLinkDef> m_unconfirmed;
    std::set<FixtureLinkDef> m_missing;
    QAction* m_action = nullptr;
};
