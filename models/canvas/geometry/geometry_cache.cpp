/*
 * Works out where fixtures and groups lie on the canvas and keeps the results until something they
 * depend on changes. The change handlers and drag setters store new input and mark entries; the
 * getters do the work on demand, fixtures through recompute() and groups through groupTransform()
 * and groupShape(). A fixture has two transforms, one without the edit preset's group placement
 * (layout) and one with it (preset), each with its own cached bounds. Marking must reach what is
 * derived: a group's placement dirties its fixtures, a moved fixture its group's outline, and both
 * drop the region path.
 */
#include "geometry_cache.h"
#include "mapped_path_append.h"
#include "mapped_path_bounds.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <commands/live_control_tracker.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int geometryCacheNoGroup = 0xFFFFFFFF;
// For a change of membership: besides both dirty bits, GroupStale makes the next reader fetch the
// Group object again, since the one held lists the old members.
constexpr quint32 geometryCacheAllGroupFlags = GeometryCache::OutlineDirty | GeometryCache::TransformDirty
                                               | GeometryCache::GroupStale;
constexpr quint32 geometryCacheDirtyFlags = GeometryCache::OutlineDirty | GeometryCache::TransformDirty;

// Turns (1, 0) into (cos, sin), so 90 degrees takes it to (0, 1). In QTransform products the left
// factor acts first: rotation by 90 times translation by (10, 0) takes (1, 0) to (10, 1). The
// order of the factors below depends on this.
QTransform geometryCacheRotation(double degrees)
{
    double const r = qDegreesToRadians(degrees);
    return QTransform(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0);
}

QTransform geometryCacheTranslation(QPointF const& v)
{
    return QTransform(1, 0, 0, 1, v.x(), v.y());
}

bool geometryCacheIsOffsetProperty(quint8 property)
{
    return property == Controllable::XOffset || property == Controllable::YOffset
           || property == Controllable::RotationOffset;
}

// An id beyond the end counts as not set, so that short or empty bit sets can be asked about any
// id.
bool geometryCacheHas(bitvector const& bits, unsigned int id)
{
    return id < bits.size() && bits.test(id);
}

