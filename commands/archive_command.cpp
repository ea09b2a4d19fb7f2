/*
 * Runs an edit and its inverse through one shared path, which opens a context, calls the matching
 * virtual method, commits and reports database errors to the log. The static execute functions
 * pass new commands to a replaceable runner, and refuse them while none is set.
 */
#include <commands/archive_command.h>
#include <commands/unique_instance.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>

#include <os/logging.h>

#include <stdexcept>

namespace {

// A function-local static, so the runner exists at its first use whatever the order of static
// initialisation.
ArchiveCommand::Runner& runner()
{
    static ArchiveCommand::Runner r;
    return r;
}

// Checked while the base class is being built, before the title is called and before the function
// is moved into the member.
ArchiveCommand::TitleFunction const& checkedTitle(ArchiveCommand::TitleFunction const& title)
{
    if (!title)
        throw std::invalid_argument("ArchiveCommand: empty title function");
    return title;
}

} // namespace

ArchiveCommand::ArchiveCommand(TitleFunction title, QUndoCommand* parent)
    : QUndoCommand(checkedTitle(title)(), parent)
    , m_titleFunction(std::move(title))
{
}

ArchiveCommand::~ArchiveCommand() = default;

void ArchiveCommand::undo()
{
    run(false);
}

void ArchiveCommand::redo()
{
    run(true);
}

void ArchiveCommand::run(bool forwards)
{
    // Outside the try block: an exception from this hook reaches the caller and leaves the state
    // unchanged.
    aboutToCreateContext();
    try {
        Archive::EditContext context(false, 0);
        if (forwards)
            doArchiveEdit();
        else
            undoArchiveEdit();
        context.commit();
        contextCommitted();
    } catch (Archive::archive_exception const& error) {
        // The context is closed by now and its changes are dropped; the
        // command keeps its place on the undo stack, but the failure must
        // leave a trace for whoever wonders why the edit did not happen.
        Logging::_gLog(Logging::UserError, QStringLiteral("%1 of \"%2\" failed: %3")
                                       .arg(forwards ? QStringLiteral("Redo") : QStringLiteral("Undo"), text(),
                                            QString::fromLatin1(error.what())));
    }
    // The context object has left its scope here, after success and after a logged database error
    // alike. Other exceptions skip this hook.
    contextDestroyed();
    m_state = forwards ? 1 : 2;
}

bool ArchiveCommand::prepare()
{
    return true;
}

void ArchiveCommand::aboutToCreateContext()
{
}

void ArchiveCommand::contextCommitted()
{
}

void ArchiveCommand::contextDestroyed()
{
}

bool ArchiveCommand::execute(std::unique_ptr<ArchiveCommand> command)
{
    smart_ptr<ArchiveCommand> owner(command.release());
    return execute(owner);
}

bool ArchiveCommand::execute(smart_ptr<ArchiveCommand>& command)
{
    if (!command)
        return false;
    if (!runner()) {
        Logging::_gLog(Logging::UserError, QStringLiteral("\"%1\" was not run: no command runner").arg(command->text()));
        return false;
    }
    return runner()(command);
}

void ArchiveCommand::setRunner(Runner r)
{
    runner() = std::move(r);
}

int ArchiveCommand::nextMergeId()
{
    // Every call uses up a value, and QUndoStack only tries to merge commands with equal ids.
    return UniqueInstance<int, CompressibleCommandTag>::nextKey++;
}
