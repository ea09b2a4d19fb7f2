/*
 * Gives both mouse handlers empty bodies, so a tool overrides just what it needs.
 */
#include "canvas_interaction.h"

CanvasInteraction::CanvasInteraction(CanvasScenePrivate& d)
    : m_d(d)
{
}

CanvasInteraction::~CanvasInteraction() = default;

void CanvasInteraction::mouseMove(QGraphicsSceneMouseEvent&)
{
}

void CanvasInteraction::mouseRelease(QGraphicsSceneMouseEvent&)
{
}
