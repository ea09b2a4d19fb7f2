/*
 * Pins a scene smaller than the viewport to the top left, where Qt would otherwise centre it, and
 * adds a scaled margin.
 */
#include "network_topology_view.h"

#include <gorvik_gui/dpi.h>

NetworkTopologyView::NetworkTopologyView(QWidget* parent)
    : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    int const margin = int(Gorvik::dpiScaled(4));
    setViewportMargins(margin, margin, margin, margin);
}

NetworkTopologyView::~NetworkTopologyView() = default;
