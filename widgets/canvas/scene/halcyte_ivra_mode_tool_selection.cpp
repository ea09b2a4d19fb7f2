/*
 * Handles selecting and highlighting seams, modules and panels with the mouse. A press changes the
 * selection map of the current mode and notes in the pressed map what it added, a move without
 * buttons updates the highlights, and a release adds what the rubber band hit and stores the
 * result. The maps list item ids per fixture, and setItemsSelected and setItemsHighlighted are
 * called with the changes. mouseReleaseEvent relies on the pressed map and m_leftButtonDown as the
 * press left them.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The stored selected flag of a seam, module or the whole-fixture item.
bool ivraSelectionStored(IvraItems const& items, int id)
{
    for (IvraSeam const& seam : items.seams())
        if (seam.id == id)
            return seam.selected;
    // Seams are searched before modules and the panel last, so the first item with the id decides.
    // An unknown id counts as not selected.
    for (IvraModule const& module : items.modules())
        if (module.id == id)
            return module.selected;
    return items.panel().id == id && items.panel().selected;
}

// Removes every copy of the id, which matters because the selection lists are appended to without
// a check for duplicates.
void ivraSelectionErase(std::vector<int>& ids, int id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

void ivraSelectionSortUnique(std::vector<int>& ids)
{
    // Sorting must come first, as std::unique drops only equal neighbours.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

FixtureToIvraMap& HalcyteIvraModeTool::highlightMap()
{
    // Any bit of 0x3c picks the seams, even if Modules is set too. selectionMap and pressedMap
    // choose by the same test, and the three must stay in step, or a release would look for the
    // pressed ids in the wrong map.
    if (int(m_mode) & 0x3c)
        return m_highlightedSeams;
    return m_mode.testFlag(Halcyte::IvraModes::Modules) ? m_highlightedModules : m_highlightedPanels;
}

FixtureToIvraMap& HalcyteIvraModeTool::selectionMap()
{
    if (int(m_mode) & 0x3c)
        return m_selectedSeams;
    return m_mode.testFlag(Halcyte::IvraModes::Modules) ? m_selectedModules : m_selectedPanels;
}

FixtureToIvraMap& HalcyteIvraModeTool::pressedMap()
{
    if (int(m_mode) & 0x3c)
        return m_pressedSeams;
    return m_mode.testFlag(Halcyte::IvraModes::Modules) ? m_pressedModules : m_pressedPanels;
}

void HalcyteIvraModeTool::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    Qt::MouseButtons const buttons = event->buttons();
    bool const left = buttons == Qt::MouseButtons(Qt::LeftButton);
    bool const right = buttons == Qt::MouseButtons(Qt::RightButton);
    if (!left && !right) {
        event->ignore();
        return;
    }
    // The right button only picks modules, for their menu.
    if (right && int(m_mode) != int(Halcyte::IvraModes::Modules))
        return;
    m_leftButtonDown = left;
    QPointF const position = event->scenePos();
    FixtureToIvraMap hits;
    hitTest(position, hits);

    FixtureToIvraMap& selection = selectionMap();
    FixtureToIvraMap& pressed = pressedMap();
    FixtureToIvraMap toDeselect;
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        toDeselect = selection;
    bool anySelected = false;
    for (auto const& [fixtureId, ids] : hits) {
        Archive::ConstObjectPtr<IvraItems> const items(
            Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        if (!items)
            continue;
        for (int id : ids) {
            // The stored flag decides here, not the selection map. An item already selected is
            // deselected by the press, with or without Control.
            if (ivraSelectionStored(*items, id)) {
                toDeselect[fixtureId].push_back(id);
                anySelected = true;
            } else {
                selection[fixtureId].push_back(id);
                pressed[fixtureId].push_back(id);
            }
        }
    }
    // A right click on a selected module keeps the selection for its menu.
    if (!(right && anySelected)) {
        // Only the old ids go. If fixture 7 had 3 selected and a plain press hits 5, the selection
        // is 3, 5 at this point, toDeselect holds 3, and 5 remains.
        for (auto const& [fixtureId, ids] : toDeselect) {
            auto const found = selection.find(fixtureId);
            if (found == selection.end())
                continue;
            for (int id : ids)
                ivraSelectionErase(found->second, id);
        }
        setItemsSelected(toDeselect, false);
    }
    // A right press stores the selection at once, while a left press leaves that to
    // mouseReleaseEvent.
    if (right)
        setItemsSelected(selection, true);
    sendClearedRedraw();
    // Needs m_leftButtonDown set above, since a held left button makes the position count even
    // over empty canvas.
    updateMousePosition(position, true);
    m_scene->scene()->update();
    m_pressPosition = position;
}

void HalcyteIvraModeTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF const position = event->scenePos();
    QGraphicsScene& scene = *m_scene->scene();
    if (m_leftButtonDown) {
        QRectF const old = m_scene->rubberBandRect;
        // Dragging up or left would give a negative width or height, hence normalized. The old
        // rectangle is repainted along with the new one, so that no trace of it remains when the
        // band shrinks.
        m_scene->rubberBandRect = QRectF(m_scene->pressScenePos, position).normalized();
        scene.invalidate(old | m_scene->rubberBandRect, QGraphicsScene::ForegroundLayer);
    }
    // With a button held this stays empty, so the loop below takes away all highlights of the
    // current mode.
    FixtureToIvraMap hits;
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) {
        QPointF const moved = position - m_pressPosition;
        if (!event->modifiers().testFlag(Qt::ControlModifier) && m_leftButtonDown
            && std::abs(moved.x()) + std::abs(moved.y()) > 20) {
            // The drag replaces the selection at release.
            m_selectedSeams.clear();
            m_selectedModules.clear();
            m_selectedPanels.clear();
        }
    } else {
        hitTest(position, hits);
    }

    FixtureToIvraMap& highlights = highlightMap();
    FixtureToIvraSettingsMap changes;
    QRectF dirty;
    auto const grow = [this, &dirty](unsigned int fixtureId) {
        if (CanvasFixture* const item = m_scene->fixtureItem(fixtureId))
            dirty |= item->sceneBoundingRect();
    };
    // The loop head has no increment because erase already returns the next entry.
    for (auto it = highlights.begin(); it != highlights.end();) {
        unsigned int const fixtureId = it->first;
        auto const hit = hits.find(fixtureId);
        if (hit == hits.end()) {
            for (int id : it->second)
                changes[fixtureId].emplace_back(id, false);
            grow(fixtureId);
            it = highlights.erase(it);
            continue;
        }
        // Sorted copies serve the binary searches, while the map keeps the order of the hit test.
        // With 2, 5 before and 5, 9 now, 2 is switched off, 9 is switched on and 5 causes no
        // change.
        std::vector<int> before = it->second;
        std::vector<int> now = hit->second;
        std::sort(before.begin(), before.end());
        std::sort(now.begin(), now.end());
        bool changed = false;
        for (int id : before)
            if (!std::binary_search(now.begin(), now.end(), id)) {
                changes[fixtureId].emplace_back(id, false);
                changed = true;
            }
        for (int id : now)
            if (!std::binary_search(before.begin(), before.end(), id)) {
                changes[fixtureId].emplace_back(id, true);
                changed = true;
            }
        it->second = hit->second;
        if (changed)
            grow(fixtureId);
        ++it;
    }
    // Fixtures that already have an entry were compared above, so only newly hit ones are left.
    for (auto const& [fixtureId, ids] : hits) {
        if (ids.empty() || highlights.count(fixtureId))
            continue;
        for (int id : ids)
            changes[fixtureId].emplace_back(id, true);
        highlights[fixtureId] = ids;
        grow(fixtureId);
    }
    if (!changes.empty())
        setItemsHighlighted(changes);
    updateMousePosition(position, false);
    // Stays empty when no highlight changed, which spares the repaint.
    if (dirty.width() > 0 && dirty.height() > 0)
        scene.update(dirty);
}

void HalcyteIvraModeTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF const position = event->scenePos();
    FixtureToIvraMap hits;
    // The band must be read before it is reset below.
    hitTest(m_scene->rubberBandRect, position, hits);
    FixtureToIvraMap& selection = selectionMap();
    FixtureToIvraMap& pressed = pressedMap();
    bool const control = event->modifiers().testFlag(Qt::ControlModifier);
    for (auto const& [fixtureId, ids] : hits) {
        std::vector<int>& selected = selection[fixtureId];
        // May add ids the press has already put there.
        selected.insert(selected.end(), ids.begin(), ids.end());
        // A Control drag toggles: what the press itself added goes again.
        if (m_leftButtonDown && control) {
            auto const found = pressed.find(fixtureId);
            if (found != pressed.end())
                for (int id : found->second)
                    ivraSelectionErase(selected, id);
        }
    }
    // Cleared only after the loop, which tests it.
    m_leftButtonDown = false;
    pressed.clear();
    setItemsSelected(selection, true);
    sendClearedRedraw();
    m_scene->rubberBandRect = QRectF();
    m_scene->scene()->update();
    m_seamSwitchOffsets.clear();
}

// Takes ids found in both maps out of both, so such items keep their present state. Selecting 1,
// 2, 3 and deselecting 2, 4 becomes selecting 1, 3 and deselecting 4. The lists are sorted first
// because std::set_intersection requires it.
void HalcyteIvraModeTool::removeSelectionDuplicates(FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect)
{
    for (auto& [fixtureId, selectIds] : toSelect) {
        ivraSelectionSortUnique(selectIds);
        auto const found = toDeselect.find(fixtureId);
        if (found == toDeselect.end())
            continue;
        std::vector<int>& deselectIds = found->second;
        ivraSelectionSortUnique(deselectIds);
        std::vector<int> both;
        std::set_intersection(selectIds.begin(), selectIds.end(), deselectIds.begin(), deselectIds.end(),
                              std::back_inserter(both));
        for (int id : both) {
            ivraSelectionErase(selectIds, id);
            ivraSelectionErase(deselectIds, id);
        }
    }
}

// Deselects before it selects, so an id in both maps ends up selected. Callers that want such ids
// left alone have to run removeSelectionDuplicates first, as it is not called here.
void HalcyteIvraModeTool::setItemsSelection(FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect)
{
    FixtureToIvraMap& selection = selectionMap();
    for (auto& [fixtureId, ids] : toDeselect) {
        ivraSelectionSortUnique(ids);
        auto const found = selection.find(fixtureId);
        if (found == selection.end())
            continue;
        for (int id : ids)
            ivraSelectionErase(found->second, id);
    }
    setItemsSelected(toDeselect, false);
    for (auto const& [fixtureId, ids] : toSelect) {
        std::vector<int>& selected = selection[fixtureId];
        selected.insert(selected.end(), ids.begin(), ids.end());
    }
    setItemsSelected(toSelect, true);
}
