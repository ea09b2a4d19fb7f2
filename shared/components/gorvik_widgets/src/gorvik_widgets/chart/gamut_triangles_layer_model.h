#pragma once

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QPolygonF>

// The data of a gamut-triangle layer, implemented by a calibration panel:
// triangles of xy points with their pens and brushes. Lives on the GUI
// thread.
class GamutTrianglesLayerModel : public QObject
{
    Q_OBJECT

public:
    explicit GamutTrianglesLayerModel(QObject* parent = nullptr);
    ~GamutTrianglesLayerModel() override;

    virtual unsigned int getTriangleCount() const = 0;
    virtual QString getTriangleText(unsigned int index) const = 0;
    virtual QBrush getTriangleBrush(unsigned int index) const = 0;
    virtual QPen getTrianglePen(unsigned int index) const = 0;
    virtual QPolygonF getTriangle(unsigned int index) const = 0;

signals:
    void triangleCountChanged();
    void triangleDataChanged();
};