// Bit for bit, so that a zero's sign counts: a placement is reused only for
// the very numbers it was made from.
bool geometryCacheSameBits(double a, double b)
{
    // A NaN also matches itself this way, where == would rebuild the placement each time.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

GeometryCache* GeometryCache::s_instance = nullptr;
std::function<bitvector()> GeometryCache::s_visibleFixtures;

// The index is a table from fixture id to map entry, so that lookups during a drag need no search.
// It holds plain addresses, so an entry must stay where it is while others come and go.
GeometryCache::GeometryCache()
    : m_fixtureIndex(Halcyte::FIXTURE_CAPACITY, nullptr)
{
    TemplateRectSource::install(this);
    FixtureTransformSource::install(this);
    FixtureBoundsSource::install(this);
}

GeometryCache::~GeometryCache()
{
    // Another source may have been installed since; only this object's own registration is
    // withdrawn.
    if (TemplateRectSource::installed() == this)
        TemplateRectSource::install(nullptr);
    if (FixtureTransformSource::installed() == this)
        FixtureTransformSource::install(nullptr);
    if (FixtureBoundsSource::installed() == this)
        FixtureBoundsSource::install(nullptr);
}

GeometryCache* GeometryCache::get()
{
    if (!s_instance)
        s_instance = new GeometryCache;
    return s_instance;
}

// A later get() builds a new, empty cache. The provider of visible fixtures is static and outlives
// this call.
void GeometryCache::cleanup()
{
    delete s_instance;
    s_instance = nullptr;
}

// A relative test can hardly match against zero, so there the difference itself is measured.
// Otherwise one part in 10^12 of the smaller value is allowed: 100 matches a value 1e-11 away, but
// not one 1e-9 away.
bool GeometryCache::fuzzyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// A new template counts as a move because it brings another outline and so other bounds. A change
// of group is left out here; onFixtureArrayChange() tests for it separately.
bool GeometryCache::movesFixture(Fixture const& before, Fixture const& after)
{
    return after.templateId() != before.templateId() || !fuzzyEqual(after.position().x(), before.position().x())
           || !fuzzyEqual(after.position().y(), before.position().y()) || after.rotation() != before.rotation();
}

QRectF GeometryCache::fixtureTemplateRect(FixtureTemplate const& fixtureTemplate, bool pixelUnits) const
{
    double const p = m_pixelPitch;
    double const h = m_halfPixelPitch;
    // A root node has no pixels of its own: it is drawn 20 pixels wide and 20 high per port. Four
    // ports at a pitch of 2 give a rectangle at (-1, -1), 40 x 160.
    if (fixtureTemplate.fixtureClass() == FixtureClass::RootNode) {
        double const ports = fixtureTemplate.portCount();
        if (pixelUnits)
            return QRectF(0, 0, 20, 20 * ports);
        return QRectF(-h, -h, 20 * p, 20 * ports * p);
    }
    double const pw = fixtureTemplate.horizontalPixels();
    double const ph = fixtureTemplate.verticalPixels();
    if (pixelUnits)
        return QRectF(0, 0, pw, ph);
    // The local origin is the centre of the first pixel, so the rectangle starts at -0.5.
    // recompute() adds half a pitch to the position, and the two cancel: an unrotated fixture at
    // (10, 20) starts exactly there, while rotation turns about that pixel's centre.
    if (!m_interpolated)
        return QRectF(-0.5, -0.5, pw, ph);
    QPointF const origin = fixtureTemplate.originOffset();
    return QRectF(origin.x(), origin.y(), fixtureTemplate.width(), fixtureTemplate.height());
}

QPainterPath GeometryCache::fixtureTemplateShape(FixtureTemplate const& fixtureTemplate, bool pixelUnits) const
{
    QRectF const rect = fixtureTemplateRect(fixtureTemplate, pixelUnits);
    double const x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    double const r = x + w, b = y + h;
    QPainterPath path;
    auto polygon = [&](std::initializer_list<QPointF> points) {
        path.addPolygon(QPolygonF(points));
        path.closeSubpath();
    };
    // Qt measures arc angles in degrees anticlockwise from three o'clock. The box is that of the
    // whole ellipse, so a quarter arc across the rectangle needs one of twice its width and
    // height.
    auto arc = [&](QPointF const& start, QRectF const& box, double from, double sweep, QPointF const* end) {
        path.moveTo(start);
        path.arcTo(box, from, sweep);
        if (end)
            path.lineTo(*end);
        path.closeSubpath();
    };
    ShapeType const shape = fixtureTemplate.shape();
    OrientationType const orientation = fixtureTemplate.shapeOrientation();
    QPointF const tl(x, y), tr(r, y), bl(x, b), br(r, b);
    // For the triangle and the convex shape the orientation names the corner that is cut or
    // rounded off. For the concave one it names the corner that stays, with the quarter ellipse
    // about the opposite corner taken out. A semicircle bulges towards its orientation.
    switch (shape) {
    case ShapeType::Triangle:
        switch (orientation) {
        case OrientationType::TopLeft: polygon({tr, br, bl}); break;
        case OrientationType::TopRight: polygon({tl, br, bl}); break;
        case OrientationType::BottomLeft: polygon({tl, tr, br}); break;
        case OrientationType::BottomRight: polygon({tl, tr, bl}); break;
        default: break;
        }
        break;
    case ShapeType::RoundedRectangleConvex:
        switch (orientation) {
        case OrientationType::TopLeft: arc(br, QRectF(x, y, 2 * w, 2 * h), 90, 90, &br); break;
        case OrientationType::TopRight: arc(bl, QRectF(x - w, y, 2 * w, 2 * h), 0, 90, &bl); break;
        case OrientationType::BottomLeft: arc(tr, QRectF(x, y - h, 2 * w, 2 * h), 180, 90, &tr); break;
        case OrientationType::BottomRight: arc(tl, QRectF(x - w, y - h, 2 * w, 2 * h), 0, -90, &tl); break;
        default: break;
        }
        break;
    case ShapeType::RoundedRectangleConcave:
        switch (orientation) {
        case OrientationType::TopLeft: arc(tr, QRectF(x, y, 2 * w, 2 * h), 90, 90, &tl); break;
        case OrientationType::TopRight: arc(br, QRectF(x - w, y, 2 * w, 2 * h), 0, 90, &tr); break;
        case OrientationType::BottomLeft: arc(tl, QRectF(x, y - h, 2 * w, 2 * h), 180, 90, &bl); break;
        case OrientationType::BottomRight: arc(bl, QRectF(x - w, y - h, 2 * w, 2 * h), 270, 90, &br); break;
        default: break;
        }
        break;
    case ShapeType::Semicircle:
        if (orientation == OrientationType::Left)
            arc(tr, QRectF(x, y, 2 * w, h), 90, 180, nullptr);
        else if (orientation == OrientationType::Right)
            arc(tl, QRectF(x - w, y, 2 * w, h), 90, -180, &bl);
        break;
    case ShapeType::Rectangle:
        break;
    }
    // Plain rectangles end up here, and so does a shape with an orientation it has no case for: it
    // takes up its full rectangle.
    if (path.isEmpty())
        path.addRect(rect);
    return path;
}

// Reads the current pitch, so the pitch members must be set before this runs. When the template
// cannot be found the entry keeps its earlier outline. A new outline makes the stored bounds
// useless, although the transforms stay good.
void GeometryCache::cacheTemplateProperties(FixtureGeometry& entry) const
{
    if (!entry.fixture)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, entry.fixture->templateId(), Archive::CurrentDatabase));
    if (!fixtureTemplate)
        return;
    entry.templateClass = static_cast<quint32>(fixtureTemplate->fixtureClass());
    entry.templateRect = fixtureTemplateRect(*fixtureTemplate, false);
    entry.templateShape = fixtureTemplateShape(*fixtureTemplate, false);
    entry.boundsKnown = 0;
    entry.layoutMoves.forget();
    entry.presetMoves.forget();
}

// Fixture and group ids overlap, so the array must match too: dragging group 5 must not move
// fixture 5 by itself.
bool GeometryCache::isDragged(unsigned int id, unsigned int array) const
{
    return dragArray == array && geometryCacheHas(draggedIds, id);
}

PositionPreset::Transformation GeometryCache::transformationOf(unsigned int groupId) const
{
    if (m_editPreset && m_editPreset->positionPreset())
        return m_editPreset->positionPreset()->transformation(groupId);
    return {};
}

GeometryCache::GroupControlOffset GeometryCache::liveGroupOffset(unsigned int groupId) const
{
    // The table keeps its offsets while live control is off; they are just not applied, and count
    // again once it is enabled.
    if (!m_liveControlEnabled || groupId >= groupCapacity)
        return {};
    return m_liveGroupOffsets[groupId];
}

