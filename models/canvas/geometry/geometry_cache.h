#pragma once

#include "moved_path_bounds.h"

#include <commands/groups/fixture_bounds_source.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/operations/template_rect_source.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class FixtureTemplate;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
}

// Where every fixture and group of the open project lies on the canvas.
// Database changes only mark entries dirty; queries recompute them. Holds
// the canvas's live drag state so that dragged items are drawn where they
// are dragged before any command runs, and follows the live-control values
// that move groups. A process-wide singleton, GUI thread only.
class GeometryCache : public QObject, public TemplateRectSource, public FixtureTransformSource,
                      public FixtureBoundsSource
{
    Q_OBJECT

public:
    static constexpr unsigned int noDrag = 0xFFFFFFFF;
    static constexpr unsigned int groupCapacity = 200;
    static constexpr quint32 noTemplateClass = 4;

    struct FixtureGeometry {
        Archive::ConstObjectPtr<Fixture> fixture;
        // The fixture's group, set with `fixture`: a drag's dirty marks
        // then read no fixture.
        unsigned int groupId = 0xFFFFFFFF;
        quint32 templateClass = noTemplateClass;
        QRectF templateRect;
        QPainterPath templateShape;
        QTransform layoutTransform;
        QTransform presetTransform;
        bool dirty = true;
        // templateShape's bounds under each transform, worked out on first
        // use after the shape or the transforms last changed; boundsKnown
        // holds bit 0 for layoutBounds and bit 1 for presetBounds.
        QRectF layoutBounds;
        QRectF presetBounds;
        quint8 boundsKnown = 0;
        // The same bounds again after a move that did not turn the fixture,
        // as a drag makes at every step, without walking templateShape.
        MovedPathBounds layoutMoves;
        MovedPathBounds presetMoves;
        // The fixture's own rotation and placement, made from the rotation
        // and the point below; a drag moves it every step without either
        // changing.
        QTransform placement;
        double placedRotation = 0;
        QPointF placedAt;
        bool placementKnown = false;
    };

    enum GroupFlag : quint32 {
        OutlineDirty = 1,
        TransformDirty = 2,
        GroupStale = 4,
    };

    struct GroupGeometry {
        Archive::ConstObjectPtr<Group> group;
        QPolygonF outline;
        // The layout bounds of the group's fixtures the outline was made from.
        QRectF fixturesRect;
        QTransform transform;
        quint32 flags = OutlineDirty | TransformDirty | GroupStale;
        // The members of membersOf in ascending order: an outline walks them
        // at every drag step.
        Archive::ConstObjectPtr<Group> membersOf;
        std::vector<quint32> members;
    };

    struct GroupControlOffset {
        double x = 0;
        double y = 0;
        double rotation = 0;
    };

    static GeometryCache* get();
    static void cleanup();

    void onProjectOpened();
    void onProjectClosed();
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onControlArrayChange(Archive::ArrayChangeSignal const& signal);
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);

    QTransform const& fixtureTransform(unsigned int fixtureId, bool applyPreset);
    QRectF const& fixtureTemplateRect(unsigned int fixtureId);
    QRectF fixtureTemplateRect(FixtureTemplate const& fixtureTemplate, bool pixelUnits) const override;
    QPainterPath fixtureTemplateShape(FixtureTemplate const& fixtureTemplate, bool pixelUnits) const;
    // In (-180, 180].
    double fixtureRotation(unsigned int fixtureId, bool applyPreset);
    QTransform const& groupTransform(unsigned int groupId);
    QPolygonF const& groupShape(unsigned int groupId);
    // The layout bounds of the fixtures of `group` (fixturesBoundingRect of
    // its members without the preset) as the group's current outline was
    // made from them; nothing when the outline is out of date or was made
    // of another version of the group.
    std::optional<QRectF> groupOutlineFixturesRect(unsigned int groupId, Group const* group) const;
    QPointF groupAnchorPos(unsigned int groupId);
    QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool applyPreset);
    QRectF groupsBoundingRect(bitvector const& groupIds);
    // The union of the visible fixtures' outlines (root nodes left out),
    // computed on demand.
    QPainterPath const& fixturesRegion();
    void cacheFixturesRegion();
    // Which fixtures are visible: the layer cache's set, handed in by the
    // engine so the canvas need not know the layer cache. Kept for the
    // process, across cleanup, so that it can be given before the cache is
    // first used.
    static void setVisibleFixturesProvider(std::function<bitvector()> provider);

    // The seams the editing commands see.
    QTransform groupTransform(unsigned int groupId) const override;
    QTransform fixtureTransform(unsigned int fixtureId, bool withGroup) const override;
    QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool withGroups) const override;

    void invalidateAllGeometry();
    void invalidateGroup(unsigned int groupId, Archive::ConstObjectPtr<Group> const& group);
    void cacheTemplateProperties(FixtureGeometry& entry) const;
    void cacheControlIds();

    void setDragOffset(QPointF const& offset);
    void setDragAngle(double angle);
    void invalidateDraggedGeometry();

    double pixelPitch() const { return m_pixelPitch; }
    bool interpolated() const { return m_interpolated; }
    bool liveControlEnabled() const { return m_liveControlEnabled; }
    GroupControlOffset liveGroupOffset(unsigned int groupId) const;
    bool hasFixture(unsigned int fixtureId) const { return m_fixtures.count(fixtureId) != 0; }
    bool isFixtureDirty(unsigned int fixtureId) const;

    // Both exactly 0-tolerant and relative: the comparison the cache uses
    // to decide whether a coordinate moved.
    static bool fuzzyEqual(double a, double b);
    // Whether an edit from `before` to `after` changes where the fixture
    // lies (its template, position or rotation), and so its group's outline.
    static bool movesFixture(Fixture const& before, Fixture const& after);

    // Written directly by the canvas's drag and rotate code.
    unsigned int dragArray = noDrag;
    bitvector draggedIds;
    QPointF dragAnchor;

