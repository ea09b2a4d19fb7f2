/*
 * Draws a row in layers: hover fill and focus frame first, then the icon, then text in the space
 * the icon leaves free. paint() shrinks one rectangle step by step, from the left for the icon,
 * from the right for the countdown and to its upper half when the path is shown, so the order of
 * these steps fixes the layout. A row whose path is empty, such as the model's browse row, ends
 * early with just its name.
 */
#include "recent_file_delegate.h"

#include "recent_files_model.h"

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

RecentFileDelegate::RecentFileDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

void RecentFileDelegate::setPathVisible(bool visible)
{
    // Only the flag changes here; paint() reads it, so a row shows the new layout when it is next
    // painted.
    m_pathVisible = visible;
}

QSize RecentFileDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    // The height leaves the 48-unit icon one unit above and below, and is the same whether or not
    // the path is shown.
    return QSize(100, static_cast<int>(Gorvik::dpiScaled(50)));
}

void RecentFileDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, option.palette.brush(QPalette::AlternateBase).color());

    if ((option.state & QStyle::State_HasFocus) && option.version >= 4 && option.type == QStyleOption::SO_ViewItem) {
        QStyleOptionFocusRect focus;
        // Copies just the base part of the option (rectangle, state, palette and the like); the
        // background colour belongs to the focus option and is set below.
        focus.QStyleOption::operator=(option);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        QPalette::ColorGroup const group = (option.state & QStyle::State_Enabled) ? QPalette::Normal
                                                                                  : QPalette::Disabled;
        QPalette::ColorRole const role = (option.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                                 : QPalette::Window;
        focus.backgroundColor = option.palette.color(group, role);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }

    QString const name = index.data(Qt::DisplayRole).toString();
    QString const path = index.data(RecentFilesModel::PathRole).toString();

    QVariant const decoration = index.data(Qt::DecorationRole);
    QIcon icon;
    // An invalid variant, which the model returns for rows with a path, cannot convert, so those
    // rows get the icon provider's icon for the file.
    if (decoration.canConvert<QIcon>())
        icon = decoration.value<QIcon>();
    else
        icon = m_iconProvider.icon(QFileInfo(path));
    if (icon.isNull())
        icon = m_iconProvider.icon(QFileIconProvider::File);

    int const iconSize = static_cast<int>(Gorvik::dpiScaled(48));
    QPixmap const pixmap = icon.pixmap(QSize(iconSize, iconSize), QIcon::Normal, QIcon::Off);
    // The pixmap may be smaller than asked for, and its width counts device pixels, hence the
    // division. In a row 50 high, a 48-wide icon gives a margin of 1 and a 32-wide one a margin of
    // 9.
    int const margin = static_cast<int>((option.rect.height() - pixmap.width() / pixmap.devicePixelRatio()) * 0.5);
    painter->drawPixmap(option.rect.left() + margin, option.rect.top() + margin, pixmap);

    QRect r = option.rect;
    r.setLeft(static_cast<int>(Gorvik::dpiScaled(48) + option.rect.left() + 2 * margin));

    if (path.isEmpty()) {
        painter->drawText(r, Qt::AlignVCenter, name);
        return;
    }

    QVariant const countdown = index.data(RecentFilesModel::CountdownRole);
    QString const autoLoad = tr("Auto-load in");
    int const countdownWidth = countdown.isValid()
                                   ? static_cast<int>(option.fontMetrics.horizontalAdvance(autoLoad)
                                                      + Gorvik::dpiScaled(10))
                                   : 0;
    r.setRight(r.right() - countdownWidth);

    QFont title = option.font;
    title.setWeight(75);
    title.setPointSize(static_cast<int>(option.font.pointSize() * 1.25));
    if (m_pathVisible)
        r.setBottom(r.top() + r.height() / 2 - 1);
    painter->setFont(title);
    painter->drawText(r, m_pathVisible ? Qt::AlignBottom : Qt::AlignVCenter, name);
    painter->setFont(option.font);

    if (m_pathVisible) {
        // Both values are read before r is changed, since setTop() alters the height. A row from 0
        // to 49 has its name in 0 to 24 and its path in 25 to 49.
        int const bottom = r.bottom();
        int const height = r.height();
        r.setTop(bottom + 1);
        r.setBottom(bottom + height);
        QString shown = path;
        if (option.fontMetrics.horizontalAdvance(path) > r.width())
            shown = option.fontMetrics.elidedText(path, Qt::ElideMiddle, r.width());
        painter->drawText(r, Qt::AlignTop, shown);
    }

    if (countdown.isValid()) {
        int const left = r.right();
        int const top = option.rect.top();
        int const labelHeight = static_cast<int>(option.rect.height() * 0.4);
        QRect const label(QPoint(left, top), QPoint(option.rect.width() - 1, top + labelHeight - 1));
        QRect const number(QPoint(left, top + labelHeight), QPoint(option.rect.width() - 1, option.rect.bottom()));
        painter->drawText(label, Qt::AlignBottom | Qt::AlignHCenter, autoLoad);
        QFont large = option.font;
        large.setPointSize(static_cast<int>(option.font.pointSize() * 1.8));
        painter->setFont(large);
        painter->drawText(number, Qt::AlignTop | Qt::AlignHCenter, QString::number(countdown.toUInt()));
        painter->setFont(option.font);
    }
}