GeometryCache::FixtureGeometry* GeometryCache::findFixture(unsigned int fixtureId)
{
    // Ids inside the table are answered from it alone, so a null there means there is no such
    // fixture. Larger ids fall back to a search of the map.
    if (fixtureId < m_fixtureIndex.size())
        return m_fixtureIndex[fixtureId];
    auto const it = m_fixtures.find(fixtureId);
    return it == m_fixtures.end() ? nullptr : &it->second;
}

GeometryCache::FixtureGeometry const* GeometryCache::findFixture(unsigned int fixtureId) const
{
    return const_cast<GeometryCache*>(this)->findFixture(fixtureId);
}

GeometryCache::FixtureGeometry& GeometryCache::insertFixture(unsigned int fixtureId)
{
    // The walk of an opened project comes in ascending ids: the end is the
    // place to look first (any other id costs a comparison more).
    FixtureGeometry& entry = m_fixtures.try_emplace(m_fixtures.end(), fixtureId)->second;
    // Without this findFixture() would not see the new entry, since it does not search the map for
    // ids inside the table.
    if (fixtureId < m_fixtureIndex.size())
        m_fixtureIndex[fixtureId] = &entry;
    return entry;
}

void GeometryCache::eraseFixture(unsigned int fixtureId)
{
    // The map entry and its index slot must go together, or findFixture() would hand out a
    // destroyed entry.
    m_fixtures.erase(fixtureId);
    if (fixtureId < m_fixtureIndex.size())
        m_fixtureIndex[fixtureId] = nullptr;
}

// Rebuilds both transforms from the fixture's own placement, the drag in progress, the edit preset
// and the live offsets. The entry must hold a fixture; the callers check this. Bounds are
// forgotten at the end because they were made with the old transforms.
void GeometryCache::recompute(unsigned int fixtureId, FixtureGeometry& entry)
{
    Fixture const& fixture = *entry.fixture;
    bool const dragged = isDragged(fixtureId, Halcyte::FIXTURE_ARRAY_ID);
    bool const offsetApplies = dragged && (m_dragOffset.x() != 0 || m_dragOffset.y() != 0);
    bool const angleApplies = dragged && m_dragAngle != 0;
    QPointF const d = m_dragOffset;
    double const rotation = fixture.rotation();
    QPointF const at = fixture.position() + QPointF(m_halfPixelPitch, m_halfPixelPitch);
    // A drag changes the offset but not the stored position or angle, so the sine and cosine are
    // worked out once and reused for each step.
    if (!entry.placementKnown || !geometryCacheSameBits(entry.placedRotation, rotation)
        || !geometryCacheSameBits(entry.placedAt.x(), at.x()) || !geometryCacheSameBits(entry.placedAt.y(), at.y())) {
        entry.placement = geometryCacheRotation(rotation) * geometryCacheTranslation(at);
        entry.placedRotation = rotation;
        entry.placedAt = at;
        entry.placementKnown = true;
    }
    QTransform layout = entry.placement;
    QTransform preset;
    unsigned int const groupId = fixture.groupId();
    if (groupId == geometryCacheNoGroup) {
        // Rotation about a point: bring the anchor to the origin, turn, move back. With the anchor
        // at (10, 0) and 90 degrees, (12, 0) becomes (2, 0), then (0, 2), then (10, 2).
        if (angleApplies)
            layout = layout * geometryCacheTranslation(-dragAnchor) * geometryCacheRotation(m_dragAngle) * geometryCacheTranslation(dragAnchor);
        preset = layout;
        if (offsetApplies) {
            layout = layout * geometryCacheTranslation(d);
            preset = preset * geometryCacheTranslation(d);
        }
    } else {
        PositionPreset::Transformation const t = transformationOf(groupId);
        if (angleApplies) {
            // The anchor is a canvas position, while the layout transform comes before the group's
            // placement, so the anchor is taken back into the group's frame. In a group moved by
            // (5, 0) without rotation, an anchor at (20, 0) becomes (15, 0).
            QPointF const c = groupTransform(groupId).inverted().map(dragAnchor);
            layout = layout * geometryCacheTranslation(-c) * geometryCacheRotation(m_dragAngle) * geometryCacheTranslation(c);
        }
        preset = layout;
        GroupControlOffset const live = liveGroupOffset(groupId);
        QPointF o = t.offset + QPointF(live.x, live.y);
        if (offsetApplies)
            o += d;
        // Offset first, then rotation about the anchor carried along by the same offset.
        // groupTransform() reaches the same result in one product, and the two must agree or a
        // group's outline leaves its fixtures. With anchor (10, 0), offset (5, 0) and 90 degrees,
        // both take (12, 0) to (15, 2).
        preset = preset * geometryCacheTranslation(o);
        double const rho = t.rotation + live.rotation;
        if (rho != 0) {
            QPointF const q = t.anchor + o;
            preset = preset * geometryCacheTranslation(-q) * geometryCacheRotation(rho) * geometryCacheTranslation(q);
            if (offsetApplies) {
                // The drag moves the fixture in the group's unrotated frame.
                QTransform const m = geometryCacheTranslation(d) * geometryCacheRotation(rho).inverted()
                                     * geometryCacheRotation(fixture.rotation()).inverted();
                // QTransform::translate() acts in the fixture's own axes, so the fixture's
                // rotation is undone as well as the group's. With the group at 90 degrees, a drag
                // by (10, 0) moves the layout by (0, -10), which the group's rotation turns back
                // into (10, 0).
                layout.translate(m.dx(), m.dy());
            }
        } else if (offsetApplies) {
            layout = layout * geometryCacheTranslation(d);
        }
        // Dragging the whole group moves both transforms alike. The layout already carries the
        // drag, which is why groupTransform() shifts its pivot by the same amount.
        if (isDragged(groupId, Halcyte::GROUP_ARRAY_ID)) {
            layout = layout * geometryCacheTranslation(d);
            preset = preset * geometryCacheTranslation(d);
        }
    }
    // Moved in: a drag step stores both for every dragged fixture, and a
    // copy is a call where a move is a plain copy of the fields.
    entry.layoutTransform = std::move(layout);
    entry.presetTransform = std::move(preset);
    entry.dirty = false;
    entry.boundsKnown = 0;
}

