#pragma once

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QPointF>

// The data of a colour-target layer, implemented by a calibration panel:
// targets at xy positions that the user may drag where the model allows.
// Lives on the GUI thread.
class ColourTargetsLayerModel : public QObject
{
    Q_OBJECT

public:
    explicit ColourTargetsLayerModel(QObject* parent = nullptr);
    ~ColourTargetsLayerModel() override;

    virtual unsigned int getTargetCount() const = 0;
    virtual QPointF getTargetPos(unsigned int index) const = 0;
    // True accepts a drag of the target to that point.
    virtual bool setTargetPos(unsigned long index, QPointF const& pos) = 0;
    virtual void setMouseDown(unsigned long index, bool down) = 0;
    virtual QBrush getTargetBrush(unsigned int index) const = 0;
    virtual QPen getTargetPen(unsigned int index) const = 0;
    virtual bool isTargetDraggable(unsigned long index) const = 0;

signals:
    void targetCountChanged();
    void targetDataChanged();
};
