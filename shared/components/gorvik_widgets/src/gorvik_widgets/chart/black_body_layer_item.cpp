/*
 * Computes the curve anew at each paint: temperatures() steps from the minimum to the maximum,
 * locus() turns each step into a chart point and a colour, and paint() joins neighbours with
 * lines. The two setters keep the minimum at or below the maximum, which the stepping relies on.
 */
#include "black_body_layer_item.h"

#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/rgb.h>
#include <halcyte_objects/colour/source.h>
#include <halcyte_objects/colour/xyz.h>

#include <QPainter>

#include <algorithm>

BlackBodyLayerItem::BlackBodyLayerItem(QGraphicsItem* parent)
    : XYPickerLayerItem(parent)
    , m_reference(std::make_unique<ColourApi::Source>(6500))
{
}

BlackBodyLayerItem::~BlackBodyLayerItem() = default;

void BlackBodyLayerItem::setMinTemperature(unsigned int kelvin)
{
    m_min = kelvin;
    m_max = std::max(m_max, kelvin);
}

void BlackBodyLayerItem::setMaxTemperature(unsigned int kelvin)
{
    m_max = kelvin;
    m_min = std::min(m_min, kelvin);
}

std::vector<unsigned int> BlackBodyLayerItem::temperatures() const
{
    std::vector<unsigned int> steps;
    // A black body of 0 K has no chromaticity, and 10 % of nothing never
    // reaches the maximum.
    if (m_min == 0)
        return steps;
    unsigned int t = m_min;
    for (;;) {
        steps.push_back(t);
        if (t >= m_max)
            break;
        // From 1000 to 1200 the steps are 1000, 1100 and 1200, as 1210 is cut to the maximum; at
        // 5, 5.5 truncates to 5 and t + 1 gives 6, so the loop moves on.
        unsigned int const hotter = std::max(unsigned(double(t) * 1.1), t + 1);
        t = std::min(hotter, m_max);
    }
    return steps;
}

std::vector<BlackBodyLayerItem::Point> BlackBodyLayerItem::locus() const
{
    std::vector<Point> points;
    ColourApi::Source source;
    for (unsigned int const kelvin : temperatures()) {
        source.setColourTemperature(kelvin);
        ColourApi::Lxy const lxy = source.getTristimulusValues().toLxy();
        ColourApi::RGB const rgb = source.getRGB(*m_reference);
        points.push_back({kelvin, QPointF(lxy.x, lxy.y), QColor(int(rgb.r), int(rgb.g), int(rgb.b))});
    }
    return points;
}

QColor BlackBodyLayerItem::lineColour(QColor const& a, QColor const& b)
{
    // The mean of both components is squeezed into 85 to 170: 200 and 220 give 930 / 6 = 155.
    return QColor((a.red() + b.red() + 510) / 6, (a.green() + b.green() + 510) / 6, (a.blue() + b.blue() + 510) / 6);
}

void BlackBodyLayerItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    std::vector<Point> const points = locus();
    painter->save();
    for (std::size_t k = 1; k < points.size(); ++k) {
        // Width 0 is a cosmetic pen, one pixel wide at any zoom.
        painter->setPen(QPen(lineColour(points[k - 1].colour, points[k].colour), 0));
        painter->drawLine(points[k - 1].xy, points[k].xy);
    }
    painter->restore();
}
