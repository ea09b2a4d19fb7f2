/*
 * Runs the adjustment tool on a real scene and database while two recorders stand in for the
 * application object and the device writes, so tests can check what was sent. SetUp installs the
 * recorders, a command runner and four templates. A test then calls addGridFixture for each
 * fixture, openConfigured once after the last of them, and enters the mode. From there it changes
 * the mode with setMode and reads results back through items() and seam() or from the recorders.
 * TearDown takes every global hook out again, because the hooks point into the test object.
 */
#pragma once

// The adjustment tool's test fixture: a project with grid fixtures in the
// database, the engine's canvas scene and a recording application link.

#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <appengine/halcyte_ivra_actions.h>
#include <appengine/panel_operations.h>
#include <commands/archive_command.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QUndoStack>

#include <set>
#include <vector>

namespace IvraModeToolFixture {

using namespace CanvasSceneFixture;
using Mode = Halcyte::IvraModes;
using Edge = Halcyte::IvraEdges;

// The application object's side: keeps what the tool sends.
class RecordingIvraLink : public IvraApplicationLink
{
public:
    void sendIvraRedrawEvent(IvraRedrawData const& data) override { redraws.push_back(data); }
    // Keeps only the seams flag of the event, as the interrupt handler below keeps only its one
    // flag; the other events are stored whole.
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
    void sendIvraInterruptEvent(IvraInterruptData const& data) override { interrupts.push_back(data.interrupt); }
    void setIvraMode(bool on) override { modeSwitches.push_back(on); }
    // Each list grows in order of arrival and is not emptied here, so a test that looks at one
    // step alone clears it or remembers its size first.
    std::vector<IvraRedrawData> redraws;
    std::vector<bool> resets;
    std::vector<IvraSeamAdjustmentData> seamAdjustments;
    std::vector<IvraModuleAdjustmentData> moduleAdjustments;
    std::vector<IvraResetAdjustmentData> resetAdjustments;
    std::vector<bool> interrupts;
    std::vector<bool> modeSwitches;
};

// The device writes: keeps each parameter write.
class RecordingPanelOperations : public PanelOperations
{
public:
    void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& bytes,
                           bool persistent) override
    {
        // The braces fill Write by position, so its members must stay in this order. Of the
        // parameter only the id is kept.
        writes.push_back({panels, pid.id, bytes, persistent});
    }
    // Writes handed over in bulk are accepted but not recorded, so `writes` shows those made
    // through setPanelParameter only.
    void setPanelParameters(ParameterWritesByPanel const&, bool) override {}
    void resetPanels(std::set<NodeAddress> const&) override {}
    void configureRootNodes(std::set<NodeAddress> const&, QByteArray const&) override {}
    // Requests and reloads answer false, so code under test that asks for either is told it did
    // not happen.
    bool requestPanelParameter(NodeAddress const&, PID const&, bool) override { return false; }
    bool reloadPanelFirmware(bitvector) override { return false; }
    struct Write {
        std::set<NodeAddress> panels;
        quint16 pid;
        QByteArray bytes;
        bool persistent;
    };
    std::vector<Write> writes;
};