// The reference points into the cache entry: a later recompute changes what it shows, and removing
// the fixture ends it. An unknown fixture gives the identity.
QTransform const& GeometryCache::fixtureTransform(unsigned int fixtureId, bool applyPreset)
{
    static QTransform const identity;
    FixtureGeometry* const entry = findFixture(fixtureId);
    if (!entry || !entry->fixture)
        return identity;
    if (entry->dirty)
        recompute(fixtureId, *entry);
    return applyPreset ? entry->presetTransform : entry->layoutTransform;
}

QRectF const& GeometryCache::fixtureTemplateRect(unsigned int fixtureId)
{
    static QRectF const empty;
    FixtureGeometry const* const entry = findFixture(fixtureId);
    return entry ? entry->templateRect : empty;
}

double GeometryCache::fixtureRotation(unsigned int fixtureId, bool applyPreset)
{
    if (!findFixture(fixtureId))
        return 0;
    QTransform const& t = fixtureTransform(fixtureId, applyPreset);
    // The angle is measured on the finished transform, so it includes the group's, the live and
    // the dragged rotation. It is brought into the range above -180 up to 180.
    QPointF const delta = t.map(QPointF(1, 0)) - t.map(QPointF(0, 0));
    double angle = qRadiansToDegrees(std::atan2(delta.y(), delta.x()));
    while (angle <= -180)
        angle += 360;
    while (angle > 180)
        angle -= 360;
    return angle;
}

