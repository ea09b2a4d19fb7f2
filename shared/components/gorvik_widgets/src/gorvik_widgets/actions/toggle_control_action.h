#pragma once

#include "toggle_control_type.h"

#include <QWidgetAction>

// The on/off switch a property model offers for one of its properties. It is
// checkable exactly when it has a look; each widget that shows it is a
// ToggleControlWidget of the look the action had when the widget was made.
// Owned by the model that makes it. GUI thread only.
class ToggleControlAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit ToggleControlAction(QObject* parent);
    ToggleControlAction(ToggleControlType type, QObject* parent);
    ~ToggleControlAction() override;

    ToggleControlType controlType() const { return m_type; }
    // Widgets already made keep their look.
    void setControlType(ToggleControlType type);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    ToggleControlType m_type = ToggleControlType::None;
};
