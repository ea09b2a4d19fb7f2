#pragma once

#include <gorvik_widgets/display/breadcrumb_widget_delegate.h>

// Paints the browser's path: the crumbs as centred texts (white while a
// crumb before the current one is hovered or pressed, else near-white) and
// the separators as grey arrows. Icons are ignored.
class DiscoveredPanelsBreadcrumbDelegate : public BreadcrumbWidgetDelegate
{
public:
    DiscoveredPanelsBreadcrumbDelegate() = default;
    virtual ~DiscoveredPanelsBreadcrumbDelegate() = default;

    void paintBreadcrumb(QPainter& painter, QRect const& rect, QString const& text, QIcon const& icon,
                         BreadcrumbWidget::CrumbType type, QStyle::State state,
                         BreadcrumbWidget const* widget) const override;
    void paintSeparator(QPainter& painter, QRect const& rect, BreadcrumbWidget const* widget) const override;
    QSize breadcrumbSizeHint(QString const& text, QIcon const& icon, BreadcrumbWidget const* widget) const override;
    QSize separatorSizeHint(BreadcrumbWidget const* widget) const override;

    // The colour a crumb's text is painted in.
    static QColor textColour(BreadcrumbWidget::CrumbType type, QStyle::State state);
};
