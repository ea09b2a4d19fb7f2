#pragma once

#include <QPointer>
#include <QWidget>

#include <map>

class HalcyteToolPageWidget;
class QAction;
class QActionGroup;
class QIcon;
class QStackedWidget;

// A stack of pages of which one is shown, with one checkable action per page
// (added to this widget, so that an owner can put them in a tool bar or a
// menu); triggering an action raises its page. Before a page holding
// uncommitted changes is left, or the widget hidden, the user is asked to
// apply or discard them, or to stay. The actions belong to their pages and
// die with them; the widget holds them by guarded pointer and never triggers
// a deleted one. GUI thread only.
class HalcytePagedToolWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HalcytePagedToolWidget(QWidget* parent = nullptr);
    ~HalcytePagedToolWidget() override;

    // Adds the page under id (a later page of the same id takes the id's
    // action slot); the current page stays. The action is owned by the page.
    QAction* addPage(QWidget* page, QString const& title, QIcon const& icon, int id);
    QAction* getActionForPage(int id) const;
    // Triggers the id's action; without one, unless noFallback, the first
    // visible and enabled action in ascending id order.
    void setPage(int id, bool noFallback);
    void triggerFirstVisibleAction();
    int currentPage() const { return m_currentPage; }
    QStackedWidget* pageStack() const { return m_stack; }

    // Whether the current page may be left: true unless the user keeps its
    // uncommitted changes by cancelling.
    bool checkCommit();
    // Asks the user about the page's uncommitted changes; Apply commits and
    // Discard cancels them (true), Cancel or closing the box keeps them
    // (false), as does a commit that left them pending.
    bool tryCommit(HalcyteToolPageWidget* page);

    // Hiding waits for checkCommit.
    void setVisible(bool visible) override;

protected:
    // Called after each page change with the new page's id.
    virtual void pageRaised(int page);
    void actionEvent(QActionEvent* event) override;
    // Closing waits for checkCommit too, so that close() reports a refusal.
    void closeEvent(QCloseEvent* event) override;

private:
    void raisePageForAction(QAction* action);
    QAction* firstVisibleEnabledAction() const;
    // The stored action of the id unless deleted or being removed.
    QAction* liveAction(int id) const;

    QStackedWidget* m_stack;
    QActionGroup* m_actionGroup;
    std::map<int, QPointer<QAction>> m_pageActions;
    int m_currentPage = -1;
    // The close just accepted already asked; the hide that follows must not.
    bool m_closeChecked = false;
    // The action whose removal is being handled; it counts as gone.
    QAction* m_removing = nullptr;
};
