#include "canvas_lines.h"

#include "cosmetic_line_bands.h"
#include "whole_pixel_span.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

QColor const canvasLinesRed(225, 29, 37);

QPen canvasLinesPen(QColor const& colour, double width, Qt::PenStyle style)
{
    QPen pen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// The five pens of the lines, made once.
std::array<QPen, 5> const& canvasLinesPens()
{
    static std::array<QPen, 5> const pens = [] {
        QColor halfRed = canvasLinesRed;
        halfRed.setAlpha(128);
        return std::array<QPen, 5>{
            canvasLinesPen(halfRed, 3.0, Qt::DotLine),
            canvasLinesPen(halfRed, 3.0, Qt::SolidLine),
            canvasLinesPen(QColor(0, 0, 0, 128), 1.0, Qt::SolidLine),
            canvasLinesPen(canvasLinesRed, 3.0, Qt::SolidLine),
            canvasLinesPen(canvasLinesRed, 0, Qt::DashLine),
        };
    }();
    return pens;
}

// Narrows [enter, leave] by one axis; false when the segment misses it.
bool canvasLinesClipAxis(double start, double delta, double low, double size, double& enter, double& leave)
{
    if (delta == 0)
        return !(start < low || start > low + size);
    double const first = (low - start) / delta;
    double const second = (low + size - start) / delta;
    double const entering = delta > 0 ? first : second;
    double const leaving = delta > 0 ? second : first;
    if (entering > enter)
        enter = entering;
    if (leaving < leave)
        leave = leaving;
    return true;
}

// Sets the pen of the line's kind and draws it.
void canvasLinesDrawLine(QPainter* painter, CanvasLines::Line const& record, QLineF const& segment,
                         std::array<QPen, 5> const& pens, std::optional<CosmeticLineBands>& bands)
{
    switch (record.type) {
    case FixtureLinkType::Pending:
        painter->setPen(pens[0]);
        break;
    case FixtureLinkType::Placed:
        painter->setPen(pens[1]);
        break;
    case FixtureLinkType::Selected:
        painter->setPen(pens[3]);
        break;
    default:
        painter->setPen(record.error ? pens[4] : pens[2]);
        break;
    }
    if (segment.length() == 0)
        return;
    // Set up once per repaint, by the first line stroked: most links are
    // laid as fills.
    if (!bands)
        bands.emplace(painter);
    bands->drawLine(segment);
}

// The arrowhead's corners turned by each whole angle of a line, worked out
// once per angle in a repaint rather than once per line. Placing a head maps
// its corners through the turn and then the translation to the line's
// middle, added last: adding the middle to the turned corners gives the same
// points to the bit, wherever the placement moves them at all (away from
// the origin, where it would map them as they are) and the sum cannot take
// a zero's sign.
class CanvasLinesArrowHeads
{
public:
    explicit CanvasLinesArrowHeads(QPolygonF const& arrow)
        : m_arrow(arrow)
    {
    }

    void place(QPointF const& at, int angle, QPointF (&head)[3])
    {
        if (angle < 0 || angle > 360 || !moves(at)) {
            QTransform const placed = QTransform::fromTranslate(at.x(), at.y()).rotate(angle);
            for (int i = 0; i < 3; ++i)
                head[i] = placed.map(m_arrow[i]);
            return;
        }
        Turned& turned = m_turned[static_cast<std::size_t>(angle)];
        if (!turned.known) {
            QTransform const turn = QTransform().rotate(angle);
            for (int i = 0; i < 3; ++i)
                turned.corners[i] = turn.map(m_arrow[i]);
            turned.known = true;
        }
        for (int i = 0; i < 3; ++i)
            head[i] = QPointF(turned.corners[i].x() + at.x(), turned.corners[i].y() + at.y());
    }

private:
    struct Turned {
        bool known = false;
        QPointF corners[3];
    };

    static bool moves(QPointF const& at) { return !qFuzzyIsNull(at.x()) && !qFuzzyIsNull(at.y()); }

    QPolygonF const& m_arrow;
    std::array<Turned, 361> m_turned{};
};

} // namespace

bool lineIntersectsRect(QLineF const& line, QRectF const& rect)
{
    double enter = std::numeric_limits<double>::min();
    double leave = std::numeric_limits<double>::max();
    if (!canvasLinesClipAxis(line.x1(), line.x2() - line.x1(), rect.x(), rect.width(), enter, leave))
        return false;
    if (!canvasLinesClipAxis(line.y1(), line.y2() - line.y1(), rect.y(), rect.height(), enter, leave))
        return false;
    return !(enter < 0 || enter > leave || enter > 1);
}

