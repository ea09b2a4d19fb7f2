/*
 * Frames a payload widget under a header tool bar, which holds from left to right the model's
 * toggle action, the label, a spacer, the actions added to this widget, the pin and the close
 * button. Binding another model swaps the toggle, then rereads the header text and calls
 * refreshView(). A flash is an animation whose ticks only ask for repaints; paintEvent() works out
 * the colour from the animation's state.
 */
#include "properties_widget_container.h"

#include "pin_action.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <climits>

PropertiesWidgetContainer::PropertiesWidgetContainer(QWidget* parent)
    : TranslatableWidget(parent)
{
    // The corners outside the rounded frame stay see-through; paintEvent() fills the rest.
    setAttribute(Qt::WA_TranslucentBackground);

    m_headerLabel = new QLabel(this);
    m_headerLabel->setIndent(static_cast<int>(Gorvik::dpiScaled(5)));
    QFont headerFont(QStringLiteral("FreeSans"), 9);
    headerFont.setCapitalization(QFont::AllUppercase);
    m_headerLabel->setFont(headerFont);
    m_headerLabel->setForegroundRole(QPalette::WindowText);
    m_headerLabel->setProperty(HalcyteStyle::LabelStyleProperty, 3);

    m_closeAction = new QAction(this);
    m_closeAction->setObjectName(QStringLiteral("closeButton"));
    m_closeAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/close_16x16.png")}));
    // The button only reports the wish to close; the container does not hide itself here.
    connect(m_closeAction, &QAction::triggered, this, &PropertiesWidgetContainer::closeRequested);

    m_pinAction = new PinAction(this);
    m_pinAction->setObjectName(QStringLiteral("pinButton"));
    // Hidden until setPinnable(true), whereas the close button shows from the start.
    m_pinAction->setVisible(false);
    connect(m_pinAction, &QAction::toggled, this, &PropertiesWidgetContainer::pinToggled);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("headerToolBar"));
    m_toolBar->setBackgroundRole(QPalette::Highlight);
    m_toolBar->setAutoFillBackground(true);
    int const iconSize = static_cast<int>(Gorvik::dpiScaled(16));
    m_toolBar->setIconSize(QSize(iconSize, iconSize));

    // One tool button high, and pushing everything after it to the right.
    auto* const spacer = new QWidget(m_toolBar);
    spacer->setObjectName(QStringLiteral("headerSpacer"));
    QStyleOptionToolButton buttonOption;
    buttonOption.initFrom(m_toolBar);
    buttonOption.iconSize = m_toolBar->iconSize();
    QSize const buttonSize =
        m_toolBar->style()->sizeFromContents(QStyle::CT_ToolButton, &buttonOption, QSize(0, iconSize), m_toolBar);
    // The fixed height keeps the header as high as a tool button even while the pin and close
    // buttons are both hidden.
    spacer->setFixedHeight(buttonSize.height());
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The action that stands for the label is kept, because setPropertyModel() needs it as the
    // place to insert the toggle.
    m_headerLabelAction = m_toolBar->addWidget(m_headerLabel);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_pinAction);
    m_toolBar->addAction(m_closeAction);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_toolBar, 0, Qt::AlignTop);

    // An empty placeholder, replaced by the first real payload. It needs m_layout, so it comes
    // after the layout is made.
    setPayload(new QWidget);

    m_flashAnimation = HalcyteStyle::makeFlashAnimation(this);
    connect(m_flashAnimation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // When finished is emitted the animation is already stopped, so this last repaint brings back
    // the plain fill.
    connect(m_flashAnimation, &QVariantAnimation::finished, this, [this] { update(); });
}

PropertiesWidgetContainer::~PropertiesWidgetContainer() = default;

void PropertiesWidgetContainer::setPropertyModel(AbstractPropertyModel* model)
{
    if (propertyModel() == model)
        return;
    // The toggle was obtained from the old model, so it leaves the tool bar before the new model
    // is bound.
    if (m_toggleAction)
        m_toolBar->removeAction(m_toggleAction);
    m_toggleAction = nullptr;
    TranslatableWidget::setPropertyModel(model);
    // getToggleAction() asks the bound model, so this has to follow the rebinding above. Without a
    // model, or when the model has no such action, the header simply has no toggle.
    if (QAction* const toggle = getToggleAction()) {
        // Inserted before the label, which puts the toggle at the left end of the header.
        m_toolBar->insertAction(m_headerLabelAction, toggle);
        m_toggleAction = toggle;
    }
    updateHeaderText();
    refreshView();
}

