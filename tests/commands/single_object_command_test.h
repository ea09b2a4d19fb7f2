#pragma once

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_database.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <commands/archive_command.h>

#include <gorvik_core/smart_ptr.h>

#include <test_database.h>

#include <QUndoStack>

#include <gtest/gtest.h>

// A project database holding the one object a family of commands edits; the
// command runner checks each command and pushes the accepted ones on an undo
// stack, as the application does. A fixture calls open() from its SetUp.
class SingleObjectCommandTest : public TestDatabaseFixture
{
protected:
    void open(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        unsigned int id = tag.getObjId();
        m_db->createContext();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
        m_db->commitContext();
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
        TestDatabaseFixture::TearDown();
    }

    QUndoStack m_stack;
};
