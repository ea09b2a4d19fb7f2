/*
 * Keeps a named, coloured set of fixture ids, stores it in the project stream and turns it into
 * bit sets. Ids come in from a bit set, from load or one at a time, and are held to the same
 * bound, FIXTURE_CAPACITY, so that they fit the bit sets built here. Lookups by group id go
 * through the current database and allow for a group that does not exist.
 */
#include "group.h"

#include <halcyte_objects/canvas/normalised_rotation.h>
#include <halcyte_objects/data_model/object_base_block.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/preset/position_preset.h>

#include <archive/archive_types.h>
#include <archive/object_access.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>
#include <QPointF>
#include <QVariant>


namespace {

// Format versions at which the group's layout changed.
constexpr quint16 lastPlacementVersion = 6;
// The first version that stores the lock, whereas the constants before and after it name the last
// version with an older part.
constexpr quint16 lockedVersion = 121;
constexpr quint16 lastObjectBaseVersion = 403;

// The stream's side-table key under which the array loader puts the id of
// the object being loaded.
constexpr int loadingObjectIdKey = 0;

TagFactoryRegistrar const s_groupFactory(Group::_getClassTag(), &createAs<Archive::ObjectBase, Group>,
                                         &typeid(Archive::ObjectBase));

bool isFixtureId(quint32 id)
{
    return id < Halcyte::FIXTURE_CAPACITY;
}

} // namespace

Group::Group()
    : m_colour(Qt::blue)
{
}

Group::Group(bitvector const& fixtureIds)
    : Group()
{
    // Ids come out in ascending order, so the first one past the bound ends the loop, and the end
    // of the set is the right insertion hint.
    for (std::size_t id : make_bitvector_range(fixtureIds)) {
        if (id >= Halcyte::FIXTURE_CAPACITY)
            break;
        m_fixtures.insert(m_fixtures.end(), quint32(id));
    }
}

void Group::load(InStream& in)
{
    quint16 const version = in.version();
    if (version <= lastObjectBaseVersion)
        Halcyte::skipObjectBaseBlock(in);

    quint32 rgba = 0;
    in >> m_name >> rgba;
    // setRgba keeps the alpha that save writes through rgba(); setRgb would make the colour
    // opaque.
    m_colour.setRgba(rgba);

    m_locked = false;
    if (version >= lockedVersion)
        in >> m_locked;

    // The three values are read even if they cannot be filed, because the fixture set follows them
    // in the stream.
    if (version <= lastPlacementVersion) {
        QPointF offset;
        QPointF anchor;
        double rotation = 0;
        in >> offset >> anchor >> rotation;
        QVariant const id = in.getOOBData(loadingObjectIdKey);
        // Outside the array loader the group has no id to file it under.
        if (id.isValid())
            PositionPreset::storeGroupLoadTransformation(id.toUInt(), offset, anchor, Halcyte::normalisedRotation(rotation));
    }

    m_fixtures.clear();
    in.readStartTag(_TAG_set);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        // Read before the check, so a rejected id still moves the stream on: of 3 ids with 1 out
        // of range, 2 are kept.
        quint32 id = 0;
        in >> id;
        // A damaged file's id beyond the fixture array would index past
        // every fixture bit set built from the group.
        // Saved in ascending order: each id goes in at the end, without a
        // search down the tree.
        if (isFixtureId(id))
            m_fixtures.insert(m_fixtures.end(), id);
    }
    in.readEndTag(_TAG_set);
}

void Group::save(OutStream& out) const
{
    out << m_name << quint32(m_colour.rgba()) << m_locked;
    out.writeStartTag(_TAG_set, true);
    out << quint32(m_fixtures.size());
    for (quint32 id : m_fixtures)
        out << id;
    out.writeEndTag(_TAG_set);
}

unsigned int Group::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* Group::clone() const
{
    return new Group(*this);
}

Archive::ObjectPtr<Group> Group::duplicate() const
{
    // Name, colour and lock carry over; the fixtures do not, unlike with clone.
    auto* copy = new Group(*this);
    copy->m_fixtures.clear();
    return Archive::ObjectPtr<Group>(copy);
}

void Group::addFixture(unsigned int id)
{
    if (isFixtureId(id))
        m_fixtures.insert(id);
}

void Group::removeFixture(unsigned int id)
{
    m_fixtures.erase(id);
}

bitvector Group::fixtureIds() const
{
    // The length does not depend on the highest id, so the sets of different groups can be
    // combined bit by bit.
    bitvector bits(Halcyte::FIXTURE_CAPACITY);
    for (quint32 id : m_fixtures) {
        if (isFixtureId(id))
            bits.set(id);
    }
    return bits;
}

void Group::fixtureIdUnion(bitvector const& groupMask, bitvector& fixtureIds)
{
    // The result is emptied before groupMask is read, so the two must not be the same object.
    fixtureIds.clear();
    fixtureIds.resize(Halcyte::FIXTURE_CAPACITY);
    for (std::size_t groupId : make_bitvector_range(groupMask)) {
        Archive::ConstObjectPtr<Group> const group =
            Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(groupId), Archive::CurrentDatabase);
        if (group)
            fixtureIds |= group->fixtureIds();
    }
}

namespace Halcyte {

QString groupName(unsigned int groupId)
{
    Archive::ConstObjectPtr<Group> const group = Archive::get(GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase);
    if (group && !group->name().isEmpty())
        return group->name();
    // Ids count from 0 and the shown numbers from 1, so group 0 without a name becomes "Group 1".
    // Widening before the addition keeps the largest id from wrapping to 0.
    return QCoreApplication::translate("QObject", "Group %1").arg(quint64(groupId) + 1);
}

} // namespace Halcyte
