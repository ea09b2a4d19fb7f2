#pragma once

#include <QLabel>

class QPaintEvent;

// The label beside a property that a live control can drive: a white ring
// at its right edge while controlled, filled red while the control is
// driving the value. Owned by its form; GUI thread only.
class ControlledPropertyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ControlledPropertyLabel(QWidget* parent = nullptr);
    ~ControlledPropertyLabel() override;

    // Repaints only when either changed.
    void setControlled(bool controlled, bool active);
    bool isControlled() const { return m_controlled; }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_controlled = false;
    bool m_active = false;
};
