#pragma once

#include <QWidget>

// Chains the keyboard focus through the widgets in the order given: each
// neighbouring pair whose first widget exists becomes one
// QWidget::setTabOrder call, so a missing widget only drops its own link.
// Returns the last widget. GUI thread only.
inline QWidget* setTabOrderChain(QWidget* widget)
{
    return widget;
}

template <class... Rest>
QWidget* setTabOrderChain(QWidget* first, QWidget* second, Rest... rest)
{
    if (first)
        QWidget::setTabOrder(first, second);
    return setTabOrderChain(second, rest...);
}
