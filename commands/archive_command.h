#pragma once

#include <gorvik_core/smart_ptr.h>

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <optional>

// The base of every undoable edit of a project. Each run, forwards (redo) or
// backwards (undo), happens inside exactly one edit context of the current
// database and is committed at its end; a database error drops the run's
// context, so the database keeps its state from before the run. The undo
// text is kept as a function, so that it can be made again in a new language.
// Concrete commands supply the edit, its inverse, an optional check
// (prepare) and the hooks around the context; they never override redo or
// undo. Commands are made, run, undone and redone on the GUI thread only.
class ArchiveCommand : public QUndoCommand
{
public:
    using TitleFunction = std::function<QString()>;
    // The application's command runner: takes the command out of the owner
    // when it accepts it and returns whether it did.
    using Runner = std::function<bool(smart_ptr<ArchiveCommand>&)>;

    // Calls title once for the command's text; an empty title function is a
    // programming error (std::invalid_argument).
    explicit ArchiveCommand(TitleFunction title, QUndoCommand* parent = nullptr);
    ~ArchiveCommand() override;

    void undo() final;
    void redo() final;

    // True when the command may run; a refusal may set errorMessage.
    virtual bool prepare();

    // 0: never run; 1: the last run was a redo; 2: the last run was an undo.
    // Written at the end of a run, so the edit and the hooks see the
    // previous run's state.
    int state() const { return m_state; }
    std::optional<QString> const& errorMessage() const { return m_errorMessage; }
    // The command's undo text in the current language.
    QString title() const { return m_titleFunction(); }

    // Hands the command to the application's runner and returns its result;
    // a command the runner refused is deleted before this returns.
    static bool execute(std::unique_ptr<ArchiveCommand> command);
    // The same; a refused command stays with the caller.
    static bool execute(smart_ptr<ArchiveCommand>& command);

    // The application object installs its runner while it exists; an empty
    // one removes it. Without a runner every execute fails with a logged error.
    static void setRunner(Runner runner);

protected:
    virtual void doArchiveEdit() = 0;
    virtual void undoArchiveEdit() = 0;
    // Before the edit context is opened; an exception from here ends the run
    // before any context exists.
    virtual void aboutToCreateContext();
    // After the edit context has committed.
    virtual void contextCommitted();
    // After the edit context has been closed, also when the run failed.
    virtual void contextDestroyed();

    void setErrorMessage(QString const& message) { m_errorMessage = message; }

    // The next merge identity: a mergeable class keeps the first value it
    // draws in a function-local static of its id(), so identities follow the
    // order in which classes are first asked, from 0.
    static int nextMergeId();

private:
    void run(bool forwards);

    std::optional<QString> m_errorMessage;
    TitleFunction m_titleFunction;
    int m_state = 0;
};
