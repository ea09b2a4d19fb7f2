#pragma once

#include <idle_preset_editor.h>
#include "operations/project_database.h"

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <standalone_property_widget_list.h>

#include <commands/archive_command.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/array_change.h>
#include <archive/array_transponder.h>
#include <archive/object_change_signal.h>
#include <archive/object_transponder.h>

#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

// A preset editor whose input lock the test sets; it tells its listeners
// as the real editor does.
class ProjectModelPresetEditor : public IdlePresetEditor
{
public:
    bool isCurrentInputLocked() const override { return locked; }

    void setLocked(bool on)
    {
        locked = on;
        emit notifier()->currentInputLockChanged(on);
    }

    bool locked = false;
};

// A project database as the project property models see it: the project's
// singletons (and a canvas background and snapshot state), the selection
// manager, and a command runner that pushes accepted commands on an undo
// stack, as the application does. The changes of watched arrays and objects
// reach the given handlers after each commit, as the platform
// configuration's forwarding would pass them on.
class ProjectModelDatabaseTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        edit([] {
            put(Halcyte::canvasBackgroundTag, new ArchiveImageData);
            put(Halcyte::videoSnapshotStateTag, new VideoSnapshotState);
        });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            m_stack.push(command.release());
            return true;
        });
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
    }

    void TearDown() override
    {
        m_arrayWatches.clear();
        m_objectWatches.clear();
        m_stack.clear();
        HalcyteSelectionManager::cleanup();
        ArchiveCommand::setRunner({});
        ProjectDatabaseTest::TearDown();
    }

    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged, std::move(handler));
        m_arrayWatches.push_back(std::move(transponder));
    }

    void watch(Archive::ObjectTag const& tag, std::function<void(Archive::ObjectChangeSignal const&)> handler)
    {
        auto transponder =
            std::make_unique<Archive::ObjectTransponder>(tag.getArrayId(), tag.getObjId(), Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ObjectTransponder::objectChanged, std::move(handler));
        m_objectWatches.push_back(std::move(transponder));
    }

    static HalcyteSelectionManager& selection() { return *HalcyteSelectionManager::get(); }

    QUndoStack m_stack;

private:
    StandalonePropertyWidgetList m_propertyWidgets;
    PanelTopology m_topology;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objectWatches;
};
