#pragma once

#include <QToolButton>

// A tool button that hides itself while its default action is invisible.
// GUI thread only.
class GorvikToolButton : public QToolButton
{
public:
    explicit GorvikToolButton(QWidget* parent = nullptr);

protected:
    void actionEvent(QActionEvent* event) override;
    bool event(QEvent* event) override;
};