QTransform const& GeometryCache::groupTransform(unsigned int groupId)
{
    GroupGeometry& entry = m_groups[groupId];
    // The Group object is fetched before anything else and its flag cleared, so later calls use
    // the one now held.
    if (entry.flags & GroupStale) {
        entry.group = Archive::ConstObjectPtr<Group>(
            Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
        entry.flags &= ~quint32(GroupStale);
    }
    if (entry.flags & TransformDirty) {
        PositionPreset::Transformation const t = transformationOf(groupId);
        GroupControlOffset const live = liveGroupOffset(groupId);
        // A dragged group's layout shapes are already moved by the drag, so the pivot moves with
        // them. Adding the drag to the offset as well would count it twice.
        QPointF p = t.anchor;
        if (isDragged(groupId, Halcyte::GROUP_ARRAY_ID))
            p += m_dragOffset;
        double const rho = t.rotation + live.rotation;
        QPointF const o = t.offset + QPointF(live.x, live.y);
        entry.transform = geometryCacheTranslation(-p) * (rho != 0 ? geometryCacheRotation(rho) : QTransform()) * geometryCacheTranslation(p + o);
        entry.flags &= ~quint32(TransformDirty);
    }
    return entry.transform;
}

// Unites the members' bounds in layout coordinates, then maps that rectangle with the group's
// transform. The outline of a rotated group is thus a rotated rectangle, not an upright box around
// the rotated members.
QPolygonF const& GeometryCache::groupShape(unsigned int groupId)
{
    GroupGeometry& entry = m_groups[groupId];
    if (entry.flags & GroupStale) {
        entry.group = Archive::ConstObjectPtr<Group>(
            Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
        entry.flags &= ~quint32(GroupStale);
    }
    if (entry.flags & OutlineDirty) {
        Archive::ConstObjectPtr<Group> const group = entry.group;
        // The members in ascending order, as fixturesBoundingRect(fixtureIds())
        // would meet them, without building the set of bits each time.
        QRectF rect;
        if (group) {
            // The member list is copied again only when the entry has got another Group object; a
            // member that merely moves leaves the list as it is.
            if (entry.membersOf.get() != group.get()) {
                std::set<quint32> const& members = group->fixtures();
                entry.members.assign(members.begin(), members.end());
                entry.membersOf = group;
            }
            for (quint32 id : entry.members)
                if (id < Halcyte::FIXTURE_CAPACITY)
                    addFixtureBounds(id, false, rect);
        }
        // The unmapped rectangle is kept as well, for groupOutlineFixturesRect().
        QPolygonF outline(rect);
        if (group)
            outline = groupTransform(groupId).map(outline);
        // The transform may have re-created the map's node; look it up again.
        GroupGeometry& current = m_groups[groupId];
        current.outline = outline;
        current.fixturesRect = rect;
        current.flags &= ~quint32(OutlineDirty);
        return current.outline;
    }
    return entry.outline;
}

// Answers only from finished work: the outline must be up to date and made from the very Group
// object passed in. Otherwise nothing is returned and nothing is computed.
std::optional<QRectF> GeometryCache::groupOutlineFixturesRect(unsigned int groupId, Group const* group) const
{
    auto const it = m_groups.find(groupId);
    if (it == m_groups.end() || (it->second.flags & (OutlineDirty | GroupStale)) || !group
        || it->second.group.get() != group)
        return std::nullopt;
    return it->second.fixturesRect;
}

// The anchor is the fixed point of the group's rotation, so it follows the offsets and the drag
// but is not itself turned.
QPointF GeometryCache::groupAnchorPos(unsigned int groupId)
{
    PositionPreset::Transformation const t = transformationOf(groupId);
    GroupControlOffset const live = liveGroupOffset(groupId);
    QPointF anchor = t.anchor + t.offset + QPointF(live.x, live.y);
    if (isDragged(groupId, Halcyte::GROUP_ARRAY_ID))
        anchor += m_dragOffset;
    return anchor;
}

QRectF GeometryCache::fixturesBoundingRect(bitvector const& fixtureIds, bool applyPreset)
{
    // The listed ids are looked up, in the same ascending order as a walk of
    // every fixture would meet them: a group's outline after one edit asks
    // for its few members, not for the whole canvas.
    QRectF bounds;
    for (std::size_t bit : make_bitvector_range(fixtureIds))
        addFixtureBounds(static_cast<unsigned int>(bit), applyPreset, bounds);
    return bounds;
}

void GeometryCache::addFixtureBounds(unsigned int fixtureId, bool applyPreset, QRectF& bounds)
{
    FixtureGeometry* const found = findFixture(fixtureId);
    if (!found || !found->fixture)
        return;
    // A group's outline follows each edit of a member: the members that did
    // not move keep the bounds worked out before. The transform is brought
    // up to date first, since that forgets the bounds.
    FixtureGeometry& entry = *found;
    if (entry.dirty)
        recompute(fixtureId, entry);
    QTransform const& transform = applyPreset ? entry.presetTransform : entry.layoutTransform;
    // Value 1 marks the layout bounds as known and 2 the preset bounds, so asking for one does not
    // work out the other.
    quint8 const known = applyPreset ? 2 : 1;
    QRectF& mapped = applyPreset ? entry.presetBounds : entry.layoutBounds;
    if (!(entry.boundsKnown & known)) {
        mapped = (applyPreset ? entry.presetMoves : entry.layoutMoves).bounds(entry.templateShape, transform);
        entry.boundsKnown |= known;
    }
    // Uniting with the null rectangle that callers start from gives the other one back, so the
    // canvas origin is not drawn into the result.
    bounds = bounds | mapped;
}

QRectF GeometryCache::groupsBoundingRect(bitvector const& groupIds)
{
    QRectF bounds;
    for (auto& [id, entry] : m_groups) {
        // Groups without an entry, or whose entry holds no Group object, add nothing.
        if (!geometryCacheHas(groupIds, id) || !entry.group)
            continue;
        bounds = bounds | fixturesBoundingRect(entry.group->fixtureIds(), true);
    }
    return bounds;
}

// The seams are const for their callers; the cache only fills itself in on
// demand, so the instance (never created const) may be updated here.
QTransform GeometryCache::groupTransform(unsigned int groupId) const
{
    return const_cast<GeometryCache*>(this)->groupTransform(groupId);
}

QTransform GeometryCache::fixtureTransform(unsigned int fixtureId, bool withGroup) const
{
    return const_cast<GeometryCache*>(this)->fixtureTransform(fixtureId, withGroup);
}

QRectF GeometryCache::fixturesBoundingRect(bitvector const& fixtureIds, bool withGroups) const
{
    return const_cast<GeometryCache*>(this)->fixturesBoundingRect(fixtureIds, withGroups);
}

bool GeometryCache::isFixtureDirty(unsigned int fixtureId) const
{
    FixtureGeometry const* const entry = findFixture(fixtureId);
    return entry && entry->dirty;
}

// The entries and their objects stay; the transforms and outlines are made again when next asked
// for.
void GeometryCache::invalidateAllGeometry()
{
    for (auto& [id, entry] : m_fixtures)
        entry.dirty = true;
    for (auto& [id, entry] : m_groups)
        entry.flags = geometryCacheDirtyFlags;
    // An empty path stands for one not yet made, and fixturesRegion() builds it again.
    m_fixturesRegionPath = QPainterPath();
}

// Marks the group and its member fixtures, whose preset transforms contain the group's placement.
// A null group keeps the object already held. The region path is left to the caller, so that a
// loop over many groups drops it once.
void GeometryCache::invalidateGroup(unsigned int groupId, Archive::ConstObjectPtr<Group> const& group)
{
    auto it = m_groups.find(groupId);
    if (it == m_groups.end())
        return;
    it->second.flags = geometryCacheDirtyFlags;
    if (group)
        it->second.group = group;
    if (!it->second.group)
        return;
    bitvector const members = it->second.group->fixtureIds();
    for (auto& [id, entry] : m_fixtures) {
        if (geometryCacheHas(members, id))
            entry.dirty = true;
    }
}

// Replaces the flags, where addGroupEntryFlags() adds to those already set. Both pass over a group
// without an entry rather than create one.
void GeometryCache::markGroupEntry(unsigned int groupId, quint32 flags)
{
    auto it = m_groups.find(groupId);
    if (it != m_groups.end())
        it->second.flags = flags;
}

void GeometryCache::addGroupEntryFlags(unsigned int groupId, quint32 flags)
{
    auto it = m_groups.find(groupId);
    if (it != m_groups.end())
        it->second.flags |= flags;
}

void GeometryCache::readEditPreset()
{
    m_editPreset = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
}

// The first record wins: a second control for the same group and property is refused, so that two
// controls do not fight over one offset. The result tells whether the record was added.
bool GeometryCache::insertControl(ControlRecord const& record)
{
    for (ControlRecord const& existing : m_groupOffsetControls) {
        if (existing.controlId == record.controlId
            || (existing.groupId == record.groupId && existing.property == record.property))
            return false;
    }
    m_groupOffsetControls.push_back(record);
    return true;
}

GeometryCache::ControlRecord const* GeometryCache::findControl(unsigned int controlId) const
{
    for (ControlRecord const& record : m_groupOffsetControls) {
        if (record.controlId == controlId)
            return &record;
    }
    return nullptr;
}

// Gathers which controls to follow, not their values: the offsets themselves come in through
// onControlArrayChange().
void GeometryCache::cacheControlIds()
{
    m_groupOffsetControls.clear();
    Archive::TypedObjectIterator<LiveControlValue> it(
        Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
    while (it.next()) {
        LiveControlValue const& value = *it;
        // Values come from the processor: only group targets inside the
        // offset table are followed.
        if (value.target != Controllable::Group || value.groupId >= groupCapacity
            || !geometryCacheIsOffsetProperty(value.property))
            continue;
        insertControl({value.getObjectId(), value.groupId, value.property});
    }
}

// Marks what the current drag touches. With groups dragged, their members follow through
// invalidateGroup(); with fixtures dragged, the outlines of their groups must follow them.
void GeometryCache::invalidateDraggedGeometry()
{
    if (dragArray == Halcyte::GROUP_ARRAY_ID) {
        for (std::size_t id = 0; id < draggedIds.size(); ++id) {
            if (draggedIds.test(id))
                invalidateGroup(static_cast<unsigned int>(id), Archive::ConstObjectPtr<Group>());
        }
    } else if (dragArray == Halcyte::FIXTURE_ARRAY_ID) {
        // Each group once, however many of its fixtures move; the dragged
        // ids are visited, in ascending order as a walk of every entry would.
        std::vector<bool> groupMarked(groupCapacity, false);
        for (std::size_t id : make_bitvector_range(draggedIds)) {
            FixtureGeometry* const found = findFixture(static_cast<unsigned int>(id));
            if (!found)
                continue;
            FixtureGeometry& entry = *found;
            entry.dirty = true;
            if (!entry.fixture)
                continue;
            unsigned int const groupId = entry.groupId;
            if (groupId < groupCapacity) {
                if (groupMarked[groupId])
                    continue;
                groupMarked[groupId] = true;
            }
            markGroupEntry(groupId, geometryCacheDirtyFlags);
        }
    }
    if (draggedIds.any())
        m_fixturesRegionPath = QPainterPath();
}

// Marks the ids listed in draggedIds at the time of the call, so the list and dragArray must be
// set first. When a drag ends, the offset must go back to zero before the list is emptied, or the
// fixtures keep their dragged transforms.
void GeometryCache::setDragOffset(QPointF const& offset)
{
    if (fuzzyEqual(offset.x(), m_dragOffset.x()) && fuzzyEqual(offset.y(), m_dragOffset.y()))
        return;
    m_dragOffset = offset;
    invalidateDraggedGeometry();
}

// dragAnchor is read when a transform is recomputed, and changing it alone marks nothing; it must
// be in place before the angle is used.
void GeometryCache::setDragAngle(double angle)
{
    if (angle == m_dragAngle)
        return;
    m_dragAngle = angle;
    invalidateDraggedGeometry();
}

// The canvas properties come first because the template rectangles cached in the fixture walk
// depend on the pitch. They pass through the ordinary change handler, so that opening and editing
// share one path.
void GeometryCache::onProjectOpened()
{
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag)) {
        Archive::ObjectChangeSignal signal;
        signal.newObject = properties;
        onCanvasPropertiesChange(signal);
    }
    readEditPreset();
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        FixtureGeometry& entry = insertFixture(fixtures->getObjectId());
        entry.fixture = fixtures.current();
        entry.groupId = entry.fixture->groupId();
        cacheTemplateProperties(entry);
        entry.dirty = true;
    }
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next()) {
        GroupGeometry& entry = m_groups.try_emplace(m_groups.end(), groups->getObjectId())->second;
        entry.group = groups.current();
        entry.flags = geometryCacheDirtyFlags;
    }
    Archive::ConstObjectPtr<LiveControlProfile> const profile = Archive::get(Halcyte::liveControlProfileTag);
    // A project without a live control profile counts as having live control off.
    m_liveControlEnabled = profile && profile->enabled;
    cacheControlIds();
}

