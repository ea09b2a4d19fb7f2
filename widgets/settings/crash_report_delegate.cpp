/*
 * Paints a list row entirely by itself from the item's decoration and display roles. The order of
 * painting matters: background first, then the focus frame, then icon and text on top. The
 * 50-pixel row height in sizeHint and the 50-pixel icon square in paint belong together and must
 * change together.
 */
#include "crash_report_delegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void CrashReportDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QRect const rect = option.rect;
    // Disabled wins over everything else; an enabled row in a window without focus uses the
    // inactive colours.
    QPalette::ColorGroup const group = option.state & QStyle::State_Enabled
        ? (option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive)
        : QPalette::Disabled;
    painter->save();
    bool const selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->fillRect(rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(rect, option.palette.brush(group, QPalette::AlternateBase));
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the common part, such as state, rectangle and palette, so the object remains
        // a focus option.
        focus.QStyleOption::operator=(option);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        QPalette::ColorGroup const focusGroup =
            option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(focusGroup, selected ? QPalette::Highlight : QPalette::Window);
        QStyle* const style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }

    QPixmap const icon = index.data(Qt::DecorationRole).value<QIcon>().pixmap(48, 48, QIcon::Normal, QIcon::Off);
    if (!icon.isNull()) {
        // Converts device pixels to logical ones. At a ratio of 2, a 96-pixel pixmap counts as 48
        // and is drawn (50 - 48) / 2 = 1 pixel in from the edge.
        QSize const size = icon.size() / icon.devicePixelRatio();
        painter->drawPixmap(rect.left() + (50 - size.width()) / 2, rect.top() + (50 - size.height()) / 2, icon);
    }

    QFont font = option.font;
    font.setWeight(75);
    font.setPixelSize(13);
    painter->setFont(font);
    // The text starts 50 pixels in even without an icon, so the names stay aligned.
    painter->drawText(rect.adjusted(50, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CrashReportDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    return QSize(100, 50);
}
