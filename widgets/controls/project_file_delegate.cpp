/*
 * Paints a list row in layers: background, focus frame, icon, name, then date. columns() works out
 * the geometry from the option alone, and both displayedName() and paint() take it from there, so
 * a name is shortened to the same width that is left free for it. Lengths pass through one scaling
 * helper, which keeps the icon square and the columns aligned.
 */
#include "project_file_delegate.h"

#include <gorvik_gui/dpi.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr double projectFileIconSquare = 40;
constexpr double projectFileDateGap = 20;
constexpr double projectFileNameIndent = 4;
constexpr double projectFileColumnGap = 8;
// The model must supply the project name and the date under these two roles; the display role is
// not read.
constexpr int projectFileProjectNameRole = Qt::UserRole + 1;
constexpr int projectFileDateRole = Qt::UserRole + 2;

int projectFileScaled(double length)
{
    // Drops the fraction, so a scaled length is in whole pixels.
    return int(Gorvik::dpiScaled(length));
}

} // namespace

ProjectFileDelegate::ProjectFileDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_datePattern(QStringLiteral("HH:MM:SS ddd d MMM yyyy"))
    , m_icon(Gorvik::getDpiScaledPixmap(QStringLiteral(":/file_icons/project_file_32x32.png"), projectFileScaled(32)))
{
}

ProjectFileDelegate::~ProjectFileDelegate() = default;

QSize ProjectFileDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    return QSize(100, projectFileScaled(projectFileIconSquare));
}

ProjectFileDelegate::Columns ProjectFileDelegate::columns(QStyleOptionViewItem const& option) const
{
    QRect const r = option.rect;
    int const square = projectFileScaled(projectFileIconSquare);
    // The pattern is only text to measure; no date is formatted with it. Its width in the row's
    // font sets the width of the date column.
    int const patternWidth = option.fontMetrics.horizontalAdvance(m_datePattern);
    int const dateColumn = int(Gorvik::dpiScaled(projectFileDateGap) + patternWidth);
    Columns result;
    // With no scaling, a row from 0 to 399 and a pattern 150 wide, the date column takes 170. The
    // name's rectangle then runs from 44 to 229, nameWidth is 400 - 40 - 170 - 8 = 182, and the
    // date starts at 230. A name of full width ends at 225, which leaves 4 pixels free before the
    // date.
    result.name = QRect(QPoint(r.left() + square + projectFileScaled(projectFileNameIndent), r.top()),
                        QPoint(r.right() - dateColumn, r.bottom()));
    result.nameWidth = int(double(r.width() - square - dateColumn) - Gorvik::dpiScaled(projectFileColumnGap));
    result.date = QRect(QPoint(r.left() + square + int(Gorvik::dpiScaled(projectFileColumnGap) + result.nameWidth),
                               r.top()),
                        QPoint(r.right(), r.bottom()));
    return result;
}

QString ProjectFileDelegate::displayedName(QStyleOptionViewItem const& option, QString const& name) const
{
    // Measured in the bold font the name is painted in: the plain metrics
    // would let a long bold name run into the date column.
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    QFontMetrics const metrics(bold);
    int const width = columns(option).nameWidth;
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    return metrics.elidedText(name, Qt::ElideMiddle, width);
}

void ProjectFileDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    // The view paints its rows with one painter, so the pen and font set here must be undone by
    // the restore at the end.
    painter->save();
    QRect const r = option.rect;
    auto const* const view = qobject_cast<QAbstractItemView const*>(option.widget);
    QPalette::ColorGroup const current = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                         : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
    bool const selected = option.state & QStyle::State_Selected;
    if (selected) {
        // The highlight follows the window that holds the view; when the option's widget is no
        // item view, the inactive colour is used.
        bool const activeWindow = view && view->window()->isActiveWindow();
        painter->fillRect(r, option.palette.brush(activeWindow ? QPalette::Active : QPalette::Inactive,
                                                  QPalette::Highlight));
        painter->setPen(option.palette.color(current, QPalette::HighlightedText));
    } else {
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, option.palette.brush(current, QPalette::AlternateBase));
        painter->setPen(option.palette.color(current, QPalette::Text));
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the base part of the option, such as rectangle, palette and state; the
        // background colour belongs to the focus option and is set separately.
        focus.QStyleOption::operator=(option);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        QPalette::ColorGroup const group =
            (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        QStyle* const style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }

    int const square = projectFileScaled(projectFileIconSquare);
    // A pixmap's width counts device pixels, so it is divided by the ratio: 64 pixels at ratio 2
    // are 32 wide and start 4 into a square of 40.
    double const ratio = m_icon.devicePixelRatio() > 0 ? m_icon.devicePixelRatio() : 1.0;
    double const iconWidth = m_icon.width() / ratio;
    double const iconHeight = m_icon.height() / ratio;
    QRectF const iconRect(int(r.left() + (square - iconWidth) * 0.5), int(r.top() + (square - iconHeight) * 0.5),
                          iconWidth, iconHeight);
    if (!m_icon.isNull())
        Gorvik::drawPixmap(*painter, iconRect, m_icon);

    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    Columns const places = columns(option);
    QString const name = displayedName(option, index.data(projectFileProjectNameRole).toString());
    painter->drawText(places.name, Qt::AlignLeft | Qt::AlignVCenter, name);
    QVariant const date = index.data(projectFileDateRole);
    // A missing date, or one that cannot be converted, paints as empty text.
    QString const dateText = date.canConvert<QDateTime>() ? date.toDateTime().toString(Qt::TextDate) : QString();
    painter->drawText(places.date, Qt::AlignLeft | Qt::AlignVCenter, dateText);
    painter->restore();
}
