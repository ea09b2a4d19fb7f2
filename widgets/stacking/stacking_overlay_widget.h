#pragma once

#include "stacking_property_widget.h"

#include <QMargins>
#include <QPixmap>
#include <QPointer>

#include <array>

class QPainterPath;
class QTimer;

// A translucent grey shape with a faint stack picture laid over a widget
// while this processor is an active stack member, so that the user sees why
// the widget does not respond. It lives beside the covered widget (a child
// of the same parent, raised above it) and follows its geometry, visibility,
// parent and stacking order on its own; it dies with the covered widget. A
// left click reports clicked(), so that the panel can point at its stacking
// button. Created by a stacking panel, which owns it. GUI thread only.
class StackingOverlayWidget : public StackingPropertyWidget
{
    Q_OBJECT

public:
    explicit StackingOverlayWidget(QWidget& coveredWidget);
    ~StackingOverlayWidget() override;

    QWidget* coveredWidget() const { return m_coveredWidget.data(); }

    // How far the overlay reaches beyond the covered widget on each side;
    // negative values shrink it.
    QMargins contentsPadding() const { return m_contentsPadding; }
    void setContentsPadding(QMargins const& padding);
    double iconWidth() const { return m_iconWidth; }
    void setIconWidth(double width);
    double iconMargin() const { return m_iconMargin; }
    void setIconMargin(double margin);
    double cornerRadius(Qt::Corner corner) const;
    void setCornerRadius(double radius);
    void setCornerRadius(Qt::Corner corner, double radius);
    // While set, the covered widget is disabled exactly while the overlay
    // covers it.
    bool isCoveredWidgetAutoEnabled() const { return m_coveredWidgetAutoEnabled; }
    void setCoveredWidgetAutoEnabled(bool autoEnabled);

    // Merges every request of one pass of the event loop into one relayout.
    void updateOverlayGeometry();
    void updateOverlayGeometryInternal();
    void updateParent();

    void setVisible(bool visible) override;

    static QColor overlayColour();
    QPainterPath overlayBackgroundPath(QRect const& rect) const;
    void drawIcon(QPainter& painter, QRect const& rect);
    // Drawn once per width for the whole process (QPixmapCache).
    static QPixmap overlayIconPixmap(QSizeF const& size);

signals:
    void clicked();

protected:
    // In the covered widget's coordinates.
    virtual QRect overlayGeometry() const;
    virtual void drawOverlay(QPainter& painter, QRect const& rect);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void updateStackingActiveState(bool activeMember) override;

    // The overlay's rectangle around the covered widget from its top and
    // bottom rows (covered-widget coordinates), grown by the padding.
    QRect paddedBand(int top, int bottom) const;

private:
    QPointer<QWidget> m_coveredWidget;
    QMargins m_contentsPadding;
    double m_iconWidth;
    double m_iconMargin;
    std::array<double, 4> m_cornerRadii{{0.0, 0.0, 0.0, 0.0}};
    QPixmap m_iconPixmap;
    QTimer* m_relayoutTimer;
    bool m_coveredWidgetAutoEnabled = false;
};
