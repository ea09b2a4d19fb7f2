#pragma once

#include "fixture_index.h"
#include "fixture_info.h"

#include <QList>

#include <map>
#include <memory>
#include <vector>

class BaseFixture;
class FixtureTypeLookup;
class PanelTopology;

// The state of a FixtureTopology and the steps that keep it in step with the
// fixture array.
class FixtureTopologyPrivate
{
public:
    FixtureTopologyPrivate(PanelTopology& panelTopology, std::unique_ptr<FixtureTypeLookup> lookup);
    ~FixtureTopologyPrivate();

    // Records the fixture and collects its links into `links`.
    void addFixture(BaseFixture const& fixture, std::vector<FixtureLink>& links);
    void removeFixture(quint32 fixtureId);
    // True when the index or the recorded fixture changed.
    bool syncFixture(BaseFixture const& before, BaseFixture const& after, std::vector<FixtureLink>& links);
    // Links refused by a unique view are dropped.
    void insertLinks(std::vector<FixtureLink> const& links);
    void clear();

    FixtureLink const* linkFrom(quint32 sourceId, quint8 port) const;
    FixtureLink const* linkInto(quint32 targetId) const;

    PanelTopology& panelTopology;
    std::unique_ptr<FixtureTypeLookup> templateLookup;
    std::map<quint32, FixtureInfo> fixtures;
    FixtureIndex index;
    bool stringsDirty = false;
    QList<FixtureStringInfo> strings;

private:
    // The fixture's recorded type, from its template; none is recorded for
    // a missing template, which leaves only the ordinary port to scan.
    void readTemplate(BaseFixture const& fixture, FixtureInfo& info) const;
    void collectLinks(BaseFixture const& fixture, quint32 portScanCount, std::vector<FixtureLink>& links) const;
    void removeLinksFrom(quint32 sourceId);
};
