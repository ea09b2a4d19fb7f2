#pragma once

#include <QCheckBox>

class QAction;

// A check box that mirrors and drives one checkable action (not owned):
// changes of the action show in the box without the box emitting, and
// clicking the box triggers the action. GUI thread only.
class ActionCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit ActionCheckBox(QWidget* parent = nullptr);
    explicit ActionCheckBox(QAction* action, QWidget* parent = nullptr);
    ~ActionCheckBox() override;

    QAction* action() const { return m_action; }
    // Unbinds the previous action; a non-null one is made checkable.
    void setAction(QAction* action);

    bool isTextVisible() const { return m_textVisible; }
    // Shows the action's text beside the box.
    void setTextVisible(bool visible);

    void updateFromAction();

protected:
    void nextCheckState() override;
    void actionEvent(QActionEvent* event) override;

private:
    QAction* m_action = nullptr;
    bool m_textVisible = false;
};
