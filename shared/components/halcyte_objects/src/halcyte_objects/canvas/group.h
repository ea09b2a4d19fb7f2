#pragma once

#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QColor>
#include <QString>

#include <set>

// A named, coloured set of the project's fixtures that the user can lock:
// what a position preset moves and per-group colour settings address. One
// stored object of the "group" array; its object id is the group id. A
// group holds no geometry: where it sits is the edit preset's position part.
// Commands change it in edit contexts on the thread that edits the database.
class Group : public Archive::ObjectBase
{
public:
    Group();
    // The fixtures of the set bits; bits at or beyond the fixture array's
    // capacity are left out.
    explicit Group(bitvector const& fixtureIds);

    // Reads every older layout. A stream of format version 6 or older
    // carries the group's placement, which goes into the process-wide table
    // of PositionPreset under the id of the object being loaded. Fixture
    // ids at or beyond the fixture array's capacity are dropped.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 102; }

    // A group with this group's name, colour and lock and no fixtures, not
    // yet in any array.
    Archive::ObjectPtr<Group> duplicate() const;

    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QColor const& colour() const { return m_colour; }
    void setColour(QColor const& colour) { m_colour = colour; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    std::set<quint32> const& fixtures() const { return m_fixtures; }
    // Ids at or beyond the fixture array's capacity are refused.
    void addFixture(unsigned int id);
    void removeFixture(unsigned int id);
    // A set as wide as the fixture array's capacity, with the members' bits set.
    bitvector fixtureIds() const;

    // Resizes `fixtureIds` to the fixture array's capacity and sets in it
    // the fixtures of every group of the mask, read from the current
    // database as committed. Ids holding no group are passed over.
    static void fixtureIdUnion(bitvector const& groupMask, bitvector& fixtureIds);

private:
    QString m_name;
    QColor m_colour;
    std::set<quint32> m_fixtures;
    bool m_locked = false;
};

namespace Halcyte {

// The group's own name or, when it is empty (or no such group exists), the
// translated "Group %1" with the id counted from 1. Reads the current
// database as committed.
QString groupName(unsigned int groupId);

} // namespace Halcyte
