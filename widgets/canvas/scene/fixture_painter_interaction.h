#pragma once

#include "canvas_interaction.h"

#include <gorvik_core/smart_ptr.h>

#include <QPointF>

class ArrayTool;
class HalcyteFixturePainter;
class PlatformContext;
class QGraphicsSceneWheelEvent;
class QPainter;

// Placing fixtures with the fixture painter: the add states' mouse, wheel,
// Tab and Shift, the ghost and its link line, the painter's current layer
// and the array tools that the array states make and hand to the painter,
// which owns them. The painter's ghost items are the controller's
// (CanvasScenePrivate::attachFixturePainter()). GUI thread only.
class FixturePainterInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // AddOfflineFixture and AssociateFixture: the painter's ghost follows
    // the mouse; the release places.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    // The fixture painter's share of the scene: its ghost items, the add
    // states' mouse, wheel and Shift, the ghost link and the current layer.
    HalcyteFixturePainter* fixturePainter() const;
    void followLayerPropertyModel(PlatformContext const* configuration);
    void syncPainterLayer();
    void painterMouseMove(QGraphicsSceneMouseEvent& event);
    // The array tools: the array states make one and hand it to the fixture
    // painter, which owns it; the add states pass it their mouse.
    ArrayTool* arrayTool() const;
    void enteredArrayState(smart_ptr<ArrayTool>& tool);
    // Makes an array tool of the given class and enters its state.
    template <class Tool>
    void enterArrayState();
    void releaseArrayTool();
    bool handleAddFixtureMouseMove(QGraphicsSceneMouseEvent& event);
    bool painterPress(QGraphicsSceneMouseEvent& event);
    bool selectPainterPort(bool previous);
    bool painterRelease(QGraphicsSceneMouseEvent& event);
    bool painterWheel(QGraphicsSceneWheelEvent const& event);
    void painterShift(bool pressed);
    void setPainterVisible(bool visible);
    void drawGhostLink(QPainter& painter);
    // The move of the ghost by delta, snapped as a dragged fixture snaps.
    QPointF snapGhostDelta(QPointF const& delta, bool altHeld);
    void enteredGridArrayState();
    void enteredCircleArrayState();
    void enteredRadialArrayState();
    void exitedArrayState();
    // The add states: the painter's cursor, tips and online-state flags;
    // the array counts go back to one when they end.
    void enteredAddOfflineFixtureState();
    void exitedAddOfflineFixtureState();
    void enteredAddOnlineFixtureState();
    void exitedAddOnlineFixtureState();
    void resetArrayCounts();


private:
    QMetaObject::Connection m_layerModelConnection;
};
