#pragma once

#include "fixture_index.h"
#include "fixture_info.h"
#include "fixture_type_lookup.h"

#include <QList>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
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

    // A template's facts by template id.
    using TypeFactsById = std::unordered_map<quint32, std::optional<FixtureTypeFacts>>;

    // Records the fixture and collects its links into `links`. A walk of the
    // whole array passes `knownTypes`, so that each template is looked up
    // once for all the fixtures that share it: no template changes during
    // the walk.
    void addFixture(BaseFixture const& fixture, std::vector<FixtureLink>& links,
                    TypeFactsById* knownTypes = nullptr);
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
    void readTemplate(BaseFixture const& fixture, FixtureInfo& info, TypeFactsById* knownTypes = nullptr) const;
    void collectLinks(BaseFixture const& fixture, quint32 portScanCount, std::vector<FixtureLink>& links) const;
    void removeLinksFrom(quint32 sourceId);
};
