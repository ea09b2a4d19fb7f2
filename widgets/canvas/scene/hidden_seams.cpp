#include "hidden_seams.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

// Where a fixture's grid starts within a pixel, in steps of this many a
// pixel: the answer for one start holds for any start within half a step of
// it, given the margin below, so that the fixtures of a wall at any zoom
// share a few answers.
constexpr int fractionSteps = 16;
// How far, in device pixels, a pixel's centre must lie inside a seam's edges
// to count as lit, and may lie outside them and still be lit: half a step
// for the start's rounding and 1/64 pixel more, far above the rounding of
// device coordinates and far below a whole pixel.
constexpr double margin = 0.5 / fractionSteps + 1.0 / 64;
// A fixture's seams are thinned only where their pixels fit this many, and
// where enough of them might be left out to be worth the counting.
constexpr long long maxCoverCells = 1 << 18;
constexpr int minHideable = 32;
// Answers kept before all are forgotten: a wall of like fixtures needs up to
// one for each start in a pixel, and each pointer move over the wall makes
// one or two more.
constexpr std::size_t maxAnswers = 2048;

enum PenKind : unsigned char {
    // Seams always drawn, and counted as covering nothing.
    AlwaysDrawn,
    // Seams that may be left out, counted as covering nothing (dashed, or
    // flat caps).
    Hideable,
    // Solid with square caps: left out where covered, and covering.
    Covering,
};

bool foreseeable(QPainter const& painter)
{
    QPaintEngine const* engine = painter.paintEngine();
    QPaintDevice const* device = painter.device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device)
        return false;
    if (painter.renderHints() & (QPainter::Antialiasing | QPainter::Qt4CompatiblePainting))
        return false;
    // Only under full opacity does a seam's pen replace a pixel whatever
    // was there, as often as it is laid.
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.hasClipping())
        return false;
    if (device->devicePixelRatioF() != 1.0)
        return false;
    if (device->devType() == QInternal::Image) {
        QImage::Format const format = static_cast<QImage const*>(device)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
            format != QImage::Format_ARGB32_Premultiplied)
            return false;
    }
    QTransform const transform = painter.combinedTransform();
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m11() == transform.m22();
}

PenKind penKind(QPen const& pen, double scale, double& width)
{
    width = 0;
    Qt::PenStyle const style = pen.style();
    if (style == Qt::NoPen || pen.isCosmetic() || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return AlwaysDrawn;
    Qt::PenCapStyle const cap = pen.capStyle();
    if (cap != Qt::SquareCap && cap != Qt::FlatCap)
        return AlwaysDrawn;
    // A pen of a pixel or less is drawn by other rules.
    double const device = pen.widthF() * scale;
    if (!(device > 1.5))
        return AlwaysDrawn;
    width = device;
    return style == Qt::SolidLine && cap == Qt::SquareCap ? Covering : Hideable;
}

// The first and last pixel whose centre lies beyond `from` and before `to`.
int firstPixel(double from)
{
    return int(std::floor(from - 0.5)) + 1;
}

int lastPixel(double to)
{
    return int(std::ceil(to - 0.5)) - 1;
}

struct PixelSpan {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;

    bool isEmpty() const { return left > right || top > bottom; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

PixelSpan pixelsWithin(double left, double right, double top, double bottom, double grow)
{
    return {firstPixel(left - grow), lastPixel(right + grow), firstPixel(top - grow), lastPixel(bottom + grow)};
}

} // namespace

HiddenSeams& HiddenSeams::shared()
{
    static HiddenSeams instance;
    return instance;
}

bool HiddenSeams::Key::operator==(Key const& other) const
{
    return moduleWidth == other.moduleWidth && moduleHeight == other.moduleHeight &&
           std::equal(std::begin(penWidths), std::end(penWidths), std::begin(other.penWidths)) &&
           std::equal(std::begin(kinds), std::end(kinds), std::begin(other.kinds)) && originX == other.originX &&
           originY == other.originY && seams == other.seams;
}

std::size_t HiddenSeams::KeyHash::operator()(Key const& key) const
{
    std::size_t hash = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<char const*>(key.seams.data()), key.seams.size() * sizeof(quint32)));
    auto const mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(std::hash<double>()(key.moduleWidth));
    mix(std::hash<double>()(key.moduleHeight));
    for (int pen = 0; pen < penCount; ++pen)
        mix(std::hash<double>()(key.penWidths[pen]) + key.kinds[pen]);
    mix(std::size_t(key.originX) << 16 | std::size_t(key.originY));
    return hash;
}

