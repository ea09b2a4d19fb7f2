#pragma once

#include "canvas_interaction.h"

#include <QRectF>

class HalcyteEditTopologyTool;

// The edit-topology state of the canvas: the user-interface core's tool
// joins the scene while the state lasts and takes the state's mouse; the
// link lines go back to normal when it ends. GUI thread only.
class EditTopologyInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // The tool's share of the mouse.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    // The edit-topology tool while the edit-topology state is active; null otherwise.
    HalcyteEditTopologyTool* editTopologyTool() const;
    // Repaints the rectangle in all layers; a null rectangle repaints the whole scene.
    void invalidateTopologyTool(QRectF const& rect);
    void enteredEditTopologyState();
    void exitedEditTopologyState();


private:
    QMetaObject::Connection m_connection;
};
