#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QImage;

// The background image at its natural size with a measuring line drawn over
// it: a left press starts the line, dragging moves its end, the release
// leaves it. Shift held while dragging snaps the end onto the horizontal or
// vertical through the start, and releasing Shift brings the end back to
// where the mouse left it. Escape clears the line and gives up the keyboard
// focus. Widget pixels are image pixels. Owned by its parent (the scaling
// dialog's scroll area); GUI thread only.
class ImageScalerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImageScalerWidget(QWidget* parent = nullptr);
    ~ImageScalerWidget() override;

    // The background as read (null for none).
    void setImage(QImage const& image);
    QPixmap const& image() const { return m_image; }

    QPoint start() const { return m_start; }
    QPoint end() const { return m_end; }
    bool isDragging() const { return m_dragging; }

    // Moves the end onto the nearer axis through the start, remembering the
    // end as it was for a later release of Shift.
    void snapLineToAxes();

    QSize sizeHint() const override;

signals:
    // The line was started, moved, snapped, ended or cleared.
    void lineChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void snapEnd();
    void changed();

    bool m_dragging = false;
    QPixmap m_image;
    QPoint m_start;
    QPoint m_end;
    QPoint m_unsnappedEnd;
};
