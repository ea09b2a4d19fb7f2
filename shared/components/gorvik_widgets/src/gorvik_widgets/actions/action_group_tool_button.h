#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QToolButton>

class QActionGroup;
class QMenu;

// A tool button that stands for an exclusive action group: it shows the
// checked action's text and icon, offers every action of the group in its
// drop-down menu and steps through the enabled ones with the mouse wheel.
// The group is not owned; the menu is. GUI thread only.
class ActionGroupToolButton : public TranslatableWidget<QToolButton, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit ActionGroupToolButton(QWidget* parent = nullptr);
    ActionGroupToolButton(QAction* action, QWidget* parent);
    ~ActionGroupToolButton() override;

    // Not null.
    void setActionGroup(QActionGroup* group);
    QActionGroup* actionGroup() const { return m_group; }

public slots:
    // Shows the action when it is one of the menu's, else nothing.
    void setAction(QAction* action);
    void doRetranslate();

protected:
    void wheelEvent(QWheelEvent* event) override;
    // The actions are re-texted by their owners on the same language change:
    // the button takes their texts once they have.
    void retranslate() override;

private:
    QPointer<QActionGroup> m_group;
    QMenu* m_menu = nullptr;
    // Would stand in when no action is checked; nothing sets it yet.
    QAction* m_fallbackAction = nullptr;
};
