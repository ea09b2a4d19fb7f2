/*
 * Keeps the text as a template and waits in a member event loop while at most one Qt timer
 * measures the time-out. The button, the timer and the hide event all end that one loop. Control
 * then returns to exec, which stops the timer before it hands back the result.
 */
#include "halcyte_prompt_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

HalcytePromptDialog::HalcytePromptDialog(QWidget* parent)
    : TranslatableWidget<HalcytePromptWidget, Ui::NoForm>(parent)
{
    connect(button(), &QPushButton::clicked, &m_loop, &QEventLoop::quit);
    retranslate();
}

HalcytePromptDialog::~HalcytePromptDialog()
{
    stopTimer();
}

void HalcytePromptDialog::setText(QString const& text)
{
    m_template = text;
    m_hasPlaceholder = text.contains(QStringLiteral("%1"));
    // Until exec puts in the real number, a marker shows 0: "Closing in %1 s" reads "Closing in 0
    // s".
    label()->setText(m_hasPlaceholder ? text.arg(0) : text);
}

void HalcytePromptDialog::setPixmap(QPixmap const& pixmap)
{
    setPicture(pixmap);
    update();
}

void HalcytePromptDialog::setButtonText(std::optional<QString> const& text)
{
    m_buttonText = text;
    retranslate();
}

void HalcytePromptDialog::retranslate()
{
    button()->setText(m_buttonText ? *m_buttonText : tr("OK"));
    button()->show();
}

int HalcytePromptDialog::exec(unsigned int seconds)
{
    stopTimer();
    if (seconds != 0) {
        // With a marker the timer has to tick each second to redraw the label. Without one a
        // single tick is enough: 5 seconds give one interval of 5000 ms.
        if (m_hasPlaceholder) {
            m_secondsLeft = seconds;
            label()->setText(m_template.arg(seconds));
            m_timer = startTimer(1000, Qt::CoarseTimer);
        } else {
            m_timer = startTimer(static_cast<int>(seconds * 1000), Qt::CoarseTimer);
        }
    }
    int const result = m_loop.exec();
    stopTimer();
    return result;
}

void HalcytePromptDialog::timerEvent(QTimerEvent* event)
{
    if (m_timer == -1 || event->timerId() != m_timer)
        return;
    if (m_hasPlaceholder) {
        --m_secondsLeft;
        // Starting from 3, the label reads 3, 2, 1, and the third tick ends the loop without
        // showing 0.
        if (m_secondsLeft != 0) {
            label()->setText(m_template.arg(m_secondsLeft));
            return;
        }
    }
    stopTimer();
    m_loop.quit();
}

void HalcytePromptDialog::hideEvent(QHideEvent* event)
{
    if (m_loop.isRunning())
        m_loop.exit(0);
    TranslatableWidget<HalcytePromptWidget, Ui::NoForm>::hideEvent(event);
}

void HalcytePromptDialog::stopTimer()
{
    if (m_timer != -1) {
        killTimer(m_timer);
        m_timer = -1;
    }
}
