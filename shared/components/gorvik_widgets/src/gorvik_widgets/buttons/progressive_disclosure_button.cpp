/*
 * Ties the visibility of a set of widgets to the checked state of the button. Both the toggled
 * signal and nextCheckState lead to showWidgets, while addWidget applies the current state to a
 * newcomer at once. A destroyed widget leaves the set through its destroyed signal, so showWidgets
 * does not touch it afterwards.
 */
#include "progressive_disclosure_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

ProgressiveDisclosureButton::ProgressiveDisclosureButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Following the checked state rather than only the user's clicks keeps
    // the widgets in step when the owner checks the button itself.
    connect(this, &QAbstractButton::toggled, this, &ProgressiveDisclosureButton::showWidgets);
}

ProgressiveDisclosureButton::~ProgressiveDisclosureButton() = default;

void ProgressiveDisclosureButton::addWidget(QWidget* widget)
{
    // Turning away duplicates also keeps the destroyed signal connected once per widget.
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.insert(widget);
    widget->setVisible(isChecked());
    connect(widget, &QObject::destroyed, this, &ProgressiveDisclosureButton::onWidgetDestroyed);
}

void ProgressiveDisclosureButton::removeWidget(QWidget* widget)
{
    if (!m_widgets.contains(widget))
        return;
    disconnect(widget, &QObject::destroyed, this, &ProgressiveDisclosureButton::onWidgetDestroyed);
    widget->setVisible(true);
    m_widgets.remove(widget);
}

void ProgressiveDisclosureButton::onWidgetDestroyed(QObject* object)
{
    // Only the address is compared: the widget is already being destroyed.
    m_widgets.remove(static_cast<QWidget*>(object));
}

QSize ProgressiveDisclosureButton::minimumSizeHint() const
{
    QFontMetrics const metrics = fontMetrics();
    int const h = metrics.height();
    // A square for the arrow, a gap of 2 and the text: a height of 16 and a text 60 wide give 78
    // by 16, and paintEvent then draws the text from x = 18 to 77.
    return QSize(h + metrics.horizontalAdvance(text()) + 2, h);
}

QSize ProgressiveDisclosureButton::sizeHint() const
{
    return minimumSizeHint();
}

void ProgressiveDisclosureButton::nextCheckState()
{
    QAbstractButton::nextCheckState();
    // The toggled signal has normally done this already; the call still works for a click while
    // the button's signals are blocked.
    showWidgets(isChecked());
}

void ProgressiveDisclosureButton::showWidgets(bool visible)
{
    for (QWidget* widget : qAsConst(m_widgets))
        widget->setVisible(visible);
}

void ProgressiveDisclosureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int const h = height();
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    QStyleOption arrow;
    arrow.rect = QRect(0, 0, h, h);
    style()->drawPrimitive(isChecked() ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &arrow,
                           &painter, this);
    painter.drawText(QRect(QPoint(h + 2, 0), QPoint(width() - 1, h - 1)), Qt::AlignLeft | Qt::AlignVCenter, text());
}
