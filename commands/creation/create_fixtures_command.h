#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/fixtures/delete_fixture_undo_data.h>
#include <commands/creation/fixture_array_properties.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/array_topology.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <functional>
#include <memory>

class FixtureTemplate;
class TopologyIterator;

// Places an array of fixtures of one type, walked in the order of its
// topology: at most the maximum count of the array's cells get a fixture.
// The fixtures of one array share one z value; the first is linked from the
// given previous fixture and port, the others from their predecessor on port
// 255 where the topology joins them; undo gives the previous fixture's port
// back the link it had. Optionally the fixtures are wrapped in a
// new group, their positions then relative to it. Undo and redo keep the
// fixtures' and the group's ids. The subclasses give the shape: the count
// check and the placement of each cell.
class CreateFixturesCommand : public ArchiveCommand
{
public:
    ~CreateFixturesCommand() override;

    // Refuses silently an unknown type or a root node; refuses with the
    // capacity check's message when there is no room for the type, the
    // fixtures or the group. Without the canvas's walk over array cells
    // (TopologyIteratorSource) nothing can be placed: a silent refusal.
    bool prepare() override;

    bitvector const& fixtureIds() const { return m_fixtureIds; }
    // 0xFFFFFFFF until a group is made.
    unsigned int groupId() const { return m_groupId; }
    QRectF const& boundingRect() const { return m_boundingRect; }

    // Set only while the edit context of a redo is open, for the canvas's
    // fixture painter to tell array placements from single ones.
    static bool addingArray;

protected:
    CreateFixturesCommand(FixTemplateKey const& key, unsigned int layerId, ArrayTopology topology,
                          FixtureArrayProperties const& properties, unsigned int previousFixtureId, quint8 port,
                          quint32 maximumFixtureCount);

    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextDestroyed() override;

    // The subclass's capacity check; may set the error message.
    virtual bool prepareFixtures() = 0;
    // The subclass's placement: calls placeFixtures with its walk and where
    // each cell goes.
    virtual void addFixtures() = 0;

    // The cells the shape has room for.
    quint32 cellCount(quint64 cells) const;
    // The check shared by the shapes: room for the fixtures and, when one is
    // to be made, the group.
    bool checkCapacity(quint64 cells);

    // A fixture's place: its origin corner and its rotation in degrees.
    struct Placement {
        QPointF position;
        double rotation = 0;
    };
    // (template size, iterator) -> the placement of the iterator's cell.
    using CellPlacement = std::function<Placement(QSizeF const&, TopologyIterator const&)>;
    // Adds up to cellCount(cells) fixtures, one per cell the walk yields.
    // `itemsForSubdevices`: sub-fixtures also get adjustment items.
    void placeFixtures(quint64 cells, std::unique_ptr<TopologyIterator> walk, CellPlacement const& place,
                       bool itemsForSubdevices);

    // The placement of a fixture of `size` whose centre lies `distance` from
    // `centre` at `angle` degrees (0 straight above, clockwise), turned by
    // the angle plus `fixtureRotation`.
    static Placement centredAtAngle(QPointF const& centre, double distance, double angle, double fixtureRotation,
                                    QSizeF const& size);

    FixtureArrayProperties const& properties() const { return m_properties; }
    ArrayTopology topology() const { return m_topology; }

private:
    CanvasPropertiesUndoData m_canvasUndoData;
    FixTemplateKey m_key;
    unsigned int m_layerId;
    ArrayTopology m_topology;
    unsigned int m_previousFixtureId;
    quint8 m_port;
    // What the previous fixture's port linked to before the first redo,
    // put back by undo.
    unsigned int m_replacedNextId = 0xFFFFFFFF;
    quint32 m_maximumFixtureCount;
    QRectF m_boundingRect;
    FixtureArrayProperties m_properties;
    bitvector m_fixtureIds;
    unsigned int m_groupId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Group> m_group;
    PositionPreset::Transformation m_transformation;
    DeleteFixtureUndoData m_deleteUndoData;
};
