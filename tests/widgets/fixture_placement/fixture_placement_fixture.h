/*
 * Sets up what the placement tests share: a project database, a small fixture library, a state
 * machine, the add-fixture filter and a painter that records its calls. SetUp fills the library
 * from one pack, then builds the machine and the filter on top and opens a project with a
 * platform; TearDown undoes this in reverse. Derived fixtures call SetUp before making their own
 * objects and TearDown after deleting them, and drive the machine through post().
 */
#pragma once

#include "project/project_model_database.h"
#include "project/project_model_platform.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>
#include <appengine/fixture_types/add_fixture_proxy_model.h>
#include <appengine/topology/panel_topology.h>

#include <template_pack.h>
#include <test_fixture_library.h>

#include <fixture_library/models/fixture_library_model.h>

#include <gorvik_core/progress_handler.h>

#include <QCoreApplication>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace FixturePlacementTesting {

// A painter that takes every type it is given as its template, announcing
// each change as the canvas's painter does, and records the calls.
class RecordingPainter : public QObject, public FixturePainter
{
    Q_OBJECT

public:
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectOpened() override {}
    void onProjectClosed() override {}
    void retranslate() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void setFixtureTemplateKey(FixTemplateKey const& key) override
    {
        // Recorded before the comparison, so a repeated key adds an entry here but sends no
        // signal: the same new key given twice makes two entries and one signal.
        given.push_back(key);
        if (key == active)
            return;
        // Set before the signal goes out, so a receiver that hands the same key back ends in the
        // early return and not in a loop.
        active = key;
        emit fixtureTemplateChanged(key);
    }

    std::vector<FixTemplateKey> given;
    FixTemplateKey active;

signals:
    void fixtureTemplateChanged(FixTemplateKey fixtureTemplateKey);
};

// One pack of two manufacturers whose types have the classes and names the
// tree reads.
class PlacementPack : public TemplatePack
{
public:
    explicit PlacementPack(std::map<FixTemplateKey, FixtureTemplate> const& templates)
        : TemplatePack(templates, 0x52, QStringLiteral("Placement"))
    {
        // The number is the first part of the keys below: 0x0101 covers hubKey, ledPanelKey and
        // stripKey, and 0x0202 covers globeKey and panelKey.
        manufacturers.insert(ManufacturerMap::value_type(0x0101, QStringLiteral("Zephyr Lights")));
        manufacturers.insert(ManufacturerMap::value_type(0x0202, QStringLiteral("Orbit Works")));
        for (auto const& entry : templates) {
            // Name and class are read from the templates, so the pack's listing agrees with the
            // types it was given.
            fixtures[entry.first].name = entry.second.name();
            fixtures[entry.first].fixtureClass = entry.second.fixtureClass();
        }
    }
};

// Constants at namespace scope are local to the file that includes them, so several tests can
// include this header without a clash.
FixTemplateKey const hubKey(0x0101, 1, 1);
FixTemplateKey const ledPanelKey(0x0101, 1, 2);
FixTemplateKey const stripKey(0x0101, 1, 3);
FixTemplateKey const globeKey(0x0202, 2, 1);
FixTemplateKey const panelKey(0x0202, 2, 2);

inline FixtureTemplate placementType(FixTemplateKey const& key, char const* name, char const* shortName,
                                     FixtureClass cls)
{
    // Starts from the database test's standard template and replaces just its two names. The
    // function is inline because it is defined in a header.
    FixtureTemplate type = ProjectDatabaseTest::makeTemplate(key, cls);
    type.setName(QString::fromLatin1(name));
    type.setShortName(QString::fromLatin1(shortName));
    return type;
}

// A project database, a fixture library of five types under two
// manufacturers (in tree order: Orbit Works: Globe, Panel Pro; Zephyr
// Lights: Hub (root node), Led Bar, Strip (sub-device)), the state machine,
// the add-fixture filter over the library and a recording painter.
class FixturePlacementTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        library = new TestFixtureLibrary;
        // The library is installed through a raw pointer that this class does not delete; TearDown
        // calls shutdown() instead, and the pointer must not be used after that.
        FixtureLibrary::initialise(library);
        std::map<FixTemplateKey, FixtureTemplate> const types = {
            {hubKey, placementType(hubKey, "Hub", "HB", FixtureClass::RootNode)},
            {ledPanelKey, placementType(ledPanelKey, "Led Bar", "LB", FixtureClass::Fixture)},
            {stripKey, placementType(stripKey, "Strip", "ST", FixtureClass::Subdevice)},
            {globeKey, placementType(globeKey, "Globe", "GL", FixtureClass::Fixture)},
            {panelKey, placementType(panelKey, "Panel Pro", "PP", FixtureClass::Fixture)},
        };
        ProgressHandler handler;
        {
            // The inner braces end the change guard before the library's model is checked and
            // passed on. The progress handler is declared outside them because the guard refers to
            // it.
            FixtureLibrary::ChangeGuard guard(*library, handler, false);
            library->load(std::make_shared<PlacementPack>(types), handler);
            library->syncFromKeptPacks(handler, nullptr);
        }
        ASSERT_TRUE(library->model());
        machine = std::make_unique<StateMachine>(undo, nullptr);
        proxy = std::make_unique<AddFixtureProxyModel>(topology, painter, *machine);
        // The filter gets its source model before the project opens, so the five types are there
        // when the platform arrives.
        proxy->setLibraryModel(library->model());
        ProjectModelPlatform const platform(ProjectModelPlatform::bit(22));
        proxy->onProjectOpened(platform);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The filter was built on *machine and goes first; the library, whose model it reads, is
        // shut down after both.
        proxy.reset();
        machine.reset();
        FixtureLibrary::shutdown();
        ProjectModelDatabaseTest::TearDown();
    }

    void post(QEvent::Type type)
    {
        // The event is handled later from the event loop, so it has to be on the heap and not a
        // local.
        machine->postEvent(new QEvent(type));
        // Several rounds, because handling one event may post others that a single round could
        // leave waiting.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TestFixtureLibrary* library = nullptr;
    PanelTopology topology;
    RecordingPainter painter;
    // Declared before the machine that uses it, so it is destroyed after the machine even without
    // TearDown's resets.
    UndoStack undo{10};
    std::unique_ptr<StateMachine> machine;
    std::unique_ptr<AddFixtureProxyModel> proxy;
};

} // namespace FixturePlacementTesting
