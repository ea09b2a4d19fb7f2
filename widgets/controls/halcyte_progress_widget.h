#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

#include <functional>
#include <memory>

class DeviceRenderLabel;
class NotificationToolBar;
class PlatformConfiguration;
class ProgressHandler;
class QLabel;
class QProgressBar;
class QPushButton;

// The full page shown while a long operation runs on the GUI thread: the
// processor's picture, an optional message, a progress text, a bar with its
// percentage and a Cancel button that cancels the bound handler. Its setters
// repaint at once, since the operation holds the GUI thread; unchanged
// progress repaints at most once per 31 ms to keep a busy bar moving.
// GUI thread only.
class HalcyteProgressWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    HalcyteProgressWidget(ProgressHandler* handler, QWidget* parent = nullptr);
    ~HalcyteProgressWidget() override;

    void setProgressHandler(ProgressHandler* handler);
    void setCancelVisible(bool visible);
    void showMessage(QString const& message);
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);

    // total 0 shows a busy bar without a percentage.
    virtual void setProgress(unsigned long value, unsigned long maximum);
    virtual void setText(QString const& text);
    virtual void cancel();

    // The millisecond clock of the repaint limit (the boot clock by default).
    void setClock(std::function<qint64()> clock);

    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* textLabel() const { return m_textLabel; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* percentageLabel() const { return m_percentageLabel; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    DeviceRenderLabel* renderLabel() const { return m_renderLabel; }

protected:
    void retranslate() override;
    ProgressHandler* progressHandler() const { return m_handler; }

private:
    ProgressHandler* m_handler;
    NotificationToolBar* m_notificationToolBar;
    DeviceRenderLabel* m_renderLabel;
    QLabel* m_messageLabel;
    QLabel* m_textLabel;
    QProgressBar* m_progressBar;
    QLabel* m_percentageLabel;
    QPushButton* m_cancelButton;
    qint64 m_lastUpdate = 0;
    std::function<qint64()> m_clock;
};
