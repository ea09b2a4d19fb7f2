/*
 * Lays out, measures and paints a row of crumbs and turns mouse clicks into crumb indexes. append
 * and popBack change the list and the running total width, then crumbsChanged refreshes hints,
 * eliding, layout and paint. hitTest and paintEvent both step along the row by layoutWidth and
 * separatorWidth, so a change to one walk must be made in the other. A delegate, when set, takes
 * over the drawing and may supply sizes. The mouse handlers keep the hover and pressed indexes
 * from which paintEvent derives each crumb's state.
 */
#include "gorvik_widgets/display/breadcrumb_widget.h"

#include "gorvik_widgets/display/breadcrumb_widget_delegate.h"

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// The width of a crumb collapsed to "...".
int const kElidedWidth = 25;
int const kPlainSeparatorWidth = 4;

struct Crumb {
    QString text;
    QIcon icon;
    QVariant data;
    // The whole size, measured once in append; eliding leaves it alone, so a crumb can be shown
    // whole again.
    QSize size;
    bool elided = false;

    int layoutWidth() const { return elided ? kElidedWidth : size.width(); }
};

// Zero counts as valid, so a delegate can ask for no room; a negative dimension makes the widget
// use its own measure.
bool isValidSize(QSize const& size)
{
    return size.width() >= 0 && size.height() >= 0;
}

} // namespace

class BreadcrumbWidgetPrivate
{
public:
    std::vector<Crumb> crumbs;
    Qt::MouseButton pressedButton = Qt::NoButton;
    int hoverIndex = -1;
    // Set by a left press alone; at -1 the release of another button emits no click.
    int pressedIndex = -1;
    // Cache for minimumSizeHint; an invalid size means it must be worked out again.
    mutable QSize minimumHint;
    // Whole crumb widths plus the separators between them: crumbs of 40, 60 and 30 with separators
    // of 4 give 138.
    int totalWidth = 0;
    BreadcrumbWidgetDelegate* delegate = nullptr;

    // Goes from the rightmost middle crumb leftwards, keeping crumbs whole until one does not fit.
    // With widths 40, 60, 50 and 30 and 160 available, needed starts at 40 + 30 + 2 * 25 = 120;
    // the crumb of 50 makes it 145 and stays whole, the crumb of 60 would make it 180 and is
    // elided.
    void updateEliding(int available)
    {
        int const n = int(crumbs.size());
        if (n <= 2)
            return;
        int needed = crumbs.front().layoutWidth() + crumbs.back().size.width() + kElidedWidth * (n - 2);
        bool eliding = false;
        for (int i = n - 2; i >= 1; --i) {
            Crumb& crumb = crumbs[size_t(i)];
            needed -= kElidedWidth;
            // Once set, eliding stays set; otherwise a narrow crumb further left could show whole
            // to the left of a collapsed one.
            if (!eliding) {
                int const whole = needed + crumb.size.width();
                eliding = whole > available;
                if (!eliding)
                    needed = whole;
            }
            crumb.elided = eliding;
            if (eliding)
                needed += kElidedWidth;
        }
    }
};

BreadcrumbWidget::BreadcrumbWidget(QWidget* parent) : QWidget(parent), d(new BreadcrumbWidgetPrivate)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // show.
    setAttribute(Qt::WA_MouseTracking);
}

BreadcrumbWidget::~BreadcrumbWidget() = default;

void BreadcrumbWidget::setDelegate(BreadcrumbWidgetDelegate* delegate)
{
    if (delegate == d->delegate)
        return;
    d->delegate = delegate;
    update();
}

void BreadcrumbWidget::append(QString const& text, QVariant const& data)
{
    append(text, QIcon(), data);
}