void CanvasLines::Line::updateArrow()
{
    QLineF const segment(start, end);
    QLineF const centres(sourceCentre, targetCentre);
    int angle = 0;
    if (segment.length() != 0) {
        arrowPos = segment.center();
        angle = static_cast<int>(segment.angle());
    } else if (centres.length() != 0) {
        arrowPos = start;
        angle = static_cast<int>(centres.angle());
    } else {
        double const inf = std::numeric_limits<double>::infinity();
        arrowPos = QPointF(inf, inf);
    }
    arrowAngle = 360 - angle;
}

QRectF CanvasLines::addLine(unsigned int source, quint8 port, unsigned int target, QPointF const& start,
                            QPointF const& end, QPointF const& sourceCentre, QPointF const& targetCentre)
{
    Line record;
    record.source = source;
    record.port = port;
    record.target = target;
    record.start = start;
    record.end = end;
    record.sourceCentre = sourceCentre;
    record.targetCentre = targetCentre;
    record.updateArrow();
    removeLine(source, port);
    removeLineTo(target);
    auto const it = m_lines.insert(m_lines.end(), record);
    m_bySource[source][port] = it;
    m_byTarget[target] = it;
    return record.extent();
}

void CanvasLines::erase(std::list<Line>::iterator it)
{
    auto const bySource = m_bySource.find(it->source);
    if (bySource != m_bySource.end()) {
        bySource->second.erase(it->port);
        if (bySource->second.empty())
            m_bySource.erase(bySource);
    }
    auto const byTarget = m_byTarget.find(it->target);
    if (byTarget != m_byTarget.end() && byTarget->second == it)
        m_byTarget.erase(byTarget);
    m_lines.erase(it);
}

void CanvasLines::removeLine(unsigned int source, quint8 port)
{
    auto const bySource = m_bySource.find(source);
    if (bySource == m_bySource.end())
        return;
    auto const it = bySource->second.find(port);
    if (it != bySource->second.end())
        erase(it->second);
}

void CanvasLines::removeLineTo(unsigned int target)
{
    auto const it = m_byTarget.find(target);
    if (it != m_byTarget.end())
        erase(it->second);
}

void CanvasLines::setLineType(unsigned int source, quint8 port, FixtureLinkType type)
{
    if (Line* const found = line(source, port))
        found->type = type;
}

CanvasLines::Line* CanvasLines::line(unsigned int source, quint8 port)
{
    auto const bySource = m_bySource.find(source);
    if (bySource == m_bySource.end())
        return nullptr;
    auto const it = bySource->second.find(port);
    return it == bySource->second.end() ? nullptr : &*it->second;
}

CanvasLines::Line* CanvasLines::lineTo(unsigned int target)
{
    auto const it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : &*it->second;
}

std::vector<CanvasLines::Line*> CanvasLines::linesFrom(unsigned int source)
{
    std::vector<Line*> found;
    forEachLineFrom(source, [&found](Line& line) { found.push_back(&line); });
    return found;
}

void CanvasLines::clear()
{
    m_bySource.clear();
    m_byTarget.clear();
    m_lines.clear();
}

void CanvasLines::drawLines(QPainter* painter, QRectF const& exposed) const
{
    QBrush const redBrush(Qt::red);
    QBrush const greyBrush(QColor(92, 92, 92));
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    QPolygonF const arrow({QPointF(-4 / lod, 5 / lod), QPointF(8 / lod, 0), QPointF(-4 / lod, -5 / lod)});
    double const margin = 6 / lod;
    QRectF const grown = exposed.adjusted(-margin, -margin, margin, margin);
    std::array<QPen, 5> const& pens = canvasLinesPens();
    QTransform const toWorld = painter->deviceTransform().inverted();
    std::optional<CosmeticLineBands> bands;
    CanvasLinesArrowHeads heads(arrow);
    for (Line const& record : m_lines) {
        QLineF const segment(record.start, record.end);
        if (!record.visible || !lineIntersectsRect(segment, grown))
            continue;
        // A plain link along a pixel row or column is laid as a fill, which
        // needs no pen: the pen then stays off between arrowheads. Under
        // scale and translation a link level or upright in the scene is so
        // on the device too.
        bool const straight = segment.x1() == segment.x2() || segment.y1() == segment.y2();
        std::optional<QRect> const device =
            record.type == FixtureLinkType::Normal && !record.error && straight && segment.length() != 0
                ? pixelSpan(painter, segment.p1(), segment.p2())
                : std::nullopt;
        if (device && (device->width() == 1 || device->height() == 1)) {
            fillWholePixels(painter, *device, pens[2].color(), toWorld);
        } else {
            canvasLinesDrawLine(painter, record, segment, pens, bands);
        }
        if (std::isfinite(record.arrowPos.x())) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(record.error && record.type == FixtureLinkType::Normal ? redBrush : greyBrush);
            // Placed in place: no polygon is made for each line.
            QPointF head[3];
            heads.place(record.arrowPos, record.arrowAngle, head);
            painter->drawPolygon(head, 3, Qt::OddEvenFill);
        }
    }
}