QString PropertiesWidgetContainer::getHeaderText() const
{
    // An empty text makes updateHeaderText() fall back to the model's name.
    return {};
}

int PropertiesWidgetContainer::toggleActionId() const
{
    // The default id that getToggleAction() hands to the model; the header stays without a toggle
    // when the model answers null.
    return INT_MAX;
}

void PropertiesWidgetContainer::refreshView() {}

// The container disposes of the payload it replaces, so callers must not go on using the old one.
// Null removes the payload and leaves only the header; passing the current payload again changes
// nothing.
void PropertiesWidgetContainer::setPayload(QWidget* widget)
{
    if (widget == m_payload.data())
        return;
    if (QWidget* const old = m_payload.data()) {
        m_layout->removeWidget(old);
        old->setParent(nullptr);
        old->hide();
        // Deletion waits for the event loop, so a payload may be replaced from within a handler of
        // one of its own signals.
        old->deleteLater();
    }
    m_payload = widget;
    if (!widget)
        return;
    m_layout->addWidget(widget, 1);
    // Margins are set only on a layout that exists by now. A payload given its layout after this
    // call keeps that layout's own margins.
    if (QLayout* const inner = widget->layout()) {
        int const margin = static_cast<int>(Gorvik::dpiScaled(4));
        inner->setContentsMargins(margin, margin, margin, margin);
    }
}

QWidget* PropertiesWidgetContainer::payload() const
{
    return m_payload.data();
}

void PropertiesWidgetContainer::updateHeaderText()
{
    QString text = getHeaderText();
    // The subclass's text wins over the model's name; with neither, the label is emptied.
    if (text.isEmpty()) {
        if (AbstractPropertyModel* const model = propertyModel())
            text = model->name();
    }
    m_headerLabel->setText(text);
}

QAction* PropertiesWidgetContainer::getToggleAction() const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->action(toggleActionId()) : nullptr;
}

void PropertiesWidgetContainer::setCloseable(bool closeable)
{
    m_closeAction->setVisible(closeable);
}

void PropertiesWidgetContainer::setPinnable(bool pinnable)
{
    m_pinAction->setVisible(pinnable);
}

void PropertiesWidgetContainer::setPinned(bool pinned)
{
    // QAction emits toggled only for a change.
    m_pinAction->setChecked(pinned);
}

bool PropertiesWidgetContainer::isPinned() const
{
    return m_pinAction->isChecked();
}

void PropertiesWidgetContainer::flash()
{
    // start() does nothing on a running animation, so stopping first lets a second flash begin
    // from the start.
    m_flashAnimation->stop();
    m_flashAnimation->start();
}

double PropertiesWidgetContainer::getFrameRadius()
{
    return Gorvik::dpiScaled(4);
}

QAction* PropertiesWidgetContainer::pinAction() const
{
    return m_pinAction;
}

// Sets the button texts, which the constructor leaves unset. The header and the view are refreshed
// as well, since a subclass may build both from translated texts.
void PropertiesWidgetContainer::retranslate()
{
    m_pinAction->setText(QCoreApplication::translate("PropertiesWidgetContainer", "Pin"));
    m_closeAction->setText(QCoreApplication::translate("PropertiesWidgetContainer", "Close"));
    updateHeaderText();
    refreshView();
}

void PropertiesWidgetContainer::paintEvent(QPaintEvent*)
{
    QColor fill = HalcyteColours::nearBlack;
    // The flash colour applies only while the animation is active; otherwise the fill stays near
    // black.
    if (m_flashAnimation->state() != QAbstractAnimation::Stopped)
        fill = HalcyteStyle::makeFlashColour(*m_flashAnimation, HalcyteColours::nearBlack, HalcyteColours::blue);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(fill);
    painter.setPen(QPen(HalcyteColours::blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    double const radius = getFrameRadius();
    // The half-pixel inset centres the one-pixel pen on the outermost pixels. At a width of 200
    // the outline runs from 0.5 to 199.5, so the pen covers 0 to 200 and is not cut off at the
    // edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), radius, radius, Qt::AbsoluteSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// Passes actions added to this widget on to the header. The pin, close and toggle actions go
// straight into the tool bar and do not come through here.
void PropertiesWidgetContainer::actionEvent(QActionEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
        // Inserting before the pin keeps the order of adding: A and then B gives A, B, pin, close.
        // The position asked for on this widget is not looked at.
        m_toolBar->insertAction(m_pinAction, event->action());
        break;
    case QEvent::ActionRemoved:
        m_toolBar->removeAction(event->action());
        break;
    default:
        break;
    }
    TranslatableWidget::actionEvent(event);
}
