#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include <vector>

// A paint device that keeps the text drawn on it, item by item, with the
// baseline point of each item, and the pixmaps drawn with their target
// rectangles, so that tests can read what a user would see; each text item
// keeps the pen, opacity and font it was drawn with.
class TextRecorder : public QPaintDevice
{
public:
    struct Item
    {
        QPointF baseline;
        QString text;
        QColor pen;
        qreal opacity = 1.0;
        QFont font;
    };

    struct DrawnPixmap
    {
        QRectF target;
        QImage image;
        // Tells a cached pixmap drawn again from one made anew.
        qint64 cacheKey = 0;
    };

    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<Item> const& items() const { return m_engine.items; }
    std::vector<DrawnPixmap> const& pixmaps() const { return m_engine.pixmaps; }

    // The items joined line by line (items on one baseline make one line).
    std::vector<Item> lines() const
    {
        std::vector<Item> result;
        for (Item const& item : m_engine.items) {
            if (!result.empty() && qFuzzyCompare(result.back().baseline.y(), item.baseline.y()))
                result.back().text += item.text;
            else
                result.push_back(item);
        }
        return result;
    }

protected:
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
        // Opacity is taken as it is, so that faded text still arrives as text.
        Engine()
            : QPaintEngine(QPaintEngine::ConstantOpacity)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(QPaintEngineState const&) override {}
        void drawPixmap(QRectF const& r, QPixmap const& pixmap, QRectF const& source) override
        {
            pixmaps.push_back({r, pixmap.copy(source.toRect()).toImage(), pixmap.cacheKey()});
        }
        void drawPolygon(QPointF const*, int, PolygonDrawMode) override {}
        void drawTextItem(QPointF const& p, QTextItem const& item) override
        {
            items.push_back({p, item.text(), state->pen().color(), state->opacity(), item.font()});
        }
        Type type() const override { return QPaintEngine::User; }

        std::vector<Item> items;
        std::vector<DrawnPixmap> pixmaps;
    };

    mutable Engine m_engine;
};
