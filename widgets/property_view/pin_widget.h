#pragma once

#include <QIcon>
#include <QToolButton>

class QActionEvent;
class QEvent;
class QPaintEvent;

// The button of a pin action: a pushed-in pin while checked, a loose one
// while not, and never drawn pressed. Owned by the tool bar that shows it;
// GUI thread only.
class PinWidget : public QToolButton
{
    Q_OBJECT

public:
    explicit PinWidget(QWidget* parent = nullptr);
    ~PinWidget() override;

protected:
    void nextCheckState() override;
    void actionEvent(QActionEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updatePinIcon();

    QIcon m_pinOnIcon;
    QIcon m_pinOffIcon;
};
