#pragma once

#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/canvas_layer.h>
#include <widgets/canvas/scene/canvas_scene_factory.h>
#include <widgets/canvas/scene/canvas_scene_private.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>

#include <models/canvas/geometry/geometry_cache.h>

#include "engine_project_database.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <appengine/topology/fixture_topology.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>
#include <archive/typed_object_iterator.h>

#include <halcyte_objects/fixture/fixture.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QStatusTipEvent>
#include <QWidget>

#include <idle_preset_editor.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace CanvasSceneFixture {

// A canvas view's stand-in: keeps the status tips it is sent.
class TipView : public QWidget
{
public:
    QStringList tips;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent*>(event)->tip();
        return QWidget::event(event);
    }
};

// The edit preset's group mask, as the preset editor keeps it.
class MaskPresetEditor : public IdlePresetEditor
{
public:
    bool isGroupInMask(unsigned int groupId) const override { return mask.count(groupId) != 0; }
    std::set<unsigned int> mask;
};

// A project made in the database, an engine whose state machine runs and
// the canvas scene the engine made through its slot.
class CanvasSceneTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        installCanvasSceneFactory(engine.factories);
        // The editor is replaced below: no part may be made over the built-in one.
        engine.factories.presetTool = {};
        engine.factories.supportTracker = {};
        engine.factories.videoFrameEyeDropper = {};
        engine.initialise();
        auto editor = std::make_unique<MaskPresetEditor>();
        presetEditor = editor.get();
        engine.presetEditor = std::move(editor);
        // The engine's own list: a list over a state machine of its own would take the engine's global
        // actions (ending topology editing among them).
        HalcyteSelectionManager::initialise(*engine.processorUiCore->propertyWidgetList, topology);
        LayerCache::create();
        scene = dynamic_cast<HalcyteCanvasScene*>(engine.processorUiCore->canvasScene.get());
        ASSERT_NE(scene, nullptr);
        rotate = new QAction(scene);
        rotate->setCheckable(true);
        ActionManager::get()->addAction(ActionManager::RotateSelection, rotate);
        settle();
        panelTemplate = addTemplate(makeTemplate(keyA));
        rootTemplate = addTemplate(makeTemplate(FixTemplateKey{0x0101, 2, 1}, FixtureClass::RootNode, 10.0, 3));
        layer = addLayer();
    }

    void TearDown() override
    {
        if (scene)
            scene->onProjectClosed();
        ActionManager::get()->addAction(ActionManager::RotateSelection, nullptr);
        LayerCache::cleanup();
        HalcyteSelectionManager::cleanup();
        GeometryCache::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

    // What the application does when the project is open.
    void open()
    {
        GeometryCache::get()->onProjectOpened();
        LayerCache::get()->onProjectOpened();
        engine.fixtureTopology->onProjectOpened();
        scene->onProjectOpened();
    }

    void post(std::initializer_list<QEvent::Type> events)
    {
        for (QEvent::Type type : events)
            machine().postEvent(new QEvent(type));
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    StateMachine& machine() { return *engine.processorUiCore->stateMachine; }
    CanvasScenePrivate& d() { return *scene->controller(); }
    CanvasFixture* item(unsigned int fixtureId) const { return scene->fixtureItem(fixtureId); }

    // The change of the fixture array from `before` (ids to their stored
    // objects before a commit) to what is stored now.
    static Archive::ArrayChangeSignal arraySignal(unsigned int arrayId,
                                                  std::vector<std::pair<unsigned int, Archive::PointerBase>> const& before)
    {
        auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
        for (auto const& [id, old] : before)
            set->insert(Archive::ArrayObjectChange{id, Archive::get(arrayId, id, Archive::CurrentDatabase), old});
        return Archive::ArrayChangeSignal(0, arrayId, set);
    }
    static Archive::PointerBase storedObject(unsigned int arrayId, unsigned int id)
    {
        return Archive::get(arrayId, id, Archive::CurrentDatabase);
    }

    // The stored fixtures by id, to tell what a command changed.
    using Snapshot = std::map<unsigned int, Archive::PointerBase>;
    static Snapshot snapshot()
    {
        Snapshot out;
        Archive::TypedObjectIterator<Fixture> fixtures(
            Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
        while (fixtures.next())
            out[fixtures->getObjectId()] = storedObject(Halcyte::FIXTURE_ARRAY_ID, fixtures->getObjectId());
        return out;
    }
    // The fixtures changed, removed or added since `before`, each with its
    // object then (null for an added one).
    static std::vector<std::pair<unsigned int, Archive::PointerBase>> changedSince(Snapshot const& before)
    {
        Snapshot const after = snapshot();
        std::vector<std::pair<unsigned int, Archive::PointerBase>> changed;
        for (auto const& [id, old] : before) {
            auto const now = after.find(id);
            if (now == after.end() || now->second.rawValue() != old.rawValue())
                changed.emplace_back(id, old);
        }
        for (auto const& entry : after)
            if (!before.count(entry.first))
                changed.emplace_back(entry.first, Archive::PointerBase());
        return changed;
    }

    HalcyteAppEngine engine;
    MaskPresetEditor* presetEditor = nullptr;
    HalcyteCanvasScene* scene = nullptr;
    QAction* rotate = nullptr;
    unsigned int panelTemplate = 0;
    unsigned int rootTemplate = 0;
    unsigned int layer = 0;
};

} // namespace CanvasSceneFixture
