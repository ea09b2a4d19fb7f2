/*
 * Turns painter calls into a list of records instead of pixels. A QPainter opened on the device
 * gets the nested engine, whose draw overrides copy the current pen and brush and append to one
 * vector, read through shapes() and of(). Rectangles, ellipses, paths and pixmaps are stored after
 * mapping by the painter's transform. Nothing clears the vector, so several paintings on one
 * recorder add up.
 */
#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRectF>

#include <vector>

// A paint device that keeps the shapes drawn on it in order, each with the
// pen and brush it was drawn with, so that tests can tell which dot is lit,
// which outline a dot has and which curve lies on top.
class ShapeRecorder : public QPaintDevice
{
public:
    enum Kind { Ellipse, Rect, Path, Pixmap, Text };

    // The path is filled for Path alone and the cache key for Pixmap alone; for a path, rect is
    // its bounding box.
    struct Shape
    {
        Kind kind = Rect;
        QRectF rect;
        QPainterPath path;
        QPen pen;
        QBrush brush;
        qint64 cacheKey = 0;
    };

    QPaintEngine* paintEngine() const override { return &m_engine; }
    // A reference to the live list, which later drawing extends; of() returns copies instead.
    std::vector<Shape> const& shapes() const { return m_engine.shapes; }

    std::vector<Shape> of(Kind kind) const
    {
        std::vector<Shape> result;
        for (Shape const& shape : m_engine.shapes) {
            if (shape.kind == kind)
                result.push_back(shape);
        }
        return result;
    }

protected:
    // The values fit each other: 1000 pixels at 96 dpi are 1000 / 96 * 25.4, about 265 mm. A pixel
    // ratio of 1 keeps logical and device coordinates the same size.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 265;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating transforms or brushes, so shapes
        // arrive as they were drawn and the engine has to apply the transform itself.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        // QPainter refuses to start on an engine whose begin() returns false.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing to track here, because each record reads pen, brush and transform from the state
        // when it is made.
        void updateState(QPaintEngineState const&) override {}
        void drawEllipse(QRectF const& rect) override { add(Ellipse, transformed(rect)); }
        void drawRects(QRectF const* rects, int count) override
        {
            // One call may carry several rectangles; each becomes a record of its own.
            for (int i = 0; i < count; ++i)
                add(Rect, transformed(rects[i]));
        }
        void drawRects(QRect const* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                add(Rect, transformed(QRectF(rects[i])));
        }
        void drawPath(QPainterPath const& path) override
        {
            Shape shape = make(Path, QRectF());
            shape.path = state->transform().map(path);
            shape.rect = shape.path.boundingRect();
            shapes.push_back(shape);
        }
        void drawPolygon(QPointF const* points, int count, PolygonDrawMode) override
        {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << points[i];
            QPainterPath path;
            path.addPolygon(polygon);
            // Polygons are recorded as Path. The points are passed on unmapped, since drawPath
            // applies the transform and would otherwise do so twice.
            drawPath(path);
        }
        void drawPixmap(QRectF const& r, QPixmap const& pixmap, QRectF const&) override
        {
            Shape shape = make(Pixmap, transformed(r));
            shape.cacheKey = pixmap.cacheKey();
            shapes.push_back(shape);
        }
        void drawTextItem(QPointF const& p, QTextItem const&) override { add(Text, QRectF(p, QSizeF())); }
        Type type() const override { return QPaintEngine::User; }

        std::vector<Shape> shapes;

    private:
        // Under a rotation this is the box around the turned rectangle; under a scale of 2, (1, 1,
        // 4, 4) becomes (2, 2, 8, 8).
        QRectF transformed(QRectF const& rect) const { return state->transform().mapRect(rect); }
        Shape make(Kind kind, QRectF const& rect) const
        {
            Shape shape;
            shape.kind = kind;
            shape.rect = rect;
            shape.pen = state->pen();
            shape.brush = state->brush();
            return shape;
        }
        void add(Kind kind, QRectF const& rect) { shapes.push_back(make(kind, rect)); }
    };

    // Mutable because paintEngine() is const but has to hand out an engine that can be written to.
    mutable Engine m_engine;
};
