#pragma once

#include "action_context.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class Group;
class QAction;
class QMenu;
class QPoint;
class QVariant;

namespace Archive {
class ArrayChangeSignal;
}

// The registry of the engine's own actions (on-screen colour adjustment,
// grouping, free rotation, sending to the back, disassociating), of one
// action per group of the open project, and the builder and runner of the
// canvas context menus. The menus combine these actions with the global
// HalcyteActions (a null global action is left out) and the generated "Add To
// Group" and "Move To Layer" sub-menus. While a menu runs, currentContext
// says what it was opened on; the handlers of its actions read it. One per
// process, made by the first get() and deleted by cleanup(); GUI thread only.
class ActionManager : public QObject
{
    Q_OBJECT

public:
    enum ActionId : unsigned int {
        NoAction = 0,
        CommitIvraMode = 1,
        DiscardIvraMode = 2,
        CopyIvraSettings = 3,
        PasteIvraSettings = 4,
        ExportIvraSettings = 5,
        ImportIvraSettings = 6,
        GroupSelection = 7,
        UngroupSelection = 8,
        RemoveSelectionFromGroup = 9,
        RotateSelection = 10,
        SendSelectionToBack = 11,
        DisassociateSelection = 12,
    };

    static ActionManager* get();
    static void cleanup();

    ~ActionManager() override;

    // Null for an unknown id.
    QAction* getAction(ActionId id);
    QAction const* getAction(ActionId id) const;
    // Registers or replaces the action of an id; the previous one is not
    // deleted. Id 0 is ignored.
    void addAction(ActionId id, QAction* action);
    // Null when the group has none.
    QAction* getGroupAction(unsigned int groupId) const;

    void retranslateActions();
    // false disables the actions that the selection enables; true changes nothing.
    void setEnabled(bool enabled);
    void activateGui();
    void deactivateGui();

    void onProjectOpened();
    void onProjectClosed();
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
    void updateGroupAction(Group const& group);
    void removeGroupAction(Group const& group);

    // Shows the menu of the context modally at the screen position; returns
    // when it closes. A context that names nothing known shows no menu.
    void execContextMenu(ActionContext const& context, QPoint const& screenPosition);

    // Each returns a new menu owned by the caller; sub-menus belong to the
    // parent menu given.
    QMenu* makeFixtureMenu(unsigned int fixtureId);
    QMenu* makeGroupMenu(unsigned int groupId);
    QMenu* makePanelMenu(unsigned int panelId);
    QMenu* makeCanvasMenu();
    QMenu* makeIvraModuleMenu();
    QMenu* makeAddToGroupSubMenu(QMenu& parentMenu);
    QMenu* makeLayerSubMenu(QMenu& parentMenu);

    // Sets the action's "badge" property and tells every widget showing it.
    static void setActionBadge(QAction* action, QVariant& value);

    // Empty except while a context menu runs.
    ActionContext currentContext;
    // The menu being shown; null otherwise.
    QMenu* currentMenu = nullptr;

signals:
    void addToGroupTriggered(QAction* action);
    void setLayerOfSelectedFixturesTriggered(int layerId);
    void closeContextMenu();

private:
    ActionManager();

    std::map<ActionId, QAction*> m_actions;
    std::map<unsigned int, std::unique_ptr<QAction>> m_groupActions;
};
