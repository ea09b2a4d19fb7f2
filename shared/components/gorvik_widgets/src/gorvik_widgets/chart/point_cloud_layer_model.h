#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

// The data of a point-cloud layer, implemented by a calibration panel:
// coloured points at xy positions. Lives on the GUI thread.
class PointCloudLayerModel : public QObject
{
    Q_OBJECT

public:
    explicit PointCloudLayerModel(QObject* parent = nullptr);
    ~PointCloudLayerModel() override;

    virtual unsigned int getPointCount() const = 0;
    virtual QColor getPointColour(unsigned int index) const = 0;
    virtual QPointF getPointPos(unsigned int index) const = 0;

signals:
    void pointCountChanged();
    void pointDataChanged();
};
