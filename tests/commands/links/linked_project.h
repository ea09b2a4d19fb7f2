#pragma once

#include "../operations/project_database.h"

#include <commands/archive_command.h>
#include <commands/operations/fixture_topology_access.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>

#include <memory>
#include <string>

// A project database with the real fixture topology installed for the
// commands, re-read from the committed fixtures whenever a test changes them.
class LinkedProjectTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        m_topology = std::make_unique<FixtureTopology>(m_panels);
        HalcyteOperations::setFixtureTopology(m_topology.get());
    }
    void TearDown() override
    {
        HalcyteOperations::setFixtureTopology(nullptr);
        m_topology.reset();
        ProjectDatabaseTest::TearDown();
    }

    // The engine keeps the topology in step with the fixture array; here it
    // is read again after every change.
    void resync() { m_topology->onProjectOpened(); }

    // Every stored link as "source-port>target", ordinary ports written as
    // "source>target", in fixture and port order, separated by spaces.
    static std::string links()
    {
        std::string text;
        Archive::TypedObjectIterator<Fixture> it = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID,
                                                                        Archive::CurrentDatabase);
        while (it.next()) {
            Fixture const& fixture = *it;
            for (auto const& [port, target] : fixture.links()) {
                if (!text.empty())
                    text += ' ';
                text += std::to_string(fixture.getObjectId());
                if (port != 255)
                    text += '-' + std::to_string(port);
                text += '>' + std::to_string(target);
            }
        }
        return text;
    }

    // Runs the command once, undoes and redoes it (re-reading the topology
    // after each run) and checks that undo gives back `before` and redo
    // the state of the first run.
    template <typename Check>
    void runUndoRedo(ArchiveCommand& command, Check const& captureState)
    {
        auto const before = captureState();
        command.redo();
        resync();
        auto const after = captureState();
        command.undo();
        resync();
        EXPECT_EQ(captureState(), before) << "after undo";
        command.redo();
        resync();
        EXPECT_EQ(captureState(), after) << "after redo";
    }

    PanelTopology m_panels;
    std::unique_ptr<FixtureTopology> m_topology;
};
