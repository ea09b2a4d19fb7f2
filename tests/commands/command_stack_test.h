#pragma once

#include "operations/project_database.h"

#include <commands/archive_command.h>

#include <gorvik_core/smart_ptr.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

// Records the events of one type that reach the application object, each as
// the recorder's function turns it into a value.
template <typename Event, typename Value>
class ApplicationEventRecorder : public QObject
{
public:
    explicit ApplicationEventRecorder(std::function<Value(Event const&)> describe)
        : m_describe(std::move(describe))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ApplicationEventRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == Event::type())
            events.push_back(m_describe(static_cast<Event const&>(*event)));
        return false;
    }

    std::vector<Value> events;

private:
    std::function<Value(Event const&)> m_describe;
};

// A project database whose command runner checks each command and pushes
// the accepted ones on an undo stack, as the application does.
class CommandStackTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            m_stack.push(command.release());
            return true;
        });
    }
    void TearDown() override
    {
        m_stack.clear();
        ArchiveCommand::setRunner({});
        ProjectDatabaseTest::TearDown();
    }

    // Runs the command through the runner; a refused command comes back to
    // the caller in `refused` when given.
    template <typename Command>
    bool run(std::unique_ptr<Command> command, std::unique_ptr<Command>* refused = nullptr)
    {
        smart_ptr<ArchiveCommand> owner(command.release());
        bool const accepted = ArchiveCommand::execute(owner);
        if (!accepted && refused)
            refused->reset(static_cast<Command*>(owner.release()));
        return accepted;
    }

    QUndoStack m_stack;
};
