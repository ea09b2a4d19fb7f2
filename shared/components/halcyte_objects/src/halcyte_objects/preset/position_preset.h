#pragma once

#include <QPointF>
#include <QtGlobal>

#include <map>
#include <set>

class InStream;
class OutStream;

// Where groups sit on the canvas: one transformation (offset, anchor,
// rotation) per group id. The position part of a preset; the edit preset's
// is the live placement of every group. Commands move groups by exchanging
// transformations with it and keep what an exchange returns to undo. A plain
// value, used on the thread that edits the project database.
//
// The class also keeps the process-wide table through which projects of
// format version 6 or older, which kept a group's placement inside the
// group, hand the placements to the edit preset while they load.
class PositionPreset
{
public:
    // One group's placement; all zero by default. Streamed on its own as
    // offset, anchor and rotation, untagged.
    struct Transformation {
        QPointF offset;
        QPointF anchor;
        double rotation = 0;

        static unsigned int _getClassTag() { return 118; }
        unsigned int getInstanceTag() const { return _getClassTag(); }
        void load(InStream& in);
        void save(OutStream& out) const;
    };

    using TransformationMap = std::map<quint32, Transformation>;

    static unsigned int _getClassTag() { return 105; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The group's entry, or all zero when the group is not placed.
    Transformation transformation(unsigned int groupId) const;
    // Inserts or overwrites the group's entry.
    void addGroup(unsigned int groupId, QPointF const& offset, QPointF const& anchor, double rotation);
    void addGroups(TransformationMap const& transformations);
    // The erased entry, or all zero when the group was not placed.
    Transformation removeGroup(unsigned int groupId);

    // Each exchange stores the new value for a placed group and returns the
    // previous one; for a group that is not placed it changes nothing and
    // returns zero. An exchange never adds or removes a group.
    QPointF swapOffset(unsigned int groupId, QPointF const& offset);
    QPointF swapAnchor(unsigned int groupId, QPointF const& anchor);
    double swapRotation(unsigned int groupId, double const& rotation);
    Transformation swapTransformation(unsigned int groupId, Transformation const& transformation);

    std::set<quint32> const& groupMask() const { return m_groups; }
    TransformationMap const& transformations() const { return m_transformations; }
    bool isEmpty() const { return m_transformations.empty(); }

    // Differs when the group ids, the offsets or anchors (fuzzily, as points
    // compare) or the rotations (exactly) differ.
    bool operator!=(PositionPreset const& other) const;
    bool operator==(PositionPreset const& other) const { return !(*this != other); }

    // A map of group id to transformation, each transformation framed by
    // its class tag; the same in every format version. load empties the
    // preset first; a group id that repeats keeps its last entry.
    void load(InStream& in);
    void save(OutStream& out) const;

    // The process-wide table of placements read out of old groups, keyed by
    // group id. It must be emptied before each project is loaded, and is
    // emptied when the edit preset takes it over, so that one project's
    // placements never reach the next. Used only on the thread that loads
    // projects.
    static void storeGroupLoadTransformation(unsigned int groupId, QPointF const& offset, QPointF const& anchor,
                                             double rotation);
    static TransformationMap const& groupLoadTransformations();
    // The whole table, leaving it empty.
    static TransformationMap takeGroupLoadTransformations();
    static void clearGroupLoadTransformations();

private:
    TransformationMap m_transformations;
    // The keys of the map, kept in step with it.
    std::set<quint32> m_groups;
};

// The type registry's factories.
void* createPositionPreset();
void* createPositionPreset_Transformation();
