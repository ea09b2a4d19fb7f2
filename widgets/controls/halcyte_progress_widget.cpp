/*
 * Lays out the progress page in one column and updates it from calls made by the running
 * operation. Texts are repainted directly because a plain update would wait for the event loop.
 * setProgress drives the bar and the percentage and uses the clock to limit repaints when nothing
 * has changed.
 */
#include "halcyte_progress_widget.h"

#include "device_render_label.h"

#include <widgets/notifications/notification_tool_bar.h>

#include <gorvik_core/progress_handler.h>
#include <os/time.h>

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* horizontalLine()
{
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine);
    return line;
}

// The font comes by value, so only the copy's size changes. The constructor can pass font() in its
// initialiser list because the QWidget base is already built by then.
QLabel* centredLabel(QFont font, double pointSize)
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignHCenter);
    font.setPointSizeF(pointSize);
    label->setFont(font);
    return label;
}

} // namespace

HalcyteProgressWidget::HalcyteProgressWidget(ProgressHandler* handler, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_handler(handler)
    , m_notificationToolBar(new NotificationToolBar(this))
    , m_renderLabel(new DeviceRenderLabel)
    , m_messageLabel(centredLabel(font(), 18.0))
    , m_textLabel(centredLabel(font(), 14.0))
    , m_progressBar(new QProgressBar)
    , m_percentageLabel(centredLabel(font(), 14.0))
    , m_cancelButton(new QPushButton)
    , m_clock(&Time::millisecsSinceBoot)
{
    m_notificationToolBar->setEnabled(false);
    m_messageLabel->hide();
    m_progressBar->setFixedWidth(400);
    // The bar's own text is off because m_percentageLabel shows the figure.
    m_progressBar->setTextVisible(false);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_notificationToolBar);
    page->addWidget(horizontalLine());
    page->addWidget(m_renderLabel, 0, Qt::AlignCenter);

    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(horizontalLine());
    column->addWidget(m_messageLabel);
    column->addWidget(m_textLabel);
    column->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    column->addWidget(m_percentageLabel);
    column->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    page->addWidget(inner);

    // The lambda calls the virtual cancel, so an override in a derived class receives the click.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    m_renderLabel->updatePixmap();
    retranslate();
}

HalcyteProgressWidget::~HalcyteProgressWidget() = default;

void HalcyteProgressWidget::retranslate()
{
    m_cancelButton->setText(tr("Cancel"));
}

void HalcyteProgressWidget::setProgressHandler(ProgressHandler* handler)
{
    // The handler is not owned: it must stay valid until it is replaced, and null turns cancel
    // into a no-op.
    m_handler = handler;
}

void HalcyteProgressWidget::setCancelVisible(bool visible)
{
    m_cancelButton->setVisible(visible);
}

void HalcyteProgressWidget::showMessage(QString const& message)
{
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    m_messageLabel->repaint();
}

void HalcyteProgressWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_renderLabel->setPlatformConfiguration(configuration);
}

void HalcyteProgressWidget::setProgress(unsigned long value, unsigned long maximum)
{
    if (maximum != 0) {
        // Widened to 64 bits before the multiplication, which could overflow a 32-bit unsigned
        // long. The division rounds down, so 199 of 200 shows 99% and 100% appears only once the
        // maximum is reached.
        quint64 const percent = quint64(value) * 100 / maximum;
        m_percentageLabel->setText(QString::number(percent) + QLatin1Char('%'));
        m_percentageLabel->show();
    } else {
        m_percentageLabel->hide();
    }

    qint64 const now = m_clock();
    // With a maximum of 0 the value is not compared, so a busy bar counts as unchanged and goes to
    // the timed repaint.
    if (m_progressBar->maximum() != static_cast<int>(maximum)
        || (maximum != 0 && m_progressBar->value() != static_cast<int>(value))) {
        // The maximum goes first, because the bar ignores a value outside its range: 150 would be
        // lost while the maximum was still 100.
        m_progressBar->setMaximum(static_cast<int>(maximum));
        m_progressBar->setValue(static_cast<int>(value));
        m_lastUpdate = now;
    } else if (now - m_lastUpdate > 30) {
        // After an update at 1000 ms a call at 1030 does nothing and one at 1031 repaints.
        m_progressBar->repaint();
        m_textLabel->repaint();
        m_lastUpdate = now;
    }
}

void HalcyteProgressWidget::setText(QString const& text)
{
    m_textLabel->setText(text);
    m_textLabel->repaint();
}

void HalcyteProgressWidget::cancel()
{
    if (m_handler)
        m_handler->cancel();
}

void HalcyteProgressWidget::setClock(std::function<qint64()> clock)
{
    // The clock must be callable, as setProgress calls it each time. m_lastUpdate keeps the old
    // clock's time, so a new clock that runs behind it gives no timed repaint until it has caught
    // up.
    m_clock = std::move(clock);
}
