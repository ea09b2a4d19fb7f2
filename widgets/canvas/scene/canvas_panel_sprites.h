#pragma once

#include <QImage>
#include <QPoint>
#include <QRgba64>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <cstddef>
#include <unordered_map>

class QPainter;

// A plain panel's look as device pixels: its solid fill, the corner marks
// copied from a stamp and its 1-pixel outline laid over them, put together
// once for each layout of those parts and then copied as one image. At
// thousands of panels the calls that lay the parts one by one cost more than
// their pixels. A layout whose fill and outline cover every pixel of the
// outline's rectangle gives an opaque image, whose copy puts down the very
// pixels the parts drawn in turn would on a 32-bit raster device. Owned by
// the fixture items' drawing; GUI thread only.
class CanvasPanelSprites
{
public:
    CanvasPanelSprites() = default;

    struct Layout {
        // As QRgba64: a fill takes its colour at that precision.
        quint64 fill = 0;
        quint64 outline = 0;
        // The outline's rectangle; the rest lies relative to its top left.
        QSize size;
        QRect fillPixels;
        // The stamp's image by its cache key (0: no stamp), the part of it
        // copied and where that goes.
        qint64 stamp = 0;
        QRect stampSource;
        QPoint stampAt;

        bool operator==(Layout const& other) const;
    };

    // Whether the layout is small enough for an image and gives an opaque
    // one: the fill and the outline opaque, the fill within the outline's
    // rectangle and covering all of it but the outline, the stamp's part
    // within it.
    static bool suits(Layout const& layout);

    // Copies the layout's image, made when new, with its top left corner at
    // `at` in the painter's coordinates, which must be the device's pixels
    // (a whole offset aside). stampImage is the image whose cache key the
    // layout names, or null.
    void draw(QPainter* painter, QPoint const& at, Layout const& layout, QImage const* stampImage);

private:
    Q_DISABLE_COPY(CanvasPanelSprites)

    struct Hash {
        std::size_t operator()(Layout const& layout) const;
    };

    // Where a new image of the size goes in the sheet; empty when full.
    QRect place(QSize const& size);

    // The images side by side on one sheet, in shelves: one paint engine
    // lays them all, and a new layout allocates nothing. When the sheet is
    // full all are let go together; made again they look the same.
    QImage m_sheet;
    std::unordered_map<Layout, QRect, Hash> m_places;
    // The layout drawn last and its place, compared before the map is
    // hashed: the panels of a wall mostly share one layout in a row.
    Layout m_lastLayout;
    QRect m_lastPlace;
    QPoint m_shelf;
    int m_shelfHeight = 0;
};
