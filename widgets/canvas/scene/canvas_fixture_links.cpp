/*
 * Keeps the lines between fixture items in step with the fixtures' links and gathers the scene
 * area those changes touch. New links are either drawn at once through addLink() or queued as raw
 * item pointers until addPending() draws them. Changes to lines, their ends or their visibility
 * grow one shared dirty rectangle, which stays unpainted until invalidate() hands it to the scene.
 * A caller that edits links therefore has to follow up with addPending() for queued links and
 * invalidate() for the repaint.
 */
#include "canvas_fixture_links.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"
#include "halcyte_edit_topology_tool.h"

#include <appengine/layer_cache/layer_cache.h>

#include <halcyte_objects/fixture/fixture.h>

#include <QGraphicsScene>

CanvasFixtureLinks::CanvasFixtureLinks(CanvasScenePrivate& d)
    : m_d(d)
{
}

void CanvasFixtureLinks::addLink(CanvasFixture* source, quint8 port, CanvasFixture* target)
{
    if (!source || !target)
        return;
    QPointF const start = source->mapToScene(source->getLinkOutPoint(port));
    QPointF const end = target->mapToScene(target->getLinkInPoint());
    QPointF const sourceCentre = source->mapToScene(source->boundingRect().center());
    QPointF const targetCentre = target->mapToScene(target->boundingRect().center());
    // The lines this one replaces (from the same port, or into the same
    // target) vanish with it: their ground must be repainted too.
    for (Line const* replaced : {line(source->fixtureId(), port), lineTo(target->fixtureId())})
        if (replaced && canvasAreaToRepaint(replaced->extent()))
            m_dirtyRect |= replaced->extent();
    QRectF const extent =
        addLine(source->fixtureId(), port, target->fixtureId(), start, end, sourceCentre, targetCentre);
    if (canvasAreaToRepaint(extent))
        m_dirtyRect |= extent;
}

void CanvasFixtureLinks::addFixture(Fixture const& fixture, bool pending)
{
    CanvasFixture* const source = m_d.fixtureItem(fixture.getObjectId());
    if (!source)
        return;
    for (auto const& [port, targetId] : fixture.links()) {
        CanvasFixture* const target = m_d.fixtureItem(targetId);
        if (!target)
            continue;
        if (pending)
            m_pending.push_back({source, port, target});
        else
            addLink(source, port, target);
    }
}

void CanvasFixtureLinks::addPending()
{
    if (m_pending.empty())
        return;
    // addLink() leaves the queue alone, so the list can be walked here and emptied afterwards.
    for (PendingLink const& link : m_pending)
        addLink(link.source, link.port, link.target);
    m_pending.clear();
    if (m_d.state() == CanvasScenePrivate::EditTopology)
        if (HalcyteEditTopologyTool* const tool = m_d.editTopology().editTopologyTool())
            tool->clearSelection();
}

void CanvasFixtureLinks::removeLink(unsigned int fixtureId, quint8 port)
{
    if (Line const* const found = line(fixtureId, port)) {
        if (m_d.state() == CanvasScenePrivate::EditTopology)
            if (HalcyteEditTopologyTool* const tool = m_d.editTopology().editTopologyTool())
                tool->removeFixtureLink(fixtureId, port);
        // The extent has to be taken while the line still exists, as it is the only record of the
        // ground to repaint.
        m_dirtyRect |= found->extent();
        removeLine(fixtureId, port);
    }
}

// Walks both link maps in step, which relies on each being ordered by ascending port. From {1→5,
// 2→6} to {2→7, 3→8}, port 1 is removed, port 2 is removed and queued to 7, and port 3 is queued
// to 8. Removals take effect at once, while additions wait for addPending(); a target without an
// item is not queued.
void CanvasFixtureLinks::syncFixture(Fixture const& oldFixture, Fixture const& newFixture)
{
    unsigned int const id = newFixture.getObjectId();
    CanvasFixture* const item = m_d.fixtureItem(id);
    if (!item)
        return;
    auto const& before = oldFixture.links();
    auto const& after = newFixture.links();
    if (before == after)
        return;
    auto b = before.begin();
    auto a = after.begin();
    auto queue = [&](quint8 port, unsigned int targetId) {
        if (CanvasFixture* const target = m_d.fixtureItem(targetId))
            m_pending.push_back({item, port, target});
    };
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            removeLink(id, b->first);
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            queue(a->first, a->second);
            ++a;
        } else {
            if (b->second != a->second) {
                removeLink(id, b->first);
                queue(a->first, a->second);
            }
            ++b;
            ++a;
        }
    }
}

// Takes away the lines leaving the fixture, found by the ports in its link map.
void CanvasFixtureLinks::removeFixture(Fixture const& fixture)
{
    for (auto const& link : fixture.links())
        removeLink(fixture.getObjectId(), link.first);
}

void CanvasFixtureLinks::updateGeometry(unsigned int fixtureId, CanvasFixture* item)
{
    if (!item)
        return;
    QPointF const centre = item->mapToScene(item->boundingRect().center());
    if (Line* const in = lineTo(fixtureId)) {
        // The extent is added both before and after the move, so that the old place is erased and
        // the new one painted.
        m_dirtyRect |= in->extent();
        in->end = item->mapToScene(item->getLinkInPoint());
        in->targetCentre = centre;
        m_dirtyRect |= in->extent();
        in->updateArrow();
    }
    forEachLineFrom(fixtureId, [&](Line& out) {
        m_dirtyRect |= out.extent();
        out.start = item->mapToScene(item->getLinkOutPoint(out.port));
        out.sourceCentre = out.port == 255 ? out.start : centre;
        m_dirtyRect |= out.extent();
        out.updateArrow();
    });
}

void CanvasFixtureLinks::invalidate()
{
    // When there is nothing to repaint the rectangle is kept, and later changes go on adding to
    // it.
    if (!canvasAreaToRepaint(m_dirtyRect))
        return;
    // The margin grows with the view scale: at a scale of 2 it adds 12 scene units on each side.
    double const margin = 6 * m_d.viewScale();
    m_d.scene()->invalidate(m_dirtyRect.adjusted(-margin, -margin, margin, margin));
    m_dirtyRect = QRectF();
}

void CanvasFixtureLinks::updateVisibility(Line& line, bitvector const* visibleFixtures)
{
    auto onVisibleLayer = [visibleFixtures](unsigned int id) {
        // A null set shows every fixture. An id past the end of the set counts as hidden, so with
        // 10 bits id 10 is not shown and test() is never called out of range.
        return !visibleFixtures || (id < visibleFixtures->size() && visibleFixtures->test(id));
    };
    bool const shown = m_d.topologyVisible() && onVisibleLayer(line.source) && onVisibleLayer(line.target);
    if (shown != line.visible) {
        line.visible = shown;
        m_dirtyRect |= line.extent();
    }
}

void CanvasFixtureLinks::updateVisibility()
{
    bitvector const* visible = LayerCache::exists() ? &LayerCache::get()->visibleFixtures : nullptr;
    for (Line& line : lines())
        updateVisibility(line, visible);
    invalidate();
}

void CanvasFixtureLinks::forgetPending(CanvasFixture* item)
{
    // Queued links hold plain pointers that addPending() dereferences, so this must run before the
    // item is destroyed.
    m_pending.remove_if(
        [item](PendingLink const& link) { return link.source == item || link.target == item; });
}

void CanvasFixtureLinks::clear()
{
    CanvasLines::clear();
    m_pending.clear();
}
