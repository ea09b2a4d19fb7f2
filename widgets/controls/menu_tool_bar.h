#pragma once

#include <QSize>
#include <QWidget>

#include <map>

class QAction;
class QToolButton;
class QVBoxLayout;

// A vertical column of tool buttons that mirrors the actions added to it:
// one button per action, top to bottom in the order added, visible exactly
// while its action is. GUI thread only.
class MenuToolBar : public QWidget
{
public:
    explicit MenuToolBar(QWidget* parent = nullptr);
    ~MenuToolBar() override;

    void setIconSize(QSize const& size);
    QSize iconSize() const { return m_iconSize; }
    // Removes every action, and so every button.
    void clear();
    // The button made for the action, null when none.
    QToolButton* buttonFor(QAction* action) const;

protected:
    void actionEvent(QActionEvent* event) override;

private:
    std::map<QAction*, QToolButton*> m_buttons;
    QVBoxLayout* m_layout;
    QSize m_iconSize = QSize(-1, -1);
};
