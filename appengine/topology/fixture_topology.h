#pragma once

#include "fixture_index.h"
#include "fixture_info.h"

#include <gorvik_core/bitvector_fwd.h>

#include <QList>
#include <QObject>

#include <memory>
#include <unordered_map>
#include <utility>

class Fixture;
class FixtureTypeLookup;
class FixtureTopologyPrivate;
class PanelTopology;

namespace Archive {
template <typename T> struct ArrayChange;
}

// The in-memory index of the data links the project draws between its canvas
// fixtures, answering which fixture follows or precedes another, the string
// through a fixture, the sub-fixtures of a root node and the list of all
// fixture strings. Owned by the application engine and reused for every
// project: empty until a project opens, kept in step by the fixture array's
// changes, emptied when the project closes. Every walk stops at a fixture it
// has visited already, so links that form a cycle end. GUI thread only.
class FixtureTopology : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 noFixture = 0xFFFFFFFF;
    static constexpr quint8 ordinaryPort = 255;
    // The width of the bit-set results: the fixture array's capacity.
    static constexpr std::size_t fixtureBits = 2200;

    // Reads templates from the current project database.
    explicit FixtureTopology(PanelTopology& panelTopology, QObject* parent = nullptr);
    ~FixtureTopology() override;

    // Replaces the look-up of fixture templates (never null).
    void setTypeLookup(std::unique_ptr<FixtureTypeLookup> lookup);

    // Indexes every fixture of the current database.
    void onProjectOpened();
    // Virtual so that the engine's tests can watch the engine's calls.
    virtual void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);

    // The target of the link on the port, noFixture when none.
    quint32 getNextFixture(quint32 fixtureId, quint8 port) const;
    // (source, port) of the link into the fixture; (noFixture, 255) when none.
    std::pair<quint32, quint8> getPreviousFixture(quint32 fixtureId) const;
    // (root node, port) that the fixture's string hangs on; (noFixture, 255)
    // when the string starts without a root node.
    std::pair<quint32, quint8> getRootNodeForSubFixture(quint32 fixtureId) const;
    bitvector fixtureIdsInString(quint32 fixtureId, bool includeRootNode) const;
    // From the first fixture of the string to the last; the walk runs
    // backwards only from the ordinary port.
    QList<quint32> fixtureStringContaining(quint32 fixtureId, quint8 port, bool includeRootNode) const;
    bitvector subFixtureIds(quint32 rootId) const;
    // Along ordinary links, both ends included; empty when `toId` is not reached.
    QList<quint32> fixtureIdsBetween(quint32 fromId, quint32 toId) const;
    bool isBeforeInString(quint32 fixtureId, quint8 port, quint32 otherId) const;
    // How many ordinary links lead backwards from the fixture.
    quint32 indexOfFixtureInString(quint32 fixtureId) const;
    // indexOfFixtureInString() of every indexed fixture (and of every fixture
    // a link leads backwards to), each link walked once: for a whole
    // project's worth of fixtures in place of one walk per fixture.
    std::unordered_map<quint32, quint32> indexesOfFixturesInStrings() const;

    FixtureIndex const& getFixtureIndex() const;
    // Rebuilt after the fixtures changed; strings in the order of the ids of
    // their last fixtures.
    QList<FixtureStringInfo> getFixtureStrings();

    // The recorded fixture, null when it is not indexed.
    FixtureInfo const* fixtureInfo(quint32 fixtureId) const;

private:
    std::unique_ptr<FixtureTopologyPrivate> d;
};
