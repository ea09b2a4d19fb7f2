/*
 * Keeps group placements in a map from group id to transformation, with a set of the same ids
 * beside it. Whatever adds or removes an entry updates both, whereas the exchange methods touch
 * only values and can leave the set alone. Only the map is streamed, and loading rebuilds the set
 * from it. A separate static table collects placements during a load until they are taken or
 * cleared, and it is independent of any instance.
 */
#include "position_preset.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <utility>

namespace {

// Runs during static initialisation, which makes the type known to the registry by its tag.
TagFactoryRegistrar const s_positionPresetFactory(PositionPreset::_getClassTag(), &createPositionPreset,
                                                  &typeid(PositionPreset));
TagFactoryRegistrar const s_transformationFactory(PositionPreset::Transformation::_getClassTag(),
                                                  &createPositionPreset_Transformation,
                                                  &typeid(PositionPreset::Transformation));

// Made on first use, so that a static initialiser elsewhere may reach it.
PositionPreset::TransformationMap& loadTable()
{
    static PositionPreset::TransformationMap table;
    return table;
}

bool differs(PositionPreset::Transformation const& a, PositionPreset::Transformation const& b)
{
    // QPointF equality is fuzzy: coordinates equal within a relative 1e-12,
    // or within 1e-12 of each other when either is 0.
    return a.offset != b.offset || a.anchor != b.anchor || a.rotation != b.rotation;
}

} // namespace

void PositionPreset::Transformation::load(InStream& in)
{
    in >> offset >> anchor >> rotation;
}

void PositionPreset::Transformation::save(OutStream& out) const
{
    out << offset << anchor << rotation;
}

PositionPreset::Transformation PositionPreset::transformation(unsigned int groupId) const
{
    // Uses find because operator[] would insert an entry for an unknown group and leave the id set
    // behind.
    auto const it = m_transformations.find(groupId);
    return it == m_transformations.end() ? Transformation() : it->second;
}

void PositionPreset::addGroup(unsigned int groupId, QPointF const& offset, QPointF const& anchor, double rotation)
{
    m_transformations[groupId] = Transformation{offset, anchor, rotation};
    m_groups.insert(groupId);
}

void PositionPreset::addGroups(TransformationMap const& transformations)
{
    // Merges into the existing entries: groups absent from the argument keep their placement.
    for (auto const& [groupId, value] : transformations)
        addGroup(groupId, value.offset, value.anchor, value.rotation);
}

PositionPreset::Transformation PositionPreset::removeGroup(unsigned int groupId)
{
    auto const it = m_transformations.find(groupId);
    if (it == m_transformations.end())
        return Transformation();
    // Copied before the erase, which destroys the entry the iterator refers to.
    Transformation const removed = it->second;
    m_transformations.erase(it);
    m_groups.erase(groupId);
    return removed;
}

QPointF PositionPreset::swapOffset(unsigned int groupId, QPointF const& offset)
{
    auto const it = m_transformations.find(groupId);
    if (it == m_transformations.end())
        return QPointF();
    // Passing the returned value to a second call restores the earlier state. If the offset was
    // (10, 0), storing (25, 0) returns (10, 0), and storing that returns (25, 0).
    return std::exchange(it->second.offset, offset);
}

QPointF PositionPreset::swapAnchor(unsigned int groupId, QPointF const& anchor)
{
    auto const it = m_transformations.find(groupId);
    if (it == m_transformations.end())
        return QPointF();
    return std::exchange(it->second.anchor, anchor);
}

double PositionPreset::swapRotation(unsigned int groupId, double const& rotation)
{
    auto const it = m_transformations.find(groupId);
    // Zero is also a valid previous rotation, so the result alone does not show whether the group
    // is placed; groupMask does.
    if (it == m_transformations.end())
        return 0;
    return std::exchange(it->second.rotation, rotation);
}

PositionPreset::Transformation PositionPreset::swapTransformation(unsigned int groupId,
                                                                  Transformation const& transformation)
{
    auto const it = m_transformations.find(groupId);
    if (it == m_transformations.end())
        return Transformation();
    // Replaces all three values at once, so no state with a new offset and an old anchor is left
    // between calls.
    return std::exchange(it->second, transformation);
}

bool PositionPreset::operator!=(PositionPreset const& other) const
{
    // Equal sizes let the loop below advance both iterators while testing only one for the end.
    if (m_transformations.size() != other.m_transformations.size())
        return true;
    auto b = other.m_transformations.begin();
    for (auto a = m_transformations.begin(); a != m_transformations.end(); ++a, ++b) {
        // Both maps are sorted by id, so the entries pair up by position: ids {1, 2} against {1,
        // 3} differ at the second step.
        if (a->first != b->first || differs(a->second, b->second))
            return true;
    }
    return false;
}

void PositionPreset::load(InStream& in)
{
    StreamDetail::readMap(in, m_transformations, &readTaggedValue<Transformation>);
    // Without this, ids from before the load would remain in the set with no entry in the map.
    m_groups.clear();
    for (auto const& entry : m_transformations)
        m_groups.insert(m_groups.end(), entry.first);
}

void PositionPreset::save(OutStream& out) const
{
    StreamDetail::writeMap(out, m_transformations, &writeTaggedValue<Transformation>);
}

void PositionPreset::storeGroupLoadTransformation(unsigned int groupId, QPointF const& offset, QPointF const& anchor,
                                                  double rotation)
{
    // A second placement stored for the same group replaces the first.
    loadTable()[groupId] = Transformation{offset, anchor, rotation};
}

PositionPreset::TransformationMap const& PositionPreset::groupLoadTransformations()
{
    // Refers to the live table, so a later store, take or clear shows through the reference.
    return loadTable();
}

PositionPreset::TransformationMap PositionPreset::takeGroupLoadTransformations()
{
    // Moves the contents out and puts an empty map in their place in one step, so a second call
    // returns nothing.
    return std::exchange(loadTable(), TransformationMap());
}

void PositionPreset::clearGroupLoadTransformations()
{
    loadTable().clear();
}

void* createPositionPreset()
{
    // The type is lost in the void pointer, so the receiver must cast it back to PositionPreset
    // before using or deleting it.
    return new PositionPreset;
}

void* createPositionPreset_Transformation()
{
    return new PositionPreset::Transformation;
}
