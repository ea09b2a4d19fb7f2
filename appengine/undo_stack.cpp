/*
 * Drives undo over a QUndoGroup whose active stack can be swapped, and keeps the two global
 * actions in step with it. Index changes of the active stack reach checkIndex, which weighs them
 * against the block point on top and sets enabled states and texts. performUndo tests the block
 * point once more by itself before it undoes.
 */
#include "undo_stack.h"
#include "halcyte_actions.h"

#include <commands/archive_command.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QKeySequence>
#include <QUndoGroup>
#include <QUndoStack>

UndoStack::UndoStack(std::optional<int> stackLength, QObject* parent)
    : QObject(parent)
{
    m_group = new QUndoGroup(this);
    // A QUndoStack whose parent is a QUndoGroup adds itself to that group, so no addStack call is
    // needed.
    m_mainStack = new QUndoStack(m_group);
    m_mainStack->setUndoLimit(stackLength.value_or(0));
    connect(m_group, &QUndoGroup::indexChanged, this, &UndoStack::checkIndex);

    m_undoAction = new QAction(this);
    QAction* const undo = m_undoAction;
    undo->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/undo_16x16.png"),
                                            QStringLiteral(":/icons/undo_22x22.png")}));
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, &UndoStack::performUndo);
    HalcyteActions::undo = undo;

    m_redoAction = new QAction(this);
    QAction* const redo = m_redoAction;
    redo->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/redo_16x16.png"),
                                            QStringLiteral(":/icons/redo_22x22.png")}));
    // The second key is for users used to the other common redo key; where
    // the platform's own redo key is the same, it is given once.
    QList<QKeySequence> redoKeys{QKeySequence(QKeySequence::Redo)};
    QKeySequence const secondRedoKey(QStringLiteral("Ctrl+Shift+Z"));
    if (!redoKeys.contains(secondRedoKey))
        redoKeys.append(secondRedoKey);
    redo->setShortcuts(redoKeys);
    redo->setShortcutContext(Qt::WindowShortcut);
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, m_mainStack, &QUndoStack::redo);
    HalcyteActions::redo = redo;

    // Activating a stack makes the group emit indexChanged, and checkIndex uses both actions, so
    // this has to come after they are made.
    m_group->setActiveStack(m_mainStack);
    undoTextChanged();
}

UndoStack::~UndoStack()
{
    // The actions go with this object; nobody may reach them afterwards.
    if (HalcyteActions::undo == m_undoAction)
        HalcyteActions::undo = nullptr;
    if (HalcyteActions::redo == m_redoAction)
        HalcyteActions::redo = nullptr;
}

void UndoStack::push(QUndoCommand* command)
{
    m_group->activeStack()->push(command);
}

void UndoStack::clear()
{
    m_group->activeStack()->clear();
}

void UndoStack::pushBlockIndex()
{
    QUndoStack* const active = m_group->activeStack();
    m_blockIndexes.emplace_back(active, active->index());
    // Recording a point does not move the index, so no signal comes and the check is run by hand.
    // The index equals the new point here, which turns Undo off.
    checkIndex(active->index());
}

void UndoStack::popBlockIndex()
{
    if (m_blockIndexes.empty())
        return;
    m_blockIndexes.pop_back();
    checkIndex(m_group->activeStack()->index());
}

void UndoStack::checkIndex(int index)
{
    bool allowed = false;
    if (!m_blockIndexes.empty()) {
        auto const& [stack, blockIndex] = m_blockIndexes.back();
        // With a point at index 5, Undo is off at 5 and on again at 6 after one edit. A point
        // binds only the stack it was taken on.
        allowed = index != blockIndex || m_group->activeStack() != stack;
    } else {
        allowed = m_group->canUndo();
    }
    m_undoAction->setEnabled(allowed);
    m_canUndo = allowed;
    m_redoAction->setEnabled(m_mainStack->canRedo());
    undoTextChanged();
}

void UndoStack::performUndo()
{
    if (!m_blockIndexes.empty()) {
        auto const& [stack, blockIndex] = m_blockIndexes.back();
        // With a point at 5, an index of 6 may still go back to 5, but at 5 or below nothing is
        // undone. The method is public, so it cannot count on the action being disabled.
        if (stack == m_group->activeStack() && blockIndex >= stack->index())
            return;
    }
    m_group->undo();
}

void UndoStack::undoTextChanged()
{
    QString const undoText = m_canUndo ? tr("Undo %1").arg(m_mainStack->undoText()) : tr("Undo");
    m_undoAction->setText(undoText);
    m_undoAction->setToolTip(undoText);

    QString const redoText = m_mainStack->canRedo() ? tr("Redo %1").arg(m_mainStack->redoText()) : tr("Redo");
    m_redoAction->setText(redoText);
    m_redoAction->setToolTip(redoText);
}

void UndoStack::retranslate()
{
    // command() hands out const pointers, hence the cast below; just the text is changed, so the
    // index and the order of commands stay as they are.
    for (int i = 0; i < m_mainStack->count(); ++i) {
        // Every command on the stack is an ArchiveCommand; anything else
        // keeps the text it has.
        if (auto const* command = dynamic_cast<ArchiveCommand const*>(m_mainStack->command(i)))
            const_cast<QUndoCommand*>(m_mainStack->command(i))->setText(command->title());
    }
    undoTextChanged();
}

void UndoStack::addUndoStack(QUndoStack* stack, bool makeActive)
{
    m_group->addStack(stack);
    if (makeActive)
        m_group->setActiveStack(stack);
}

void UndoStack::removeUndoStack(QUndoStack* stack)
{
    m_group->removeStack(stack);
    // Removing the active stack leaves the group with none, and push(), clear() and the block
    // methods dereference the active stack, so the main one is put in place at once.
    m_group->setActiveStack(m_mainStack);
    // Points hold bare stack pointers. The loop ends at the first point that belongs to another
    // stack.
    while (!m_blockIndexes.empty() && m_blockIndexes.back().first == stack)
        m_blockIndexes.pop_back();
}

void UndoStack::setActiveUndoStack(QUndoStack* stack)
{
    if (!m_group->stacks().contains(stack))
        m_group->addStack(stack);
    m_group->setActiveStack(stack);
}

void UndoStack::setCanUndo(bool canUndo)
{
    // Holds until the next checkIndex call, which works the state out anew.
    m_undoAction->setEnabled(canUndo);
    m_canUndo = canUndo;
    m_redoAction->setEnabled(m_mainStack->canRedo());
}

void UndoStack::setStackLength(std::optional<int> stackLength)
{
    // Qt accepts a new limit only while the stack is empty; otherwise it prints a warning and
    // keeps the old one. 0 is its value for no limit.
    m_mainStack->setUndoLimit(stackLength.value_or(0));
}
