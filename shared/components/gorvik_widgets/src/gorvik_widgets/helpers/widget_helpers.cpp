#include "widget_helpers.h"

#include "special_value_text_selector.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLayout>
#include <QLayoutItem>
#include <QString>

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

} // namespace Gorvik
