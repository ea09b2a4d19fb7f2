#pragma once

#include "shape_recorder.h"
#include "status_tile_fixture.h"

#include <gorvik_gui/dpi.h>

#include <QPainter>
#include <QRectF>
#include <QSignalSpy>

#include <vector>

// The tile tests' helpers, with the shapes a tile draws and where its body
// lies.
class ColourTileTest : public StatusTileTest
{
public:
    // The body rectangle the tile's render hands to renderBody.
    static QRectF bodyOf(PipelineTile const& tile)
    {
        double const m = Gorvik::dpiScaled(3);
        double const header = tile.headerRect().height();
        double const bottom = tile.controlAction() ? Gorvik::dpiScaled(12) : m;
        QSizeF const size = tile.size();
        return QRectF(m, header + m, size.width() - 2 * m, size.height() - header - m - bottom);
    }

    static std::vector<ShapeRecorder::Shape> shapes(PipelineTile const& tile, ShapeRecorder::Kind kind)
    {
        ShapeRecorder recorder;
        QPainter painter(&recorder);
        tile.render(painter);
        painter.end();
        return recorder.of(kind);
    }

    // Only the body, for the shapes it alone draws.
    static std::vector<ShapeRecorder::Shape> bodyShapes(PipelineTile const& tile, ShapeRecorder::Kind kind)
    {
        ShapeRecorder recorder;
        QPainter painter(&recorder);
        tile.renderBody(painter, bodyOf(tile));
        painter.end();
        return recorder.of(kind);
    }
};