void GeometryCache::onProjectClosed()
{
    m_editPreset = Archive::ConstObjectPtr<Preset>();
    m_liveControlEnabled = false;
    m_groupOffsetControls.clear();
    m_liveGroupOffsets.fill(GroupControlOffset{});
    m_fixtures.clear();
    // The index points at the entries just cleared, so its slots must be emptied too. The canvas
    // pitch stays until another project replaces it.
    std::fill(m_fixtureIndex.begin(), m_fixtureIndex.end(), nullptr);
    m_groups.clear();
    m_fixturesRegionPath = QPainterPath();
}

void GeometryCache::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object());
    if (!properties)
        return;
    double const pitch = properties->interpolated ? properties->pixelPitch : 1.0;
    // The pitch alone does not tell: an interpolated canvas with a pitch of 1.0 has the same pitch
    // as a plain one, but takes its template rectangles from the physical size.
    if (pitch == m_pixelPitch && properties->interpolated == m_interpolated)
        return;
    m_pixelPitch = pitch;
    m_interpolated = properties->interpolated;
    m_halfPixelPitch = pitch * 0.5;
    // The new pitch is stored before the template walk, which reads it. At a pitch of 2.5 the half
    // pitch is 1.25, which moves the fixtures as well as resizing them, so the transforms are
    // marked too.
    invalidateAllGeometry();
    for (auto& [id, entry] : m_fixtures)
        cacheTemplateProperties(entry);
}

