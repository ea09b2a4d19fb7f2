#include "stacking_widget_button.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QFont>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVariantAnimation>

StackingWidgetButton::StackingWidgetButton(StackingPropertiesWidgetContainer::StackingWidgetAction& action,
                                           QWidget* parent)
    : QToolButton(parent)
    , m_action(&action)
{
    QVariantAnimation* const flash = action.flashAnimation();
    connect(flash, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(flash, &QAbstractAnimation::finished, this, [this] { update(); });
    connect(&action, &QAction::changed, this, &StackingWidgetButton::updateLabelVisibility);

    QFont buttonFont(QStringLiteral("FreeSans"), 9);
    buttonFont.setWeight(75);
    setFont(buttonFont);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setDefaultAction(&action);
    // The icon stands at the right of the text.
    setLayoutDirection(Qt::RightToLeft);
    updateLabelVisibility();
}

StackingWidgetButton::~StackingWidgetButton() = default;

void StackingWidgetButton::updateLabelVisibility()
{
    bool const withText = m_action && m_action->isActiveMember();
    setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

QSize StackingWidgetButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    // The style's spacing around text beside an icon is wider than the
    // header wants.
    if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        size.setWidth(int(size.width() - (4 + Gorvik::dpiScaled(4))));
    return size;
}

void StackingWidgetButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!m_action)
        return;
    QVariantAnimation const* const flash = m_action->flashAnimation();
    if (flash->state() == QAbstractAnimation::Stopped)
        return;

    // Erase the flash level's share of the button, then show green through
    // what was erased: solid green at the start, the plain button at the end.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.setOpacity(flash->currentValue().toUInt() / 20.0);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationAtop);
    HalcyteStyle::colours();
    painter.fillRect(rect(), HalcyteColours::green);
}
