/*
 * Keeps a tool button's picture in step with its checked state. QToolButton takes over its default
 * action's icon, so updatePinIcon() runs again after the base class has handled a click, an action
 * event or the polish event.
 */
#include "pin_widget.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

QIcon makePinIcon(char const* base)
{
    QIcon icon;
    QString const path = QStringLiteral(":/icons/%1_16x16").arg(QLatin1String(base));
    icon.addPixmap(QPixmap(path + QStringLiteral(".png")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(path + QStringLiteral("@2x.png")), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

PinWidget::PinWidget(QWidget* parent)
    : QToolButton(parent)
    , m_pinOnIcon(makePinIcon("pin_on"))
    , m_pinOffIcon(makePinIcon("pin_off"))
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    updatePinIcon();
}

PinWidget::~PinWidget() = default;

void PinWidget::nextCheckState()
{
    // The base class changes the state first, so that isChecked() already gives the new one when
    // the icon is chosen.
    QToolButton::nextCheckState();
    updatePinIcon();
}

// A pin changed in code through the action, not by a click, reaches the button as an action event
// too, so the picture follows here.
void PinWidget::actionEvent(QActionEvent* event)
{
    // The default action's icon would replace the pin picture otherwise.
    QToolButton::actionEvent(event);
    updatePinIcon();
}

bool PinWidget::event(QEvent* event)
{
    bool const handled = QToolButton::event(event);
    if (event->type() == QEvent::Polish)
        updatePinIcon();
    return handled;
}

void PinWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // State_On would make the style draw the button sunken. It is cleared, and a checked button
    // gets the State_Raised that initStyleOption() sets only for an unchecked one.
    option.state &= ~QStyle::State_On;
    if (isChecked())
        option.state |= QStyle::State_Raised;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void PinWidget::updatePinIcon()
{
    setIcon(isChecked() ? m_pinOnIcon : m_pinOffIcon);
}
