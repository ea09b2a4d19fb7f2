#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

#include <map>
#include <vector>

// One neighbour of a fixture.
struct IvraAdjacency {
    // The neighbour's object id in the fixture array.
    quint32 fixture = 0;
    // One Halcyte::IvraEdges value: the side of the keyed fixture on which the neighbour lies.
    qint32 edge = 0;
    // Kept and streamed for the processor; the client does not read it.
    qint32 value = 0;
};

bool operator==(IvraAdjacency const& a, IvraAdjacency const& b);
bool operator!=(IvraAdjacency const& a, IvraAdjacency const& b);

// Which fixtures touch which, as the processor works it out for on-screen
// colour adjustment, and the progress of that work. The live singleton at
// array 9, object 6, filled by the processor and never saved; used on the
// thread that owns the project database. The id lists and the third value of
// each neighbour belong to the processor: the client keeps and streams them.
class IvraAdjacentFixtures : public Archive::ObjectBase
{
public:
    using NeighbourList = std::vector<IvraAdjacency>;

    static unsigned int _getClassTag() { return 145; }

    // The neighbour map (signed counts, no container frames), the two id
    // lists, the map of id lists and the progress. Streams of format version
    // 403 and below begin with an empty base-object block. A key whose list
    // is empty is written but not recreated on load.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    IvraAdjacentFixtures* clone() const override;

    // The neighbours of a fixture; an empty list when it has no entry.
    NeighbourList const& getAdjacentFixtures(quint32 fixtureId) const;

    std::map<quint32, NeighbourList> adjacent;
    std::vector<qint32> idListA;
    std::vector<qint32> idListB;
    std::map<quint32, std::vector<qint32>> idListMap;
    // The progress dialog shows progressDone out of progressCountA + progressCountB.
    qint32 progressCountA = 0;
    qint32 progressDone = 0;
    // Set by the client, in one committed edit, as it begins to enter the mode.
    bool requested = false;
    qint32 progressCountB = 0;
};

// The type registry's factory: a new empty object owned by the caller, as a stored object.
void* createIvraAdjacentFixtures();
