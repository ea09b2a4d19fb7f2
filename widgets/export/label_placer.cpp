/*
 * Finds free spots for label boxes by walking a fixed spiral and testing each stop against the
 * boxes placed before.
 */
#include "label_placer.h"

LabelPlacer::LabelPlacer()
{
    // Unit steps that walk outwards around the start cell: one ring of
    // eight, then the sixteen of the next.
    struct Run {
        QPointF step;
        int count;
    };
    // The runs add up to 24 steps, which with the start cell makes 25 cells. The first go down,
    // left, then up twice, since y grows downwards.
    Run const runs[] = {{{0, 1}, 1},  {{-1, 0}, 1}, {{0, -1}, 2}, {{1, 0}, 2}, {{0, 1}, 3},
                        {{-1, 0}, 3}, {{0, -1}, 4}, {{1, 0}, 4},  {{0, 1}, 4}};
    for (Run const& run : runs)
        for (int i = 0; i < run.count; ++i)
            m_steps.push_back(run.step);
}

QPointF LabelPlacer::place(QRectF const& box)
{
    QRectF candidate = box;
    for (std::size_t i = 0;; ++i) {
        if (!overlapsPlaced(candidate)) {
            m_placed.push_back(candidate);
            return candidate.topLeft();
        }
        if (i == m_steps.size())
            return box.topLeft();
        // The steps add up: a 40 x 10 box at (100, 50) tries (100, 60), then (60, 60).
        candidate.translate(candidate.width() * m_steps[i].x(), candidate.height() * m_steps[i].y());
    }
}

bool LabelPlacer::overlapsPlaced(QRectF const& box) const
{
    for (QRectF const& placed : m_placed)
        if (placed.intersects(box))
            return true;
    return false;
}
