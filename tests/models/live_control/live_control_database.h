#pragma once

#include "../../commands/live_controls/device_settings_database.h"

#include <live_control_profile_template_of.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>

#include <archive/array_change_signal.h>
#include <archive/array_transponder.h>
#include <archive/object_change_signal.h>
#include <archive/object_transponder.h>

#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A project database with every object the live-control models show (the
// profile, IP control, the live-control input, stacking settings and state,
// project properties) and groups to bind controls to. Commands run through a
// runner that, as the application's, pushes the accepted ones on the undo
// stack and shows a refused command's message in a modal box, titled with
// the command's text; tests can make it refuse everything. Committed changes
// of watched objects and arrays reach the given handlers, as the platform
// configuration would pass them on.
class LiveControlDatabaseTest : public DeviceSettingsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceSettingsDatabaseTest::SetUp());
        edit([] {
            put(Halcyte::liveControlStateTag, new LiveControlState);
            put(Halcyte::stackingMemberStateTag, new StackingMemberState);
            put(Halcyte::stackingCommunicationStateTag, new StackingCommunicationState);
        });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (refuseCommands)
                return false;
            if (!command->prepare()) {
                if (command->errorMessage())
                    QMessageBox::critical(nullptr, command->text(), *command->errorMessage());
                return false;
            }
            m_stack.push(command.release());
            return true;
        });
    }
    void TearDown() override
    {
        m_objectWatches.clear();
        m_arrayWatches.clear();
        refuseCommands = false;
        DeviceSettingsDatabaseTest::TearDown();
    }

    void watch(Archive::ObjectTag const& tag, std::function<void(Archive::ObjectChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ObjectTransponder>(tag.getArrayId(), tag.getObjId(),
                                                                        Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ObjectTransponder::objectChanged, std::move(handler));
        m_objectWatches.push_back(std::move(transponder));
    }
    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged, std::move(handler));
        m_arrayWatches.push_back(std::move(transponder));
    }

    // A group without fixtures, named.
    unsigned int addNamedGroup(QString const& name)
    {
        unsigned int const id = addGroup({});
        renameGroup(id, name);
        return id;
    }
    void renameGroup(unsigned int id, QString const& name)
    {
        edit([&] {
            Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, id, Archive::CurrentDatabase))
                ->setName(name);
        });
    }

    bool refuseCommands = false;

private:
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objectWatches;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
};
