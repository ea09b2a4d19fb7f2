/*
 * Keeps one exclusive checkable action per page and lets them drive everything: setPage, the
 * fallback and the user all trigger an action, and the group's signal leads to raisePageForAction,
 * which switches the stack. Leaving a page, hiding and closing pass through checkCommit, which can
 * refuse. m_currentPage names the page last raised through its action, and the map finds that
 * action again. When the checked action is removed, disabled or hidden, actionEvent moves on to
 * another.
 */
#include "halcyte_paged_tool_widget.h"

#include "halcyte_tool_page_widget.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

HalcytePagedToolWidget::HalcytePagedToolWidget(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget)
    , m_actionGroup(new QActionGroup(this))
{
    m_actionGroup->setExclusive(true);
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack, 1);
    connect(m_actionGroup, &QActionGroup::triggered, this, &HalcytePagedToolWidget::raisePageForAction);
}

HalcytePagedToolWidget::~HalcytePagedToolWidget()
{
    // The pages die with the stack below; their actions' removal must not
    // select other pages of a widget that is going away.
    disconnect(m_actionGroup, nullptr, this, nullptr);
    m_pageActions.clear();
}

QAction* HalcytePagedToolWidget::addPage(QWidget* page, QString const& title, QIcon const& icon, int id)
{
    // The stack shows its first page at once, yet m_currentPage stays -1 and pageRaised is not
    // called until an action is triggered.
    m_stack->addWidget(page);
    // The page must be the action's parent: raisePageForAction and checkCommit find the page
    // through it.
    auto* const action = new QAction(icon, title, page);
    action->setData(id);
    action->setCheckable(true);
    m_actionGroup->addAction(action);
    // Adding the action to this widget is also what makes its changes and its removal arrive in
    // actionEvent.
    addAction(action);
    m_pageActions[id] = action;
    return action;
}

QAction* HalcytePagedToolWidget::getActionForPage(int id) const
{
    return liveAction(id);
}

void HalcytePagedToolWidget::setPage(int id, bool noFallback)
{
    if (QAction* const action = liveAction(id)) {
        action->trigger();
        return;
    }
    if (!noFallback)
        triggerFirstVisibleAction();
}

void HalcytePagedToolWidget::triggerFirstVisibleAction()
{
    if (QAction* const action = firstVisibleEnabledAction())
        action->trigger();
}

QAction* HalcytePagedToolWidget::liveAction(int id) const
{
    auto const found = m_pageActions.find(id);
    if (found == m_pageActions.end() || !found->second || found->second == m_removing)
        return nullptr;
    return found->second;
}

QAction* HalcytePagedToolWidget::firstVisibleEnabledAction() const
{
    // The map is ordered by id, so the lowest suitable id wins whatever the order in which pages
    // were added.
    for (auto const& entry : m_pageActions) {
        QAction* const action = entry.second;
        if (action && action != m_removing && action->isVisible() && action->isEnabled())
            return action;
    }
    return nullptr;
}

void HalcytePagedToolWidget::raisePageForAction(QAction* action)
{
    int const id = action->data().toInt();
    // Triggering the current page's action again neither asks about changes nor calls pageRaised.
    if (id == m_currentPage)
        return;
    if (checkCommit()) {
        if (auto* const page = qobject_cast<QWidget*>(action->parent()))
            m_stack->setCurrentWidget(page);
        // Set before the call, so that an override of pageRaised already sees the new page in
        // currentPage().
        m_currentPage = id;
        pageRaised(id);
        return;
    }
    // The group has already checked the new action: the current page's goes
    // back on.
    if (QAction* const current = liveAction(m_currentPage)) {
        QSignalBlocker const blocker(m_actionGroup);
        // setChecked does not emit triggered, so this does not enter the method again; the
        // exclusive group unchecks the refused action.
        current->setChecked(true);
        update();
    }
}

bool HalcytePagedToolWidget::checkCommit()
{
    QAction* const current = liveAction(m_currentPage);
    // With no page raised yet, or the current action deleted or being removed, there is nothing to
    // ask about.
    if (m_stack->count() == 0 || !current)
        return true;
    auto* const page = dynamic_cast<HalcyteToolPageWidget*>(current->parent());
    if (page && page->hasUncommittedChanges())
        return tryCommit(page);
    return true;
}

bool HalcytePagedToolWidget::tryCommit(HalcyteToolPageWidget* page)
{
    QMessageBox box(this);
    box.setWindowTitle(tr("Discard changes"));
    box.setText(tr("There are uncommitted changes."));
    box.setInformativeText(tr("Do you want to commit them?"));
    box.addButton(QMessageBox::Apply);
    box.addButton(QMessageBox::Discard);
    box.addButton(QMessageBox::Cancel);
    // exec runs its own event loop, so other events are handled while the box is open, and the
    // page has to outlive it.
    box.exec();
    QAbstractButton* const clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Apply)) {
        // A commit that could not be sent keeps its edits (and has said
        // so): the page stays, so that they are not left behind unseen.
        page->commit();
        return !page->hasUncommittedChanges();
    }
    if (clicked == box.button(QMessageBox::Discard)) {
        page->cancel();
        return true;
    }
    return false;
}

void HalcytePagedToolWidget::setVisible(bool visible)
{
    // A widget that is already hidden has nothing to ask about.
    bool const asked = std::exchange(m_closeChecked, false);
    if (!visible && !isHidden() && !asked && !checkCommit())
        return;
    QWidget::setVisible(visible);
}

void HalcytePagedToolWidget::closeEvent(QCloseEvent* event)
{
    if (isHidden()) {
        event->accept();
        return;
    }
    if (!checkCommit()) {
        event->ignore();
        return;
    }
    m_closeChecked = true;
    event->accept();
}

void HalcytePagedToolWidget::pageRaised(int)
{
}

void HalcytePagedToolWidget::actionEvent(QActionEvent* event)
{
    QAction* const action = event->action();
    bool const removed = event->type() == QEvent::ActionRemoved;
    bool const lost = removed ? action->isChecked()
                              : event->type() == QEvent::ActionChanged && action->isChecked()
                                    && (!action->isEnabled() || !action->isVisible());
    if (lost) {
        // A removed action may be dying with its page: it is neither
        // selected again nor asked about.
        QAction* const previous = m_removing;
        // A removed action can still be visible and enabled, so this mark is what excludes it from
        // the search. A disabled or hidden one fails that test by itself.
        if (removed)
            m_removing = action;
        triggerFirstVisibleAction();
        // The earlier value is put back instead of null, because triggering can lead to another
        // removal inside this one.
        m_removing = previous;
    }
    QWidget::actionEvent(event);
}
