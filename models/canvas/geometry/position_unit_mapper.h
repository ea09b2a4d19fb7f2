#pragma once

#include <halcyte_objects/canvas/canvas_unit.h>

#include <QObject>
#include <QString>

class QPointF;

// Converts canvas lengths between millimetres, in which the property models
// keep them, and the canvas unit the project shows them in, and announces
// unit changes. Two process-wide instances exist, one for horizontal and one
// for vertical positions; the canvas property model keeps both in step with
// the project's canvas. They are made on first use and never deleted. GUI
// thread only.
class PositionUnitMapper : public QObject
{
    Q_OBJECT
public:
    // Millimetres, one millimetre per canvas pixel.
    PositionUnitMapper();
    ~PositionUnitMapper() override;

    static PositionUnitMapper* horizontalInstance();
    static PositionUnitMapper* verticalInstance();

    CanvasUnit canvasUnit() const { return m_unit; }
    double pixelPitch() const { return m_pixelPitch; }

    // Emits unitChanged() only when the unit differs from the current one.
    void setCanvasUnit(CanvasUnit unit);
    // Millimetres per canvas pixel. A new pitch (a NaN always counts as new)
    // is stored; unitChanged() follows only while the unit is pixels.
    void setPixelPitch(double pitch);

    // A unit outside the three known ones converts nothing.
    double mapToMillimeters(double value) const;
    double mapFromMillimeters(double value) const;
    // "mm", "in", "px", or an empty text for an unknown unit.
    QString suffix() const;

    // A point in millimetres as "<x><suffix>,<y><suffix>", x by the horizontal
    // and y by the vertical instance, each with exactly two decimals.
    static QString toString(QPointF const& point);

signals:
    void unitChanged();

private:
    CanvasUnit m_unit = CanvasUnit::Millimetres;
    double m_pixelPitch = 1.0;
};