// Handles additions, removals and edits of one change together. Groups that gain or lose a member
// are marked to fetch their object again, and the preset is read at most once, however many
// fixtures changed group.
void GeometryCache::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    bool presetRead = false;
    auto rereadPreset = [&] {
        if (!presetRead)
            readEditPreset();
        presetRead = true;
    };
    bool regionChanged = false;
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added) {
        FixtureGeometry& entry = insertFixture(fixture->getObjectId());
        entry.fixture = fixture;
        entry.groupId = fixture->groupId();
        cacheTemplateProperties(entry);
        entry.dirty = true;
        regionChanged = true;
        if (fixture->groupId() != geometryCacheNoGroup) {
            markGroupEntry(fixture->groupId(), geometryCacheAllGroupFlags);
            rereadPreset();
        }
    }
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.removed) {
        eraseFixture(fixture->getObjectId());
        regionChanged = true;
        if (fixture->groupId() != geometryCacheNoGroup) {
            markGroupEntry(fixture->groupId(), geometryCacheAllGroupFlags);
            rereadPreset();
        }
    }
    for (auto const& [before, after] : change.changed) {
        bool const geometryChanged = movesFixture(*before, *after);
        FixtureGeometry* const entry = findFixture(after->getObjectId());
        bool const groupChanged = after->groupId() != before->groupId();
        if (entry) {
            entry->fixture = after;
            entry->groupId = after->groupId();
            if (after->templateId() != before->templateId())
                cacheTemplateProperties(*entry);
        }
        if (groupChanged)
            rereadPreset();
        // Changing group moves a fixture even when its position stays, because the preset
        // transform includes the group's placement. Other edits just replace the stored object.
        if (geometryChanged || groupChanged) {
            if (entry)
                entry->dirty = true;
            regionChanged = true;
        }
        if (groupChanged) {
            // Both the group left and the group joined need a new member list. Either id may be
            // the value for no group; an id without an entry is passed over.
            markGroupEntry(before->groupId(), geometryCacheAllGroupFlags);
            markGroupEntry(after->groupId(), geometryCacheAllGroupFlags);
        } else if (geometryChanged) {
            // A member moved within its group: the group's placement does
            // not follow its members, so only the outline is made again.
            addGroupEntryFlags(after->groupId(), OutlineDirty | GroupStale);
        }
    }
    if (regionChanged)
        m_fixturesRegionPath = QPainterPath();
}

// Transforms and outlines do not depend on layers; just the region path, built from the visible
// fixtures, is dropped.
void GeometryCache::onLayerArrayChange(Archive::ArrayChangeSignal const&)
{
    m_fixturesRegionPath = QPainterPath();
}

void GeometryCache::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    // Keeps the old preset at hand, since oldPosition and the map taken from it point into it
    // until the walk below ends.
    Archive::ConstObjectPtr<Preset> const before = m_editPreset;
    m_editPreset = Archive::ConstObjectPtr<Preset>(signal.newObject);
    PositionPreset const* oldPosition = before ? before->positionPreset() : nullptr;
    PositionPreset const* newPosition = m_editPreset ? m_editPreset->positionPreset() : nullptr;
    if (!oldPosition && !newPosition)
        return;
    // A group placed only now, or no longer, moves its fixtures as much as
    // a changed placement does, and the edit that does it need not touch
    // them (it may come from a peer, or place a group its preset left out):
    // every fixture of the group is made dirty, whether or not the group
    // has an entry yet.
    auto const placementChanged = [this](unsigned int groupId) {
        markGroupEntry(groupId, geometryCacheDirtyFlags);
        for (auto& [id, entry] : m_fixtures) {
            if (entry.groupId == groupId)
                entry.dirty = true;
        }
    };
    // A preset without a position part places no group. Both maps are
    // walked together in ascending group id.
    static PositionPreset::TransformationMap const none;
    PositionPreset::TransformationMap const& was = oldPosition ? oldPosition->transformations() : none;
    PositionPreset::TransformationMap const& is = newPosition ? newPosition->transformations() : none;
    auto w = was.begin();
    auto i = is.begin();
    bool changed = false;
    // Merges two sorted maps: the smaller id is taken alone, equal ids together. From groups 1 and
    // 4 to groups 1 and 7, group 1 is compared, 4 has lost its placement and 7 has gained one.
    while (w != was.end() || i != is.end()) {
        if (i == is.end() || (w != was.end() && w->first < i->first)) {
            // The entry goes, with the group it may have lost.
            placementChanged(w->first);
            m_groups.erase(w->first);
            changed = true;
            ++w;
        } else if (w == was.end() || i->first < w->first) {
            placementChanged(i->first);
            changed = true;
            ++i;
        } else {
            unsigned int const groupId = i->first;
            PositionPreset::Transformation const& from = w->second;
            PositionPreset::Transformation const& to = i->second;
            ++w;
            ++i;
            // Offsets may differ by rounding after an edit, so they are compared with a tolerance;
            // the rotation must match exactly.
            if (fuzzyEqual(from.offset.x(), to.offset.x()) && fuzzyEqual(from.offset.y(), to.offset.y())
                && from.rotation == to.rotation)
                continue;
            invalidateGroup(groupId, Archive::ConstObjectPtr<Group>(Archive::get(
                                         Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase)));
            changed = true;
        }
    }
    if (changed)
        m_fixturesRegionPath = QPainterPath();
}