signals:
    void groupGeometryChanged(bitvector groupIds);

private:
    GeometryCache();
    ~GeometryCache() override;

    struct ControlRecord {
        unsigned int controlId;
        unsigned int groupId;
        quint8 property;
    };

    void recompute(unsigned int fixtureId, FixtureGeometry& entry);
    // The entry of a fixture, or null.
    FixtureGeometry* findFixture(unsigned int fixtureId);
    FixtureGeometry const* findFixture(unsigned int fixtureId) const;
    FixtureGeometry& insertFixture(unsigned int fixtureId);
    void eraseFixture(unsigned int fixtureId);
    // Widens `bounds` by the fixture's mapped outline, if the fixture is known.
    void addFixtureBounds(unsigned int fixtureId, bool applyPreset, QRectF& bounds);
    bool isDragged(unsigned int id, unsigned int array) const;
    PositionPreset::Transformation transformationOf(unsigned int groupId) const;
    void readEditPreset();
    void markGroupEntry(unsigned int groupId, quint32 flags);
    // Adds `flags` to the group's entry, keeping those already set.
    void addGroupEntryFlags(unsigned int groupId, quint32 flags);
    bool insertControl(ControlRecord const& record);
    ControlRecord const* findControl(unsigned int controlId) const;

    std::map<unsigned int, FixtureGeometry> m_fixtures;
    // The entries of the ids below the fixture capacity by id (null where
    // there is none): a drag step looks up every dragged fixture several
    // times. The map's nodes do not move, so the pointers stay valid until
    // their entry is erased.
    std::vector<FixtureGeometry*> m_fixtureIndex;
    std::map<unsigned int, GroupGeometry> m_groups;
    QPainterPath m_fixturesRegionPath;
    bool m_interpolated = false;
    double m_pixelPitch = 1.0;
    double m_halfPixelPitch = 0.5;
    QPointF m_dragOffset;
    double m_dragAngle = 0;
    Archive::ConstObjectPtr<Preset> m_editPreset;
    bool m_liveControlEnabled = false;
    std::vector<ControlRecord> m_groupOffsetControls;
    std::array<GroupControlOffset, groupCapacity> m_liveGroupOffsets{};
    static std::function<bitvector()> s_visibleFixtures;

    static GeometryCache* s_instance;
};
