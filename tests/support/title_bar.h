#pragma once

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QWidget>

// The window's title as a window manager's title bar shows it at the
// window's width: in the bold application font, beside the frame's icon and
// its three buttons, each about as wide as the bar is high; elided in the
// middle when it does not fit.
inline QString titleAsShown(QWidget const& window)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    int const bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(bold).elidedText(window.windowTitle(), Qt::ElideMiddle, window.width() - 4 * bar);
}
