#pragma once

#include <QPointF>
#include <QtGlobal>

// One data link between two canvas fixtures: the source fixture sends its
// data on `port` (255 for its ordinary output, 0 and up for the ports of a
// root node) to the target fixture. The drawing fields are left empty by the
// fixture topology; the canvas fills them in its own copies.
struct FixtureLink {
    static constexpr quint32 noFixture = 0xFFFFFFFF;
    static constexpr quint8 ordinaryPort = 255;

    quint32 sourceId = noFixture;
    quint8 port = ordinaryPort;
    quint32 targetId = noFixture;

    // Drawing data: where the link's line starts and ends, and its kind.
    QPointF sourcePoint;
    QPointF targetPoint;
    int linkType = 0;
};
