#pragma once

#include <QObject>

#include <deque>
#include <optional>
#include <utility>

class QAction;
class QUndoCommand;
class QUndoGroup;
class QUndoStack;

// The application's undo history: a group holding the main stack (and any
// stacks a part adds for a while), the global Undo and Redo actions with
// their enabled state and texts, and a stack of block points. While an
// editing task holds a block point, its own edits can be undone one by one
// but nothing from before the task began. Made once by the engine's
// user-interface core, which owns it. GUI thread only.
class UndoStack : public QObject
{
    Q_OBJECT

public:
    // A length limits the main stack to that many commands (the oldest are
    // dropped); none means no limit. Creates HalcyteActions::undo and redo.
    explicit UndoStack(std::optional<int> stackLength, QObject* parent = nullptr);
    ~UndoStack() override;

    // Pushes on the active stack, which takes ownership and redoes the
    // command at once (and may merge it into the one on top).
    void push(QUndoCommand* command);
    void clear();

    // Records the active stack's index as the point an editing task cannot
    // undo past; points nest, the last pushed rules until popped.
    void pushBlockIndex();
    // Ignored when no point is held.
    void popBlockIndex();

    // Makes every command's text again in the current language, then the
    // actions' texts.
    void retranslate();

    void addUndoStack(QUndoStack* stack, bool makeActive);
    // Makes the main stack active again and drops the block points of the
    // removed stack that are on top.
    void removeUndoStack(QUndoStack* stack);
    void setActiveUndoStack(QUndoStack* stack);
    // Sets the Undo action's state directly; the texts are left as they are.
    void setCanUndo(bool canUndo);
    void setStackLength(std::optional<int> stackLength);

    QUndoStack* mainStack() const { return m_mainStack; }
    QUndoGroup* group() const { return m_group; }
    bool canUndo() const { return m_canUndo; }

public slots:
    void checkIndex(int index);
    // Undoes on the active stack unless that would go past the block point on top.
    void performUndo();

private:
    void undoTextChanged();

    QUndoStack* m_mainStack = nullptr;
    // The same actions as HalcyteActions::undo and redo, kept here so that
    // this object never reaches another object's actions.
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QUndoGroup* m_group = nullptr;
    bool m_canUndo = false;
    std::deque<std::pair<QUndoStack*, int>> m_blockIndexes;
};
