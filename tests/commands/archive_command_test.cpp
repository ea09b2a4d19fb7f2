/*
 * Checks how an ArchiveCommand runs, what it does on failure and how it reaches the undo stack. A
 * redo or undo calls a hook, opens an edit context, makes the edit, commits and calls two closing
 * hooks; the command's state changes only after that. RecordingCommand logs these steps and can
 * throw at a chosen one, so the tests compare whole sequences. Database errors from the opening of
 * the context on are logged and swallowed, while other errors reach the caller. Further tests
 * cover merging, merge identities and execute(), which hands a command to the runner set for
 * ArchiveCommand.
 */
#include "set_value_command.h"
#include "value_database.h"

#include <commands/archive_command.h>
#include <commands/unique_instance.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QUndoStack>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Taken before any test runs: the counter is constant-initialised.
int const g_counterAtStart = UniqueInstance<int, CompressibleCommandTag>::nextKey;

enum class Throw { Nothing, ArchiveError, OtherError };

// Records each step of its runs with the state it saw and whether an edit
// context was open; adds one to the stored value forwards and takes one
// away backwards, and can fail at a chosen step.
class RecordingCommand : public ArchiveCommand
{
public:
    // The log is held by reference and the destructor writes to it, so it must outlive the
    // command, and also any stack that owns the command.
    RecordingCommand(unsigned int objectId, std::vector<std::string>& log)
        : ArchiveCommand([] { return QObject::tr("Record"); })
        , m_objectId(objectId)
        , m_log(log)
    {
    }
    ~RecordingCommand() override { m_log.push_back("deleted"); }

    // The step to fail, by the name given to step(). It is set after construction, so a command
    // can first run without failing and then be made to fail.
    std::string failAt;
    Throw failure = Throw::ArchiveError;

protected:
    void aboutToCreateContext() override { step("about"); }
    void doArchiveEdit() override
    {
        // The value changes before the step that may throw, so a run that fails here has an edit
        // to drop.
        change(+1);
        step("do");
    }
    void undoArchiveEdit() override
    {
        change(-1);
        step("undo");
    }
    void contextCommitted() override { step("committed"); }
    void contextDestroyed() override { step("destroyed"); }

private:
    void change(int delta)
    {
        Archive::ObjectPtr<StoredValue> const stored = Archive::getMod(kValueArray, m_objectId, 0);
        stored->value += delta;
    }
    void step(char const* name)
    {
        bool const open = Archive::EditContext::contextExists(0);
        // For example "do 0 open": the step, the state left by the previous run, and whether a
        // context is open. Logged before the throw, so a failing step shows in the log too.
        m_log.push_back(std::string(name) + " " + std::to_string(state()) + (open ? " open" : ""));
        if (failAt == name) {
            if (failure == Throw::ArchiveError)
                throw Archive::archive_exception(Archive::FindError, m_objectId, kValueArray, 0);
            throw std::logic_error("not the database's");
        }
    }

    unsigned int m_objectId;
    std::vector<std::string>& m_log;
};

using CommandTest = ValueDatabaseTest;

TEST_F(CommandTest, EachRunIsOneCommittedContextAndTheHooksSeeThePreviousRun)
{
    unsigned int const id = addValues({10})[0];
    std::vector<std::string> log;
    RecordingCommand command(id, log);
    EXPECT_EQ(command.text(), QStringLiteral("Record"));
    EXPECT_EQ(command.state(), 0);

    struct Run {
        bool forwards;
        std::vector<std::string> steps;
        int value;
        int state;
    };
    // State 0 means no run yet, 1 last redone and 2 last undone. The second redo therefore sees 2,
    // where the first saw 0.
    Run const runs[] = {
        {true, {"about 0", "do 0 open", "committed 0", "destroyed 0"}, 11, 1},
        {false, {"about 1", "undo 1 open", "committed 1", "destroyed 1"}, 10, 2},
        {true, {"about 2", "do 2 open", "committed 2", "destroyed 2"}, 11, 1},
    };
    for (Run const& run : runs) {
        SCOPED_TRACE(run.forwards ? "redo" : "undo");
        log.clear();
        if (run.forwards)
            command.redo();
        else
            command.undo();
        EXPECT_EQ(log, run.steps);
        EXPECT_EQ(committedValues(), std::vector<int>{run.value});
        EXPECT_EQ(command.state(), run.state);
        EXPECT_FALSE(m_db->contextExists());
    }
}