void GeometryCache::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* profile = dynamic_cast<LiveControlProfile const*>(signal.newObject.object());
    bool const enabled = profile && profile->enabled;
    bool const flagChanged = enabled != m_liveControlEnabled;
    m_liveControlEnabled = enabled;
    cacheControlIds();
    // Live offsets start or stop counting only when the flag flips; any other edit of the profile
    // needs no more than the rebuilt control list.
    if (!flagChanged)
        return;
    bitvector marked(groupCapacity);
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next()) {
        unsigned int const groupId = groups->getObjectId();
        // The test against the capacity comes first because the bit set has no place for larger
        // ids.
        if (groupId >= groupCapacity || !LiveControlTracker::get().isGroupGeometryControlled(groupId))
            continue;
        invalidateGroup(groupId, Archive::ConstObjectPtr<Group>());
        marked.set(groupId);
    }
    if (marked.any()) {
        m_fixturesRegionPath = QPainterPath();
        // Sent after the marking, so that a listener asking for geometry gets the recomputed one.
        emit groupGeometryChanged(marked);
    }
}

// Turns changed control values into offsets per group, then marks the touched groups and sends one
// signal for them all. The offsets are stored whether or not live control is enabled, and
// liveGroupOffset() decides if they count.
void GeometryCache::onControlArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    bitvector marked(groupCapacity);
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<LiveControlValue> const after(change.newObject);
        Archive::ConstObjectPtr<LiveControlValue> const before(change.oldObject);
        if (!after) {
            // Ids arrive from the processor: only those inside the offset
            // table are followed.
            if (!before || before->groupId >= groupCapacity || !geometryCacheIsOffsetProperty(before->property))
                continue;
            // The control is gone, so its offset returns to zero; the old object is the one that
            // still says which group and property it drove.
            GroupControlOffset& live = m_liveGroupOffsets[before->groupId];
            if (before->property == Controllable::XOffset)
                live.x = 0;
            else if (before->property == Controllable::YOffset)
                live.y = 0;
            else
                live.rotation = 0;
            marked.set(before->groupId);
            continue;
        }
        // A control that cacheControlIds() did not record is passed over, so a duplicate refused
        // by insertControl() cannot overwrite the offset.
        ControlRecord const* record = findControl(change.objectId);
        if (!record || after->target != Controllable::Group || after->groupId >= groupCapacity
            || !geometryCacheIsOffsetProperty(after->property))
            continue;
        // Positive infinity stands for no value: the offset set before stays, and the group is not
        // marked.
        if (after->value == std::numeric_limits<double>::infinity())
            continue;
        GroupControlOffset& live = m_liveGroupOffsets[after->groupId];
        // Positions arrive in pixels and are stored in canvas units: 10 pixels at a pitch of 2.5
        // become 25. The rotation is in degrees and is not scaled.
        if (after->property == Controllable::XOffset)
            live.x = after->value * m_pixelPitch;
        else if (after->property == Controllable::YOffset)
            live.y = after->value * m_pixelPitch;
        else
            live.rotation = after->value;
        marked.set(after->groupId);
    }
    if (!marked.any())
        return;
    for (std::size_t id = 0; id < marked.size(); ++id) {
        if (marked.test(id))
            invalidateGroup(static_cast<unsigned int>(id), Archive::ConstObjectPtr<Group>());
    }
    m_fixturesRegionPath = QPainterPath();
    emit groupGeometryChanged(marked);
}

// May be called before the cache exists, since the provider is static. The region is cached, so a
// provider whose answer changes later has no effect until something drops the path.
void GeometryCache::setVisibleFixturesProvider(std::function<bitvector()> provider)
{
    s_visibleFixtures = std::move(provider);
    if (s_instance)
        s_instance->m_fixturesRegionPath = QPainterPath();
}

QPainterPath const& GeometryCache::fixturesRegion()
{
    // A region with nothing in it looks the same as one not made, so it is worked out again on
    // each call; the result is still right.
    if (m_fixturesRegionPath.isEmpty())
        cacheFixturesRegion();
    return m_fixturesRegionPath;
}

// Joins the outlines of the visible fixtures, placed with their preset transforms, into one path.
// Root nodes are left out, and without a provider no fixture counts as visible.
void GeometryCache::cacheFixturesRegion()
{
    bitvector const visible = s_visibleFixtures ? s_visibleFixtures() : bitvector();
    auto const shown = [&visible](unsigned int id, FixtureGeometry const& entry) {
        return geometryCacheHas(visible, id) && entry.fixture
               && entry.templateClass != static_cast<quint32>(FixtureClass::RootNode);
    };
    // Room for every outline first: the region then grows in place.
    int elements = 0;
    for (auto const& [id, entry] : m_fixtures) {
        if (shown(id, entry))
            elements += entry.templateShape.elementCount();
    }
    QPainterPath region;
    if (elements > 0)
        region.reserve(elements + 1);
    for (auto& [id, entry] : m_fixtures) {
        if (shown(id, entry))
            appendMappedPath(region, entry.templateShape, fixtureTransform(id, true));
    }
    // The default odd-even rule would treat a spot covered by two overlapping fixtures as outside
    // the region.
    region.setFillRule(Qt::WindingFill);
    m_fixturesRegionPath = region;
}
