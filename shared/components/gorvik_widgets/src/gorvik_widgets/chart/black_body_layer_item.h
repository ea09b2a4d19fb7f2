#pragma once

#include "xy_picker_layer_item.h"

#include <QColor>
#include <QPointF>

#include <memory>
#include <vector>

namespace ColourApi {
class Source;
}

// The black-body (Planckian) locus of the chromaticity chart, from a
// minimum to a maximum temperature in kelvin, each step 10 % hotter than
// the last. Owned by the chart's scene; GUI thread only.
class BlackBodyLayerItem : public XYPickerLayerItem
{
public:
    struct Point
    {
        unsigned int kelvin;
        QPointF xy;
        QColor colour;
    };

    explicit BlackBodyLayerItem(QGraphicsItem* parent = nullptr);
    ~BlackBodyLayerItem() override;

    unsigned int minTemperature() const { return m_min; }
    unsigned int maxTemperature() const { return m_max; }
    // Raises the maximum to the minimum if below. Does not repaint.
    void setMinTemperature(unsigned int kelvin);
    // Lowers the minimum to the maximum if above. Does not repaint.
    void setMaxTemperature(unsigned int kelvin);

    // The temperatures the locus passes through, each T × 1.1 truncated (at
    // least 1 K more) until the maximum. Empty while the minimum is 0.
    std::vector<unsigned int> temperatures() const;
    // The locus points with their chromaticity and colour.
    std::vector<Point> locus() const;
    // The colour of the line between two points.
    static QColor lineColour(QColor const& a, QColor const& b);

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    unsigned int m_min = 0;
    unsigned int m_max = 25000;
    std::unique_ptr<ColourApi::Source> m_reference;
};