TEST_F(CommandTest, ADatabaseErrorDropsTheRunAndIsLoggedWithTheCommandText)
{
    struct Case {
        char const* name;
        bool forwards;
        char const* failAt;
        // What the database holds after the run: the edit is dropped unless
        // the failure came after the commit.
        int value;
        std::vector<std::string> steps;
    };
    // The first two fail inside the context: the change already made is dropped, and the value
    // stays at 10, or at 11 for the undo. The third fails once the commit is done, so 11 stands.
    // contextDestroyed() runs in all three.
    Case const cases[] = {
        {"in the edit", true, "do", 10, {"about 0", "do 0 open", "destroyed 0"}},
        {"in the undo edit", false, "undo", 11, {"about 1", "undo 1 open", "destroyed 1"}},
        {"after the commit", true, "committed", 11, {"about 0", "do 0 open", "committed 0", "destroyed 0"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own object to the same database, so the checks read this id and not
        // the whole list of values.
        unsigned int const id = addValues({10})[0];
        std::vector<std::string> log;
        QUndoStack stack;
        auto* command = new RecordingCommand(id, log);
        // An undo needs a finished redo before it. QUndoStack::push() calls redo() at once, so
        // failAt is set and the log cleared only afterwards.
        if (!c.forwards)
            stack.push(command);
        command->failAt = c.failAt;
        log.clear();

        LogCapture capture;
        if (c.forwards)
            stack.push(command);
        else
            stack.undo();

        EXPECT_EQ(log, c.steps);
        EXPECT_EQ(committedValue(id), c.value);
        // The state moves on in spite of the error, in step with the stack's index: after a failed
        // redo the stack can still undo.
        EXPECT_EQ(command->state(), c.forwards ? 1 : 2);
        EXPECT_FALSE(m_db->contextExists());
        // The command keeps its place as if it had run.
        EXPECT_EQ(stack.count(), 1);
        EXPECT_EQ(stack.index(), c.forwards ? 1 : 0);
        auto const entries = capture.taken();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, 131u);
        EXPECT_NE(entries[0].text.find("\"Record\""), std::string::npos) << entries[0].text;
        EXPECT_NE(entries[0].text.find("Archive error 12"), std::string::npos) << entries[0].text;
    }
}

TEST_F(CommandTest, AContextThatCannotBeOpenedFailsTheRunLikeAnyDatabaseError)
{
    unsigned int const id = addValues({10})[0];
    std::vector<std::string> log;
    RecordingCommand command(id, log);
    LogCapture capture;

    Archive::EditContext other(false, 0); // the database refuses a second context
    command.redo();

    // No do step: the edit is never reached. The context seen open is the other one, and
    // contextDestroyed() runs although this command opened none.
    EXPECT_EQ(log, (std::vector<std::string>{"about 0 open", "destroyed 0 open"}));
    EXPECT_EQ(command.state(), 1);
    ASSERT_EQ(capture.taken().size(), 1u);
    EXPECT_EQ(capture.taken()[0].level, 131u);
}

TEST_F(CommandTest, OtherFailuresLeaveTheRunWithoutFinishingIt)
{
    struct Case {
        char const* name;
        char const* failAt;
        Throw failure;
        std::vector<std::string> steps;
    };
    // In neither case does contextDestroyed() run or the state change. Database errors are caught
    // only from the opening of the context on, so one thrown in aboutToCreateContext() reaches the
    // caller as well.
    Case const cases[] = {
        {"another error in the edit", "do", Throw::OtherError, {"about 0", "do 0 open"}},
        {"a database error before the context", "about", Throw::ArchiveError, {"about 0"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned int const id = addValues({10})[0];
        std::vector<std::string> log;
        RecordingCommand command(id, log);
        command.failAt = c.failAt;
        command.failure = c.failure;
        LogCapture capture;

        EXPECT_ANY_THROW(command.redo());

        EXPECT_EQ(log, c.steps);
        EXPECT_EQ(command.state(), 0);
        EXPECT_FALSE(m_db->contextExists());
        EXPECT_EQ(committedValue(id), 10);
        EXPECT_TRUE(capture.taken().empty());
    }
}

TEST_F(CommandTest, ConsecutiveMergeableEditsUndoInOneStep)
{
    unsigned int const id = addValues({1})[0];
    QUndoStack stack;
    // Merged into one command that goes from 1 to 4. QUndoStack tries to merge neighbours whose
    // id() is equal and not -1, and the two commands that follow have -1.
    for (int value : {2, 3, 4})
        stack.push(new SetValueCommand<true>(id, value));
    stack.push(new SetValueCommand<false>(id, 5));
    stack.push(new SetValueCommand<false>(id, 6));
    EXPECT_EQ(committedValues(), std::vector<int>{6});
    EXPECT_EQ(stack.count(), 3);

    std::vector<int> undone;
    while (stack.canUndo()) {
        stack.undo();
        undone.push_back(committedValues().back());
    }
    EXPECT_EQ(undone, (std::vector<int>{5, 4, 1}));
}

TEST(CommandMergeIdTest, IdentitiesAreDrawnFromZeroInTheOrderClassesAreFirstAsked)
{
    struct First : SetValueCommand<true> {
        using SetValueCommand::SetValueCommand;
        int id() const override
        {
            // A function-local static draws its number on the first call and keeps it for all
            // objects of the class.
            static int const id_ = nextMergeId();
            return id_;
        }
    };
    struct Second : First {
        using First::First;
        int id() const override
        {
            static int const id_ = nextMergeId();
            return id_;
        }
    };

    EXPECT_EQ(g_counterAtStart, 0);
    using Counter = UniqueInstance<int, CompressibleCommandTag>;
    // Other commands may have drawn numbers before this test, so the checks count from here and
    // not from 0.
    int const next = Counter::nextKey;
    Second const second(0, 0);
    First const first(0, 0);
    EXPECT_EQ(second.id(), next); // asked first
    EXPECT_EQ(first.id(), next + 1);
    EXPECT_EQ(Second(0, 0).id(), next); // kept, never drawn again
    EXPECT_EQ(Counter::nextKey, next + 2);
    EXPECT_EQ(SetValueCommand<false>(0, 0).id(), -1);
}

TEST(CommandConstructionTest, AnEmptyTitleFunctionIsRefused)
{
    struct Untitled : ArchiveCommand {
        Untitled()
            : ArchiveCommand(TitleFunction())
        {
        }
        void doArchiveEdit() override {}
        void undoArchiveEdit() override {}
    };
    EXPECT_THROW(Untitled(), std::invalid_argument);
}

// Stands in for the application's runner: checks, then stacks and redoes.
class RunnerTest : public ValueDatabaseTest
{
protected:
    void SetUp() override
    {
        ValueDatabaseTest::SetUp();
        // The runner captures this test object, so TearDown() must take it out before the object
        // goes.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            ++m_asked;
            if (!command->prepare())
                return false;
            // push() runs redo() and makes the stack the owner. release() empties the caller's
            // pointer, so an accepted command leaves it null, while a refused one stays there.
            m_stack.push(command.release());
            return true;
        });
    }
    void TearDown() override
    {
        ArchiveCommand::setRunner({});
        ValueDatabaseTest::TearDown();
    }

    QUndoStack m_stack;
    int m_asked = 0;
};

TEST_F(RunnerTest, ExecuteHandsTheCommandToTheRunnerAndKeepsARefusedOneOnlyForTheCaller)
{
    unsigned int const id = addValues({1})[0];
    std::vector<std::string> log;

    // Refused: the value is already 1.
    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<SetValueCommand<false>>(id, 1)));
    smart_ptr<ArchiveCommand> kept(new SetValueCommand<false>(id, 1));
    EXPECT_FALSE(ArchiveCommand::execute(kept));
    EXPECT_TRUE(kept);
    EXPECT_EQ(m_stack.count(), 0);

    struct Refusing : RecordingCommand {
        using RecordingCommand::RecordingCommand;
        bool prepare() override { return false; }
    };
    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<Refusing>(id, log)));
    EXPECT_EQ(log, (std::vector<std::string>{"deleted"})); // never run, deleted

    smart_ptr<ArchiveCommand> accepted(new SetValueCommand<false>(id, 2));
    EXPECT_TRUE(ArchiveCommand::execute(accepted));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(committedValues(), std::vector<int>{2});
    // One request for each execute(): three refused, one accepted.
    EXPECT_EQ(m_asked, 4);
}

TEST_F(RunnerTest, WithoutARunnerExecuteFailsWithALoggedError)
{
    // Takes out the runner that SetUp() installed.
    ArchiveCommand::setRunner({});
    unsigned int const id = addValues({1})[0];
    std::vector<std::string> log;
    LogCapture capture;

    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<RecordingCommand>(id, log)));

    EXPECT_EQ(log, (std::vector<std::string>{"deleted"}));
    EXPECT_EQ(committedValues(), std::vector<int>{1});
    ASSERT_EQ(capture.taken().size(), 1u);
    EXPECT_EQ(capture.taken()[0].level, 131u);
    EXPECT_NE(capture.taken()[0].text.find("\"Record\""), std::string::npos);
}

} // namespace