void BreadcrumbWidget::append(QString const& text, QIcon const& icon, QVariant const& data)
{
    Crumb crumb;
    crumb.text = text;
    crumb.icon = icon;
    crumb.data = data;
    QSize hint(-1, -1);
    if (d->delegate)
        hint = d->delegate->breadcrumbSizeHint(text, icon, this);
    if (isValidSize(hint)) {
        crumb.size = hint;
    } else {
        QFontMetrics const metrics = fontMetrics();
        int width = metrics.horizontalAdvance(text);
        if (!icon.isNull()) {
            int const side = int(Gorvik::dpiScaled(16));
            QPixmap const pixmap = icon.pixmap(side, side, QIcon::Normal, QIcon::Off);
            if (!pixmap.isNull()) {
                // The gap separates text from icon, so an icon without text gets none.
                if (width > 0)
                    width += int(Gorvik::dpiScaled(2));
                width += pixmap.width();
            }
        }
        crumb.size = QSize(width, metrics.height());
    }
    d->crumbs.push_back(crumb);
    d->totalWidth += crumb.size.width();
    // Tested after the push, so the first crumb adds no separator.
    if (d->crumbs.size() >= 2)
        d->totalWidth += separatorWidth();
    crumbsChanged();
}

int BreadcrumbWidget::separatorWidth() const
{
    if (d->delegate) {
        QSize const hint = d->delegate->separatorSizeHint(this);
        if (isValidSize(hint))
            return hint.width();
    }
    return kPlainSeparatorWidth;
}

void BreadcrumbWidget::crumbsChanged()
{
    // The cache is dropped before updateGeometry, which makes the layout ask for the hints again.
    // Eliding uses the present width; if the layout then changes it, resizeEvent elides once more.
    d->minimumHint = QSize();
    d->updateEliding(width());
    updateGeometry();
    update();
}

void BreadcrumbWidget::popBack()
{
    if (d->crumbs.empty())
        return;
    d->totalWidth -= d->crumbs.back().size.width();
    d->crumbs.pop_back();
    if (!d->crumbs.empty())
        d->totalWidth -= separatorWidth();
    crumbsChanged();
}

void BreadcrumbWidget::clear()
{
    d->crumbs.clear();
    d->totalWidth = 0;
    d->minimumHint = QSize();
    updateGeometry();
    update();
}

int BreadcrumbWidget::count() const
{
    return int(d->crumbs.size());
}

bool BreadcrumbWidget::empty() const
{
    return d->crumbs.empty();
}

QVariant BreadcrumbWidget::getUserData(int index) const
{
    if (index < 0 || index >= count())
        return QVariant();
    return d->crumbs[size_t(index)].data;
}

QString BreadcrumbWidget::text(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return d->crumbs[size_t(index)].text;
}

void BreadcrumbWidget::setUserData(int index, QVariant const& data)
{
    if (index >= 0 && index < count())
        d->crumbs[size_t(index)].data = data;
}

bool BreadcrumbWidget::isElided(int index) const
{
    return index >= 0 && index < count() && d->crumbs[size_t(index)].elided;
}

void BreadcrumbWidget::emitClick(int index)
{
    emit breadcrumbClicked(index);
}

QSize BreadcrumbWidget::sizeHint() const
{
    return QSize(d->totalWidth, minimumSizeHint().height());
}

QSize BreadcrumbWidget::minimumSizeHint() const
{
    if (d->minimumHint.isValid())
        return d->minimumHint;
    QSize hint(0, 0);
    int const n = count();
    if (n == 1) {
        hint = d->crumbs.front().size.expandedTo(QSize(0, 0));
    } else if (n >= 2) {
        int height = 0;
        for (Crumb const& crumb : d->crumbs)
            height = std::max(height, crumb.size.height());
        // Middle crumbs count as collapsed whatever their state: widths 40, 60, 50 and 30 give 40
        // + 30 + 2 * 25 = 120.
        hint = QSize(d->crumbs.front().layoutWidth() + d->crumbs.back().layoutWidth() + kElidedWidth * (n - 2), height);
    }
    d->minimumHint = hint.expandedTo(QApplication::globalStrut());
    return d->minimumHint;
}

// A point on a separator goes to the crumb at its right: after a crumb 40 wide and a separator of
// 4, x = 41 gives index 1.
int BreadcrumbWidget::hitTest(QPoint const& pos) const
{
    if (pos.y() < 0 || pos.y() >= height())
        return -1;
    int const separator = separatorWidth();
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        int const end = x + d->crumbs[size_t(i)].layoutWidth();
        if (pos.x() < end)
            return i;
        x = end + separator;
    }
    return -1;
}

