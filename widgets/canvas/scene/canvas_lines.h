#pragma once

#include "fixture_link_type.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

class QPainter;

// Whether the segment meets the rectangle (edges included): a parametric
// clipping test of the segment against the rectangle's two slabs.
bool lineIntersectsRect(QLineF const& line, QRectF const& rect);

// Whether an area to repaint holds anything: a horizontal or vertical line's
// extent is empty by QRectF's rule but still painted.
inline bool canvasAreaToRepaint(QRectF const& rect)
{
    return !(rect.width() == 0 && rect.height() == 0);
}

// The drawn data links between fixtures: one line per (source fixture,
// output port), at most one line into each target. Lines are drawn in the
// order they were added. Used by the scene for the project's links and by
// the link tools for the lines they show. GUI thread only.
class CanvasLines
{
public:
    struct Line {
        unsigned int source = 0xFFFFFFFF;
        quint8 port = 255;
        unsigned int target = 0xFFFFFFFF;
        QPointF start;
        QPointF end;
        // (+inf, +inf) when the line has no arrowhead.
        QPointF arrowPos;
        // Whole degrees, clockwise in scene coordinates.
        int arrowAngle = 0;
        bool visible = true;
        bool error = false;
        FixtureLinkType type = FixtureLinkType::Normal;
        QPointF sourceCentre;
        QPointF targetCentre;

        QRectF extent() const { return QRectF(start, end).normalized(); }
        // Places the arrowhead from the line's points and centres.
        void updateArrow();
    };

    // Replaces the line of (source, port) and any line into target; returns
    // the normalised rectangle from start to end.
    QRectF addLine(unsigned int source, quint8 port, unsigned int target, QPointF const& start, QPointF const& end,
                   QPointF const& sourceCentre, QPointF const& targetCentre);
    void removeLine(unsigned int source, quint8 port);
    void removeLineTo(unsigned int target);
    void setLineType(unsigned int source, quint8 port, FixtureLinkType type);
    void drawLines(QPainter* painter, QRectF const& exposed) const;

    // Null when there is none.
    Line* line(unsigned int source, quint8 port);
    Line* lineTo(unsigned int target);
    // The lines leaving the fixture, by port.
    std::vector<Line*> linesFrom(unsigned int source);
    // Calls visit(Line&) for each of them, by port, without gathering them:
    // a drag step visits the lines of every dragged fixture.
    template <typename Visit>
    void forEachLineFrom(unsigned int source, Visit&& visit)
    {
        auto const found = m_bySource.find(source);
        if (found == m_bySource.end())
            return;
        for (auto const& [port, it] : found->second)
            visit(*it);
    }
    std::list<Line>& lines() { return m_lines; }
    std::list<Line> const& lines() const { return m_lines; }
    std::size_t count() const { return m_lines.size(); }
    void clear();

private:
    using Ports = std::map<quint8, std::list<Line>::iterator>;
    void erase(std::list<Line>::iterator it);

    std::list<Line> m_lines;
    // Hashed by fixture: a drag step looks up the lines of every dragged
    // fixture, which a tree of thousands of lines makes a walk of pointers.
    std::unordered_map<unsigned int, Ports> m_bySource;
    std::unordered_map<unsigned int, std::list<Line>::iterator> m_byTarget;
};
