#pragma once

#include <QGraphicsItem>

class QPainter;
class QString;

namespace XYPickerDetail {

// The numbers along one axis of the chromaticity chart, drawn upright in
// device pixels; more of them appear as the chart is zoomed in. Owned by
// the chart's scene; GUI thread only.
class Labels : public QGraphicsItem
{
public:
    enum Axis { XAxis = 0, YAxis = 1 };

    explicit Labels(Axis axis, QGraphicsItem* parent = nullptr);
    ~Labels() override;

    Axis axis() const { return m_axis; }
    double largestValue() const;
    // Whether label i (the value i × 0.01) shows at that relative level of
    // detail.
    static bool showsLabel(int i, double lod);
    // Draws the text at (x / k, y / k) of the painter.
    static void addText(QPainter& painter, QString const& text, double x, double y, double k);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    Axis m_axis;
};

class XAxisLabels : public Labels
{
public:
    explicit XAxisLabels(QGraphicsItem* parent = nullptr) : Labels(XAxis, parent) {}
};

class YAxisLabels : public Labels
{
public:
    explicit YAxisLabels(QGraphicsItem* parent = nullptr) : Labels(YAxis, parent) {}
};

} // namespace XYPickerDetail
