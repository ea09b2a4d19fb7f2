#pragma once

#include <QGraphicsRectItem>

class QGraphicsSimpleTextItem;

// The small text box shown beside what is being drawn, dragged or resized on
// the canvas: screen-sized at every zoom, never mirrored, on the chosen side
// of its position. Its users place it, choose the corner and set the text.
// GUI thread only.
class CanvasToolTip : public QGraphicsRectItem
{
public:
    // On which side of the position the box lies.
    enum Corner {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
    };

    explicit CanvasToolTip(QGraphicsItem* parent = nullptr);
    ~CanvasToolTip() override;

    void setText(QString const& text);
    QString text() const;
    void setCorner(Corner corner);
    Corner corner() const { return m_corner; }
    // Lays the box out around the text.
    void updateGeometry();

private:
    QGraphicsSimpleTextItem* m_text;
    Corner m_corner = BottomRight;
};
