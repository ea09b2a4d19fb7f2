#pragma once

#include <gorvik_widgets/chart/gamut_triangles_layer_model.h>

#include <QPolygonF>
#include <QString>

#include <vector>

// A fixed list of named gamut triangles (red, green and blue primary as xy)
// that all share one brush and one pen: the standard colour spaces behind
// the calibration chart. Entries are only ever appended; their names are
// not drawn. Owned by the chart view; GUI thread only.
class StaticGamutsLayerModel : public GamutTrianglesLayerModel
{
public:
    struct Gamut
    {
        QString name;
        QPolygonF points;
    };

    explicit StaticGamutsLayerModel(QObject* parent = nullptr);
    ~StaticGamutsLayerModel() override;

    unsigned int getTriangleCount() const override;
    // Empty: names are not drawn.
    QString getTriangleText(unsigned int index) const override;
    QBrush getTriangleBrush(unsigned int index) const override;
    QPen getTrianglePen(unsigned int index) const override;
    // index must be below getTriangleCount().
    QPolygonF getTriangle(unsigned int index) const override;

    void append(QString const& name, QPolygonF const& points);
    std::vector<Gamut> const& gamuts() const { return m_gamuts; }

    QBrush brush() const { return m_brush; }
    void setBrush(QBrush const& brush);
    QPen pen() const { return m_pen; }
    void setPen(QPen const& pen);

private:
    std::vector<Gamut> m_gamuts;
    QBrush m_brush;
    QPen m_pen;
};
