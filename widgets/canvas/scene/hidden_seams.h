#pragma once

#include <QPointF>
#include <QSizeF>

#include <cstddef>
#include <unordered_map>
#include <vector>

class QPainter;
class QPen;

// Which of one fixture's adjustment seams can be left undrawn because other
// seams lay every pixel they would: at a low zoom a fixture's seams are a
// pixel or so apart and 4 pixels wide, so each pixel is painted a dozen
// times. A seam may be left out where each pixel it could light is certain
// to be lit by a seam drawn after it, or by one of the same pen drawn in the
// same unbroken run (one opaque colour, so the run lays the same pixels in
// any order). Which pixels a seam lights is foreseen only on the raster
// engine, aliased, opaque, unclipped, at one device pixel per pixel, under
// scale and translation alone, and only for opaque solid or dashed pens
// wider than a pixel with square or flat caps; a pixel is counted lit only
// where its centre lies inside the seam by a margin (under a tenth of a
// pixel), and as possibly lit up to the same margin outside it. Elsewhere
// every seam is drawn.
//
// The answer for a fixture depends only on its seams and pens, the device
// size of its modules and the fraction of a pixel where its grid starts, so
// a wall of like fixtures shares one answer; answers are kept by all of
// these, never stale, and forgotten together when there are many. One
// shared instance, used by the thread that paints the canvas.
class HiddenSeams
{
public:
    static constexpr int penCount = 4;
    static constexpr int maxCoordinate = 0xFFF;

    // A seam in the fixture's module grid: the column and row where it
    // starts (0 to maxCoordinate), whether it runs down or across, and the
    // index of its pen (below penCount).
    static quint32 pack(int column, int row, bool vertical, int pen)
    {
        return quint32(column) | quint32(row) << 12 | quint32(vertical) << 24 | quint32(pen) << 25;
    }
    static int column(quint32 seam) { return int(seam & 0xFFF); }
    static int row(quint32 seam) { return int(seam >> 12 & 0xFFF); }
    static bool vertical(quint32 seam) { return seam >> 24 & 1; }
    static int pen(quint32 seam) { return int(seam >> 25); }

    static HiddenSeams& shared();

    // The seams to draw, in their order: those of `seams` not wholly painted
    // over, or all of `seams` where the painter's pixels are not foreseen.
    // `origin` is where the grid starts and `module` one module's size, in
    // the painter's coordinates; a seam runs from its grid point one module
    // across or down. The reference holds until the next call.
    std::vector<quint32> const& drawn(QPainter const& painter, QPointF origin, QSizeF module,
                                      QPen const (&pens)[penCount], std::vector<quint32> const& seams);

    HiddenSeams() = default;

private:
    Q_DISABLE_COPY(HiddenSeams)

    // What the seams left to draw depend on.
    struct Key {
        double moduleWidth = 0;
        double moduleHeight = 0;
        // Device pixels, and how each pen's seams are counted; width 0 for
        // a pen whose seams are always drawn.
        double penWidths[penCount] = {};
        unsigned char kinds[penCount] = {};
        // Of a pixel, in 1/256ths.
        int originX = 0;
        int originY = 0;
        std::vector<quint32> seams;

        bool operator==(Key const& other) const;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const;
    };

    void thin(Key const& key, std::vector<quint32>& kept);

    std::unordered_map<Key, std::vector<quint32>, KeyHash> m_answers;
    Key m_probe;
    std::vector<quint16> m_cover;
};
