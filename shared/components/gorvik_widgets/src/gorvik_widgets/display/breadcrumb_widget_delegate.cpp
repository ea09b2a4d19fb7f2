/*
 * Default drag handling for a breadcrumb delegate: the notifications do nothing, and one matching
 * format is enough to allow a drag.
 */
#include "gorvik_widgets/display/breadcrumb_widget_delegate.h"

#include <QMimeData>

void BreadcrumbWidgetDelegate::dragMoveOverBreadcrumb(int, int) {}

void BreadcrumbWidgetDelegate::dragLeftBreadcrumbs(QDragLeaveEvent*) {}

bool BreadcrumbWidgetDelegate::isDragAllowed(QMimeData const* data) const
{
    if (!data)
        return false;
    // An empty acceptedDragFormats refuses all data.
    for (QString const& format : data->formats()) {
        if (acceptedDragFormats.contains(format, Qt::CaseSensitive))
            return true;
    }
    return false;
}
