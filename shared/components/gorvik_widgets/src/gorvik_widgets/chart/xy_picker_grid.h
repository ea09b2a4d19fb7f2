#pragma once

#include <QGraphicsItem>

#include <utility>
#include <vector>

namespace XYPickerDetail {

// The chromaticity chart's grid: minor and major lines whose spacing
// follows the zoom, so that the line count stays bounded. Owned by the
// chart's scene; GUI thread only.
class Grid : public QGraphicsItem
{
public:
    // (level-of-detail threshold, step) pairs, sorted by threshold.
    using StepTable = std::vector<std::pair<double, double>>;

    explicit Grid(QGraphicsItem* parent = nullptr);
    ~Grid() override;

    static StepTable const& minorSteps();
    static StepTable const& majorSteps();
    // The step of the last pair whose threshold is at most lod (the first
    // pair if none is).
    static double stepFor(StepTable const& table, double lod);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;
};

} // namespace XYPickerDetail
