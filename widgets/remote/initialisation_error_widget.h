#pragma once

#include <widgets/main_window/pages/initialisation_error_page.h>

#include <QEventLoop>

class DeviceRenderLabel;
class QKeyEvent;
class QLabel;
class QPushButton;

// The page that reports the processor components that failed while it
// booted: the model's picture, "Hardware Failure", the failed components
// and an OK button. exec() waits until OK, Escape or the page's hiding.
// GUI thread only.
class InitialisationErrorWidget : public InitialisationErrorPage
{
    Q_OBJECT
public:
    explicit InitialisationErrorWidget(QWidget* parent = nullptr);
    ~InitialisationErrorWidget() override;

    void setPlatformConfiguration(unsigned int initResult,
                                  std::shared_ptr<PlatformConfiguration> const& configuration) override;
    // Always 0.
    void exec() override;

    QLabel* componentsLabel() const { return m_componentsLabel; }
    QLabel* listLabel() const { return m_listLabel; }
    QPushButton* okButton() const { return m_okButton; }
    bool waiting() const { return m_loop.isRunning(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DeviceRenderLabel* m_renderLabel = nullptr;
    QLabel* m_componentsLabel = nullptr;
    QLabel* m_listLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QEventLoop m_loop;
    unsigned int m_initResult = 0;
};
