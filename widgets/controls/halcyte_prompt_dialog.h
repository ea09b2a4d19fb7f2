#pragma once

#include "halcyte_prompt_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QEventLoop>
#include <QString>

#include <optional>

// A full-page prompt that blocks its caller in a nested event loop until the
// user presses its button, a time-out runs out or it is hidden. A "%1" in the
// text shows the seconds left, counting down once a second. The owner shows
// the prompt before exec and hides or replaces it afterwards. GUI thread only.
class HalcytePromptDialog : public TranslatableWidget<HalcytePromptWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit HalcytePromptDialog(QWidget* parent = nullptr);
    ~HalcytePromptDialog() override;

    void setText(QString const& text);
    void setPixmap(QPixmap const& pixmap);
    // With no text the button shows the translated "OK".
    void setButtonText(std::optional<QString> const& text);

    // Runs until the button, the hiding of the prompt or, when seconds is not
    // 0, the time-out; returns 0 however it ends. The time-out stops with
    // it, so that it never reaches a later prompt.
    int exec(unsigned int seconds);
    bool isRunning() const { return m_loop.isRunning(); }
    // The running time-out timer, -1 when none.
    int timeoutTimerId() const { return m_timer; }

protected:
    void retranslate() override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stopTimer();

    QString m_template;
    std::optional<QString> m_buttonText;
    bool m_hasPlaceholder = false;
    unsigned int m_secondsLeft = 0;
    QEventLoop m_loop;
    int m_timer = -1;
};