std::vector<quint32> const& HiddenSeams::drawn(QPainter const& painter, QPointF origin, QSizeF module,
                                               QPen const (&pens)[penCount], std::vector<quint32> const& seams)
{
    if (seams.empty() || !foreseeable(painter))
        return seams;
    QTransform const transform = painter.combinedTransform();
    double const scale = transform.m11();
    Key& key = m_probe;
    bool hideable = false;
    for (int pen = 0; pen < penCount; ++pen) {
        key.kinds[pen] = penKind(pens[pen], scale, key.penWidths[pen]);
        hideable = hideable || key.kinds[pen] != AlwaysDrawn;
    }
    key.moduleWidth = module.width() * scale;
    key.moduleHeight = module.height() * scale;
    if (!hideable || !(key.moduleWidth >= 0.125 && key.moduleHeight >= 0.125) ||
        !(key.moduleWidth <= 1e6 && key.moduleHeight <= 1e6))
        return seams;
    double const x = origin.x() * scale + transform.dx();
    double const y = origin.y() * scale + transform.dy();
    if (!(std::abs(x) < 1e7 && std::abs(y) < 1e7))
        return seams;
    key.originX = int(std::lround((x - std::floor(x)) * fractionSteps)) % fractionSteps;
    key.originY = int(std::lround((y - std::floor(y)) * fractionSteps)) % fractionSteps;
    int hideableSeams = 0;
    for (quint32 const seam : seams)
        hideableSeams += key.kinds[pen(seam)] != AlwaysDrawn;
    if (hideableSeams < minHideable)
        return seams;
    key.seams = seams;
    auto const found = m_answers.find(key);
    if (found != m_answers.end())
        return found->second;
    if (m_answers.size() >= maxAnswers)
        m_answers.clear();
    std::vector<quint32> kept;
    thin(key, kept);
    return m_answers.emplace(key, std::move(kept)).first->second;
}

void HiddenSeams::thin(Key const& key, std::vector<quint32>& kept)
{
    // Pixels relative to the one holding the grid's origin.
    double const originX = double(key.originX) / fractionSteps;
    double const originY = double(key.originY) / fractionSteps;
    std::size_t const count = key.seams.size();
    std::vector<PixelSpan> possibly(count);
    std::vector<PixelSpan> certainly(count);
    int left = INT_MAX;
    int right = INT_MIN;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (std::size_t i = 0; i < count; ++i) {
        quint32 const seam = key.seams[i];
        int const pen = HiddenSeams::pen(seam);
        if (key.kinds[pen] == AlwaysDrawn)
            continue;
        // The pen's square caps reach half its width past each end.
        double const half = key.penWidths[pen] / 2;
        double const x = originX + column(seam) * key.moduleWidth;
        double const y = originY + row(seam) * key.moduleHeight;
        double const x1 = vertical(seam) ? x : x + key.moduleWidth;
        double const y1 = vertical(seam) ? y + key.moduleHeight : y;
        possibly[i] = pixelsWithin(x - half, x1 + half, y - half, y1 + half, margin);
        if (key.kinds[pen] == Covering)
            certainly[i] = pixelsWithin(x - half, x1 + half, y - half, y1 + half, -margin);
        left = std::min(left, possibly[i].left);
        right = std::max(right, possibly[i].right);
        top = std::min(top, possibly[i].top);
        bottom = std::max(bottom, possibly[i].bottom);
    }
    kept = key.seams;
    if (left > right || top > bottom)
        return;
    long long const width = (long long)right - left + 1;
    long long const height = (long long)bottom - top + 1;
    if (width * height > maxCoverCells)
        return;
    // How many seams still drawn, of this run or a later one, certainly
    // light each pixel.
    m_cover.assign(std::size_t(width * height), 0);
    auto const cell = [&](int x, int y) -> quint16& { return m_cover[std::size_t((y - top) * width + (x - left))]; };
    auto const add = [&](PixelSpan const& span, int step) {
        for (int y = span.top; y <= span.bottom; ++y)
            for (int x = span.left; x <= span.right; ++x)
                cell(x, y) = quint16(cell(x, y) + step);
    };
    std::vector<bool> hidden(count, false);
    // From the last run of one pen back to the first: a seam is left out
    // when each pixel it may light is certainly lit by another seam of its
    // run or of a later run still drawn. A seam left out later was itself
    // covered by seams still drawn, so what it covered stays covered.
    std::size_t end = count;
    while (end > 0) {
        std::size_t begin = end - 1;
        int const pen = HiddenSeams::pen(key.seams[begin]);
        while (begin > 0 && HiddenSeams::pen(key.seams[begin - 1]) == pen)
            --begin;
        for (std::size_t i = begin; i < end; ++i)
            if (!certainly[i].isEmpty())
                add(certainly[i], 1);
        if (key.kinds[pen] != AlwaysDrawn) {
            for (std::size_t i = begin; i < end; ++i) {
                PixelSpan const& span = possibly[i];
                bool covered = true;
                for (int y = span.top; covered && y <= span.bottom; ++y)
                    for (int x = span.left; covered && x <= span.right; ++x)
                        covered = cell(x, y) > (certainly[i].contains(x, y) ? 1 : 0);
                if (covered) {
                    hidden[i] = true;
                    if (!certainly[i].isEmpty())
                        add(certainly[i], -1);
                }
            }
        }
        end = begin;
    }
    kept.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (!hidden[i])
            kept.push_back(key.seams[i]);
}
