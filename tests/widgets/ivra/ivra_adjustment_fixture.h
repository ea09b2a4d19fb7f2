/*
 * Sets up a canvas scene with its adjustment tool, so that tests can work the tool's switches and
 * read what it sends. Commands pass through the installed runner onto an undo stack, and
 * adjustments pass through the installed link, which records them in order of arrival. Link,
 * runner and mode cache are installed globally, so TearDown has to take each of them away again.
 */
#pragma once

#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_application_link.h>
#include <appengine/parts/ivra_mode_tool_notifier.h>
#include <commands/archive_command.h>

#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <QAction>
#include <QUndoStack>

#include <vector>

namespace IvraAdjustmentFixture {

// The application object's side: keeps the adjustments the tool sends.
class RecordingAdjustmentLink : public IvraApplicationLink
{
public:
    void sendIvraRedrawEvent(IvraRedrawData const&) override {}
    void sendIvraResetEvent(IvraResetData const& data) override { resets.push_back(data.seams); }
    void sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data) override { seamAdjustments.push_back(data); }
    void sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data) override
    {
        moduleAdjustments.push_back(data);
    }
    void sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data) override
    {
        resetAdjustments.push_back(data);
    }
    void setIvraMode(bool) override {}

    std::vector<bool> resets;
    std::vector<IvraSeamAdjustmentData> seamAdjustments;
    std::vector<IvraModuleAdjustmentData> moduleAdjustments;
    std::vector<IvraResetAdjustmentData> resetAdjustments;
};

// A project with mode data, the engine's canvas scene and its real
// adjustment tool, whose settings run as undoable commands on a stack.
class IvraAdjustmentTest : public CanvasSceneFixture::CanvasSceneTest
{
protected:
    void SetUp() override
    {
        // Installed before the base setup, so that whatever is sent while the scene is being built
        // already finds this link.
        IvraApplicationLink::install(&link);
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        // A command that fails to prepare is never pushed. Otherwise release() hands it to the
        // stack, whose push() runs redo() at once and may delete the command, so it must not be
        // touched afterwards.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            commands.push(command.release());
            return true;
        });
        // The mode data is stored before the project opens, and the cache is filled last, from the
        // open project.
        edit([] { put(Halcyte::ivraModePropertiesTag, new IvraModeData); });
        open();
        HalcyteIvraModeCache::instance()->onProjectOpened();
    }

    void TearDown() override
    {
        CanvasSceneTest::TearDown();
        // Deletes the commands without undoing them. The runner goes next, because it captures
        // this fixture and would outlive it.
        commands.clear();
        ArchiveCommand::setRunner({});
        HalcyteIvraModeCache::cleanup();
        IvraApplicationLink::install(nullptr);
    }

    HalcyteIvraModeTool& tool() { return *d().ivraModeTool(); }
    IvraModeToolNotifier& notifier() { return *tool().notifier(); }

    // As the user switches them: the action toggles and the tool's command runs.
    static void setSwitch(QAction* action, bool on)
    {
        // trigger() emits triggered as a click does, which setChecked() would not; the check
        // before it keeps a switch already in place from being flipped back.
        if (action->isChecked() != on)
            action->trigger();
    }

    RecordingAdjustmentLink link;
    QUndoStack commands;
};

} // namespace IvraAdjustmentFixture