// GoogleTest builds a new object for each test, so the recorders, the undo stack and `configured`
// start empty every time.
class HalcyteIvraModeToolTest : public CanvasSceneTest
{
protected:
    void SetUp() override
    {
        // Both recorders are in place before the base class sets up, so whatever that calls
        // already reaches them. They are members of this object, which is why TearDown must
        // uninstall them.
        IvraApplicationLink::install(&link);
        PanelOperations::install(&operations);
        // A fatal failure in the base only returns from its own SetUp; the macro makes this one
        // return too, before it uses a scene that may not exist.
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        // A command that fails to prepare stays with the caller, and the runner returns false.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            // The stack takes ownership, hence release(), and push() runs the command's redo() at
            // once, so its effect is there when the runner returns.
            commands.push(command.release());
            return true;
        });
        // setMode() below reads this object back from the database, so it has to be stored before
        // any test changes the mode.
        edit([] { put(Halcyte::ivraModePropertiesTag, new IvraModeData); });
        for (ActionManager::ActionId id : {ActionManager::CopyIvraSettings, ActionManager::PasteIvraSettings,
                                           ActionManager::ExportIvraSettings, ActionManager::ImportIvraSettings}) {
            // The scene owns the action as its parent; `copyActions` and the action manager hold
            // plain pointers to it.
            auto* action = new QAction(scene);
            ActionManager::get()->addAction(id, action);
            copyActions[id] = action;
        }
        // This template keeps the dimensions makeTemplate gives it and is the default of
        // addGridFixture. The last number of the key tells the four templates apart.
        FixtureTemplate type = makeTemplate(FixTemplateKey{0x0606, 1, 1});
        type.setLdmGeometry(2, 2);
        gridTemplate = addTemplate(type);
        // 80 x 40 units in 2 x 2 modules: cells of 40 x 20.
        FixtureTemplate wide = makeTemplate(FixTemplateKey{0x0606, 1, 2});
        wide.setDimensions(80, 40, 800, 400);
        wide.setLdmGeometry(2, 2);
        wideTemplate = addTemplate(wide);
        // 40 x 40 units in 2 x 2 modules: square cells of 20.
        FixtureTemplate square = makeTemplate(FixTemplateKey{0x0606, 1, 3});
        square.setDimensions(40, 40, 400, 400);
        square.setLdmGeometry(2, 2);
        squareTemplate = addTemplate(square);
        // 80 x 80 units in 2 x 4 modules: cells of 40 x 20, twice as tall.
        FixtureTemplate tall = makeTemplate(FixTemplateKey{0x0606, 1, 4});
        tall.setDimensions(80, 80, 800, 800);
        tall.setLdmGeometry(2, 4);
        tallTemplate = addTemplate(tall);
    }

    void TearDown() override
    {
        // Takes the actions out of the manager before the base class tears down, so that it keeps
        // no pointers to children of the scene.
        for (auto const& entry : copyActions)
            ActionManager::get()->addAction(entry.first, nullptr);
        CanvasSceneTest::TearDown();
        // Deletes the commands the runner pushed. The runner goes next, as it captured `this` and
        // must not outlive the test.
        commands.clear();
        ArchiveCommand::setRunner({});
        HalcyteIvraModeCache::cleanup();
        IvraApplicationLink::install(nullptr);
        PanelOperations::install(nullptr);
    }

    HalcyteIvraModeTool& tool() { return *d().ivraModeTool(); }

    // A fixture of the 2 x 2 grid with its items, configured on a panel at
    // the address (a discovered panel when the address is not 0).
    unsigned int addGridFixture(QPointF const& position, NodeAddress address, QByteArray const& testPattern = {},
                                unsigned int templateId = 0)
    {
        // 0 stands for the 2 x 2 default, since a default argument cannot name a non-static
        // member.
        if (templateId == 0)
            templateId = gridTemplate;
        unsigned int const id = addFixture(templateId, layer, position, address);
        // The items are stored under the fixture's own id, which is how items() and changeItems()
        // find them again.
        edit([&] {
            unsigned int objectId = id;
            Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, objectId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(id, templateId)),
                               Archive::CurrentDatabase);
        });
        // The panel gets the key of the default template whatever template the fixture uses, so a
        // wide fixture also sits on a {0x0606, 1, 1} panel.
        unsigned int const panel = addPanel(address, FixTemplateKey{0x0606, 1, 1});
        if (!testPattern.isEmpty()) {
            // A separate edit, after addPanel has returned the id by which the panel is fetched
            // for change. An empty pattern leaves the panel as it was added.
            edit([&] {
                Archive::ObjectPtr<Panel>(Archive::getMod(Halcyte::PANEL_ARRAY_ID, panel, Archive::CurrentDatabase))
                    ->setPendingRawParameterData(PID(7), testPattern);
            });
        }
        // Only notes the pairing. The scene hears of it in openConfigured(), so fixtures have to
        // be added before that call.
        configured[id].panelId = panel;
        return id;
    }

    // Opens the project and configures every grid fixture, as the
    // application does before the mode is entered.
    void openConfigured()
    {
        // The engine's own topology learns the discovered panels.
        Archive::ArrayChange<Panel> panels;
        for (auto const& entry : configured)
            panels.added.push_back(storedPanel(entry.second.panelId));
        // The topology gets the panels before the project opens, and the configured fixtures are
        // announced last, once scene and cache have been through the opening.
        engine.panelTopology->onPanelArrayChange(panels);
        open();
        HalcyteIvraModeCache::instance()->onProjectOpened();
        // The empty first map is the state before the change, so every fixture counts as newly
        // configured.
        scene->onConfiguredFixturesChange({ConfiguredFixtures::FixtureMap(), configured}, {});
    }

    // Changes the stored items of a fixture in one edit.
    void changeItems(unsigned int fixtureId, std::function<void(IvraItems&)> const& change)
    {
        // The result of getMod is dereferenced unchecked, so the id must be one addGridFixture
        // returned.
        edit([&] {
            change(*Archive::ObjectPtr<IvraItems>(
                Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase)));
        });
    }
    static Archive::ConstObjectPtr<IvraItems> items(unsigned int fixtureId)
    {
        return stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId);
    }
    // Returns a copy, so a test calls it again after each change. `n` counts from 0 in stored
    // order; a fixture of 2 x 2 modules has 6 vertical and 6 horizontal seams, so it goes up to
    // 11.
    static IvraSeam seam(unsigned int fixtureId, int n) { return items(fixtureId)->seams()[std::size_t(n)]; }

    // What the application does with a mode-data change.
    void setMode(Mode mode)
    {
        tool().setMode(mode);
        // The flags come from the database after the tool has run, not from `mode`, so the scene
        // is told what is really stored.
        scene->onIvraModeChange(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->modeFlags());
        settle();
    }

    RecordingIvraLink link;
    RecordingPanelOperations operations;
    // Holds the commands in the order they ran, so a test can undo and redo them.
    QUndoStack commands;
    std::map<ActionManager::ActionId, QAction*> copyActions;
    // Maps a fixture's id to its configuration; addGridFixture fills in the panel and
    // openConfigured hands the whole map to the scene.
    ConfiguredFixtures::FixtureMap configured;
    unsigned int gridTemplate = 0;
    unsigned int wideTemplate = 0;
    unsigned int squareTemplate = 0;
    unsigned int tallTemplate = 0;
};

} // namespace IvraModeToolFixture