void BreadcrumbWidget::mousePressEvent(QMouseEvent* event)
{
    // A press while another button is held is refused, so the first button's press stays in
    // charge.
    if (event->buttons() != event->button()) {
        event->ignore();
        return;
    }
    d->pressedButton = event->button();
    if (event->button() == Qt::LeftButton)
        d->pressedIndex = hitTest(event->pos());
    update();
}

void BreadcrumbWidget::mouseMoveEvent(QMouseEvent* event)
{
    int const index = hitTest(event->pos());
    if (index != d->hoverIndex) {
        d->hoverIndex = index;
        update();
    }
}

void BreadcrumbWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != d->pressedButton)
        return;
    int const index = hitTest(event->pos());
    // A click needs press and release on the same crumb; sliding off before the release cancels
    // it.
    if (index != -1 && index == d->pressedIndex)
        emit breadcrumbClicked(index);
    d->pressedIndex = -1;
    d->pressedButton = Qt::NoButton;
    repaint();
}

void BreadcrumbWidget::enterEvent(QEvent*) {}

void BreadcrumbWidget::leaveEvent(QEvent*)
{
    if (d->hoverIndex != -1) {
        d->hoverIndex = -1;
        update();
    }
}

void BreadcrumbWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && d->delegate && d->delegate->isDragAllowed(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void BreadcrumbWidget::dragMoveEvent(QDragMoveEvent* event)
{
    int const index = hitTest(event->pos());
    if (index == -1 || !d->delegate)
        return;
    // The last crumb is where the user already is.
    if (index == count() - 1)
        event->ignore();
    else
        event->accept();
    d->delegate->dragMoveOverBreadcrumb(index, count() - 1);
}

void BreadcrumbWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (d->delegate)
        d->delegate->dragLeftBreadcrumbs(event);
}

void BreadcrumbWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No updateGeometry is needed: the size hints do not depend on which middle crumbs are elided.
    d->updateEliding(width());
}

void BreadcrumbWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int const separator = separatorWidth();
    int const n = count();
    int x = 0;
    for (int i = 0; i < n; ++i) {
        Crumb const& crumb = d->crumbs[size_t(i)];
        QRect rect(x, 0, crumb.layoutWidth(), height());
        QStyle::State state = QStyle::State_None;
        // While a crumb is pressed, no other crumb shows as hovered, and the pressed one is active
        // only with the pointer on it.
        if (i == d->pressedIndex && i == d->hoverIndex)
            state = QStyle::State_Active;
        else if (d->pressedIndex == -1 && i == d->hoverIndex)
            state = QStyle::State_MouseOver;
        CrumbType const type = i == 0 ? FirstCrumb : (i == n - 1 ? LastCrumb : MiddleCrumb);
        QString const text = crumb.elided ? QStringLiteral("...") : crumb.text;
        QIcon const icon = crumb.elided ? QIcon() : crumb.icon;
        if (d->delegate) {
            d->delegate->paintBreadcrumb(painter, rect, text, icon, type, state, this);
        } else {
            painter.fillRect(rect, palette().color(QPalette::Button));
            painter.setPen(palette().color(QPalette::Text));
            if (!icon.isNull()) {
                QPixmap const pixmap = icon.pixmap(16, 16);
                painter.drawPixmap(rect.left(), (rect.height() - pixmap.height()) / 2, pixmap);
                // Moves the left edge past the icon so that the text is centred in the remaining
                // width.
                rect.setLeft(rect.left() + int(Gorvik::dpiScaled(2) + pixmap.width()));
            }
            painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        x += crumb.layoutWidth();
        // Without a delegate the separator is just a gap, but x must still advance past it to
        // agree with hitTest.
        if (i < n - 1) {
            if (d->delegate)
                d->delegate->paintSeparator(painter, QRect(x, 0, separator, height()), this);
            x += separator;
        }
    }
}
