#include "widget_helpers.h"

#include "special_value_text_selector.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLayout>
#include <QLayoutItem>
#include <QString>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Gorvik {

void setLayoutItemAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment)
{
    int const index = layout->indexOf(widget);
    if (index < 0)
        return;
    if (QLayoutItem* item = layout->itemAt(index))
        item->setAlignment(alignment);
}

void setToolTipWithShortcut(QAction* action, QKeySequence const& shortcut, QString const& toolTip)
{
    QString shortcutText;
    if (!action->shortcut().isEmpty())
        shortcutText = action->shortcut().toString(QKeySequence::NativeText);
    else if (!shortcut.isEmpty())
        shortcutText = shortcut.toString(QKeySequence::NativeText);

    if (!shortcutText.isEmpty()) {
        QString const base = toolTip.isEmpty() ? action->toolTip() : toolTip;
        action->setToolTip(base + QStringLiteral("   ") + shortcutText);
    } else if (!toolTip.isEmpty()) {
        action->setToolTip(toolTip);
    }
}

void loadFont(QString const& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QFontDatabase::addApplicationFontFromData(file.readAll());
}

void autoSelectSpecialValueText(QAbstractSpinBox* spinBox)
{
    new SpecialValueTextSelector(spinBox);
}

int windowTitleWidth(QWidget const& window)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    int const title = QFontMetrics(bold).horizontalAdvance(window.windowTitle());
    // The icon and the three buttons are about as wide as the bar is high;
    // one more of them is the margins and the gaps between them.
    int const bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return title + 5 * bar;
}

void fitWidthToWindowTitle(QWidget& window)
{
    window.setMinimumWidth(std::max(window.minimumWidth(), windowTitleWidth(window)));
}

} // namespace Gorvik
