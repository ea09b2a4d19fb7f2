#pragma once

#include "popover.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QVBoxLayout;

// The panel of one popover: a child of the anchor's window that holds the
// payload, borrowed until the popover hides, when it goes back to its former
// parent. It places itself beside the anchor rectangle on the preferred side
// when the payload's size fits there, else on the other side, shifted along
// its edge to stay inside the window (the shift is the arrow offset). The
// topmost popover sees every event of the application first. Deleted by Qt
// once closed. GUI thread only.
class PopoverWidget : public QWidget
{
    Q_OBJECT
public:
    PopoverWidget(Popover::WidgetDelegate& delegate, QWidget* anchorWidget);

    void setClosable(bool closable);
    bool isClosable() const { return m_closable; }
    bool isCloseHovered() const { return m_closeHovered; }
    // A payload held before goes back to its former parent first.
    void setPayload(QWidget* payload);
    QWidget* payload() const { return m_payload; }
    // The side asked for; tells the delegate, and the popover stays where it is until placed again.
    void setArrowEdge(Qt::Edge edge);
    Qt::Edge arrowEdge() const { return m_arrowEdge; }
    int arrowOffset() const { return m_arrowOffset; }
    // In the window's coordinates; places the popover.
    void setAnchorRect(QRect const& rect);
    QRect anchorRect() const { return m_anchorRect; }
    QWidget* anchorWidget() const { return m_anchorWidget; }

    static void closeAll(QWidget* widget);
    // The shown popovers, the topmost last.
    static QList<PopoverWidget*> stack();
    static PopoverWidget* topmost();

    void setPositionFromAnchor();

    // The topmost popover's view of every event; true consumes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Moves over the panel stop here: passed on to the window behind, they
    // would count as moves off the close button.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateMargins();
    void changeArrowEdge(Qt::Edge edge);
    void giveBackPayload();
    QRect globalRect() const;
    // close() and off the window at once; deletion follows later.
    void closePopover();

    Popover::WidgetDelegate& m_delegate;
    QVBoxLayout* m_layout;
    QWidget* m_anchorWidget;
    QRect m_anchorRect;
    Qt::Edge m_arrowEdge = Qt::TopEdge;
    // The edge last asked for: a popover that found no room beside its anchor (no edge) tries it again when
    // its size changes, instead of staying in the window's corner.
    Qt::Edge m_requestedEdge = Qt::TopEdge;
    int m_arrowOffset = 0;
    bool m_closable = false;
    bool m_closeHovered = false;
    QPointer<QWidget> m_payload;
    QPointer<QObject> m_payloadParent;

    friend void Popover::close(QWidget*);
};
