#pragma once

#include "gorvik_widgets/display/breadcrumb_widget.h"

#include <QStringList>
#include <QStyle>

class QDragLeaveEvent;
class QMimeData;
class QPainter;

// Draws the crumbs and separators of a breadcrumb row in place of the plain
// look, and decides which drags the row accepts.
class BreadcrumbWidgetDelegate
{
    Q_GADGET

public:
    virtual void paintBreadcrumb(QPainter& painter, QRect const& rect, QString const& text, QIcon const& icon,
                                 BreadcrumbWidget::CrumbType type, QStyle::State state,
                                 BreadcrumbWidget const* widget) const = 0;
    virtual void paintSeparator(QPainter& painter, QRect const& rect, BreadcrumbWidget const* widget) const = 0;
    virtual QSize breadcrumbSizeHint(QString const& text, QIcon const& icon, BreadcrumbWidget const* widget) const = 0;
    virtual QSize separatorSizeHint(BreadcrumbWidget const* widget) const = 0;
    // Told which crumb a drag is over; lastIndex is the current location's.
    virtual void dragMoveOverBreadcrumb(int index, int lastIndex);
    virtual void dragLeftBreadcrumbs(QDragLeaveEvent* event);

    // True when the data offers one of the accepted formats (case-sensitive).
    bool isDragAllowed(QMimeData const* data) const;

    QStringList acceptedDragFormats;

protected:
    ~BreadcrumbWidgetDelegate() = default;
};
