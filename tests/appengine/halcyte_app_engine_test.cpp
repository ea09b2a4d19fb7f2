/*
 * Drives a HalcyteAppEngine whose part factories are replaced by recording doubles, and checks
 * what the engine does with its parts from the order of the lines they write. Each double reports
 * to one shared Journal when it is made, called or deleted, and taking the journal empties it, so
 * a test compares just the lines since the last take. The usual path is initialiseLogging,
 * initialise, project or platform calls, then cleanup. Work meant for the GUI thread is posted to
 * an ApplicationObject and runs when the test calls sendPostedEvents. A few tests use an engine
 * with its own factories instead, to check the real parts behind them.
 */
#include "engine_part_doubles.h"

#include <appengine/canvas/halcyte_canvas_active_area.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_on_main_event.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../platform_configurations/test_platform_configuration.h"

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QUuid>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace HalcyteAppEngineTestCases {

namespace {

using Lines = std::vector<std::string>;

// Casts a plain number to Platform, so the tests can use codes such as 12 without naming an
// enumerator.
Platform platformCode(unsigned int code)
{
    return static_cast<Platform>(code);
}

class Configuration : public TestConfiguration
{
public:
    explicit Configuration(unsigned int code)
        : TestConfiguration(platformCode(code), true)
    {
    }
};

// Stands in for the application object: runs the work handed to the GUI thread.
class ApplicationObject : public QObject
{
public:
    // The type is compared before the cast because any event can arrive here, and the static_cast
    // is valid only for a RunOnMainEvent. Other events go to QObject, which still has to handle
    // its own, such as deferred deletion. The function runs on whichever thread delivers the
    // event.
    bool event(QEvent* event) override
    {
        if (event->type() != RunOnMainEvent::type())
            return QObject::event(event);
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
};

// Translates every text into "<<text>>" while it is installed.
class BracketTranslator : public QTranslator
{
public:
    // Installation lasts exactly as long as the object, so the brackets cannot carry over into
    // tests that run later in the same process.
    BracketTranslator() { QCoreApplication::installTranslator(this); }
    ~BracketTranslator() override { QCoreApplication::removeTranslator(this); }
    // A QTranslator with no file loaded reports itself empty, and Qt does not treat installing an
    // empty one as a change of language.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so a lookup depends on the source text
    // alone: "Undo" gives "<<Undo>>".
    QString translate(char const*, char const* source, char const*, int) const override
    {
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(source));
    }
};

// Builds a factory for doubles that need just the journal and a name; the engine argument is
// ignored. The journal is captured by reference and the name as a bare pointer, so the journal
// must outlive the factory and the name should be a string literal. Doubles that are made over
// another part need a lambda of their own.
template <class Double>
auto slot(Journal& journal, char const* name)
{
    return [&journal, name](HalcyteAppEngine&) { return std::make_unique<Double>(journal, name); };
}

class HalcyteAppEngineTest : public ::testing::Test
{
protected:
    // Fills every slot with a recording double.
    void fillSlots(HalcyteAppEngine& target)
    {
        EnginePartFactories& f = target.factories;
        f.logModel = slot<LogModelDouble>(journal, "LogModel");
        f.networkLoadCalculator = slot<NetworkLoadCalculatorDouble>(journal, "NetworkLoadCalculator");
        f.panelTopology = slot<PanelTopologyDouble>(journal, "PanelTopology");
        // The panel topology is read from the engine when the factory is called, not when the slot
        // is filled, so this also checks that the engine has stored that part by then.
        f.fixtureTopology = [this](HalcyteAppEngine& e) {
            EXPECT_NE(e.panelTopology, nullptr) << "the fixture topology is made over the panel topology";
            return std::make_unique<FixtureTopologyDouble>(journal, "FixtureTopology", *e.panelTopology);
        };
        f.presetEditor = slot<PresetEditorDouble>(journal, "PresetEditor");
        f.notificationsSettings = slot<NotificationsSettingsDouble>(journal, "NotificationsSettings");
        f.redundancyErrorMonitor = slot<RedundancyErrorMonitorDouble>(journal, "RedundancyErrorMonitor");
        // This factory receives the requested identifier rather than the engine. Recording it lets
        // a test tell which of several requests was served, and how many reached the factory.
        f.sessionDatabase = [this](std::optional<QUuid> id) {
            sessionIds.push_back(id);
            return std::make_unique<HalcyteSessionDatabaseDouble>(journal, "HalcyteSessionDatabase");
        };
        // Takes no argument, and is called by initialiseProcessorStatus rather than by initialise,
        // so its lines do not appear in the start-up order.
        f.processorStatus = [this] { return std::make_unique<ProcessorStatusDouble>(journal, "ProcessorStatus"); };
        f.panelOsdController = slot<PanelOsdControllerDouble>(journal, "PanelOsdController");
        f.logFilterModel = slot<LogFilterModelDouble>(journal, "LogFilterModel");
        f.acceleratedAssociationTool = [this](HalcyteAppEngine& e) {
            return std::make_unique<AcceleratedAssociationToolDouble>(journal, "AcceleratedAssociationTool",
                                                                      *e.panelTopology);
        };
        // The widget list is made over the state machine, so the core must hold its undo stack and
        // state machine before the engine starts on the tools.
        f.propertyWidgetList = [this](HalcyteAppEngine& e) {
            ProcessorUiCore const& core = *e.processorUiCore;
            EXPECT_TRUE(core.undoStack && core.stateMachine) << "the tools find the state machine made";
            return std::make_unique<PropertyWidgetListDouble>(journal, "PropertyWidgetList", *core.stateMachine);
        };
        f.presetTool = slot<PresetToolDouble>(journal, "PresetTool");
        f.supportTracker = slot<Solvenor::SupportTrackerDouble>(journal, "SupportTracker");
        f.graviskTool = slot<GraviskToolDouble>(journal, "GraviskTool");
        f.editTopologyTool = slot<EditTopologyToolDouble>(journal, "EditTopologyTool");
        f.fixtureTopologyCorrectionsTool =
            slot<FixtureTopologyCorrectionsToolDouble>(journal, "FixtureTopologyCorrectionsTool");
        f.highlightTool = slot<HighlightToolDouble>(journal, "HighlightTool");
        f.arrayToolPropertyModel = slot<ArrayToolPropertyModelDouble>(journal, "ArrayToolPropertyModel");
        f.associationTool = slot<AssociationToolDouble>(journal, "AssociationTool");
        f.fixturePainter = slot<FixturePainterDouble>(journal, "FixturePainter");
        f.addFixtureProxyModel = slot<AddFixtureProxyModelDouble>(journal, "AddFixtureProxyModel");
        f.canvasActiveArea = slot<CanvasActiveAreaDouble>(journal, "CanvasActiveArea");
        f.videoFrameEyeDropper = slot<VideoFrameEyeDropperDouble>(journal, "VideoFrameEyeDropper");
        f.canvasScene = slot<CanvasSceneDouble>(journal, "CanvasScene");
        f.canvasNavigatorScene = slot<CanvasNavigatorSceneDouble>(journal, "CanvasNavigatorScene");
        // The engine calls these last two factories when a project opens, not during initialise,
        // and deletes what they made when it closes.
        f.profiledTypes = slot<Solvenor::Models::ProfiledTypesDouble>(journal, "ProfiledTypes");
        f.availableProfiles = slot<Solvenor::Models::AvailableProfilesDouble>(journal, "AvailableProfiles");
    }

    // Runs before the test body, so the doubles are in place before the engine makes its first
    // part. Factories that a new engine brings with it are overwritten.
    void SetUp() override { fillSlots(*engine); }

    // Every part made, the journal emptied.
    void start()
    {
        // The log model has its own step ahead of the other parts; initialise does not make it. A
        // test that skipped this call would lack the LogModel lines.
        engine->initialiseLogging();
        engine->initialise();
        journal.take();
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // goes first, and its parts can still write their "deleted" lines to a living journal.
    Journal journal;
    std::vector<std::optional<QUuid>> sessionIds;
    std::unique_ptr<HalcyteAppEngine> engine = std::make_unique<HalcyteAppEngine>();
};

TEST_F(HalcyteAppEngineTest, MakesItsPartsInDependencyOrder)
{
    // A new engine reports code 7 until a configuration is set.
    EXPECT_EQ(engine->platform, platformCode(7));
    engine->initialiseLogging();
    EXPECT_FALSE(engine->initialised);
    engine->initialise();
    EXPECT_TRUE(engine->initialised);
    // The whole list is compared, so a part that is moved, left out or made twice fails the test.
    // Two constraints show in it: the panel topology precedes the fixture topology and the
    // accelerated association tool, which are made over it, and the association tool, made before
    // the canvas scene, is given the scene in a separate call once that exists.
    EXPECT_EQ(journal.take(),
              (Lines{"LogModel made", "NetworkLoadCalculator made", "PanelTopology made", "FixtureTopology made",
                     "PresetEditor made", "NotificationsSettings made", "RedundancyErrorMonitor made",
                     "PanelOsdController made", "LogFilterModel made", "AcceleratedAssociationTool made",
                     "PropertyWidgetList made", "PresetTool made", "SupportTracker made", "GraviskTool made",
                     "EditTopologyTool made", "FixtureTopologyCorrectionsTool made", "HighlightTool made",
                     "ArrayToolPropertyModel made", "AssociationTool made", "FixturePainter made",
                     "AddFixtureProxyModel made", "CanvasActiveArea made", "VideoFrameEyeDropper made",
                     "CanvasScene made", "AssociationTool::setCanvasScene", "CanvasNavigatorScene made"}));
    ProcessorUiCore const& core = *engine->processorUiCore;
    ASSERT_NE(core.undoStack, nullptr);
    // With a limit of 100, QUndoStack drops the oldest command when one more is pushed. Qt accepts
    // a limit only while the stack is empty, so it has to be set when the stack is made.
    EXPECT_EQ(core.undoStack->mainStack()->undoLimit(), 100);
    ASSERT_NE(core.stateMachine, nullptr);
    // The global action pointer refers to the very object the core owns and owns nothing itself,
    // so it has to be cleared when the core goes.
    EXPECT_EQ(HalcyteActions::acceleratedAssociation, core.acceleratedAssociationTool.get());
    EXPECT_EQ(core.profiledTypes, nullptr) << "made only with a project";

    // Making again installs each new part before the one it replaces goes.
    engine->initialiseLogging();
    EXPECT_EQ(journal.take(), (Lines{"LogModel made", "LogModel deleted"}));
}

// Uses an engine of its own rather than the fixture's, because the slots must be left as the
// constructor set them. The log model and canvas scene then stay null, while the parts checked
// below for non-null come from factories the engine already has.
TEST_F(HalcyteAppEngineTest, EmptySlotsLeaveTheirPartsAbsentAndAreSkipped)
{
    HalcyteAppEngine bare;
    bare.initialiseLogging();
    bare.initialise();
    EXPECT_EQ(bare.logModel, nullptr);
    // The topology parts are built, so their slots come filled.
    EXPECT_NE(bare.panelTopology, nullptr);
    EXPECT_NE(bare.fixtureTopology, nullptr);
    EXPECT_NE(bare.redundancyErrorMonitor, nullptr);
    ProcessorUiCore const& core = *bare.processorUiCore;
    EXPECT_NE(core.undoStack, nullptr);
    EXPECT_NE(core.stateMachine, nullptr);
    EXPECT_EQ(core.canvasScene, nullptr);
    // The edit buffer is built, and the parts over it with it.
    EXPECT_NE(bare.presetEditor, nullptr);
    EXPECT_NE(core.canvasActiveArea, nullptr);
    EXPECT_NE(core.presetTool, nullptr);
    EXPECT_NE(core.supportTracker, nullptr);
    EXPECT_NE(core.videoFrameEyeDropper, nullptr);
    // The string-code tool is built too, over the engine's panel topology.
    ASSERT_NE(core.acceleratedAssociationTool, nullptr);
    EXPECT_EQ(HalcyteActions::acceleratedAssociation, core.acceleratedAssociationTool.get());

    // From here each engine call runs with the log model and canvas scene null, so it must pass
    // over an absent part instead of calling through its pointer.
    bare.setPlatformConfiguration(std::make_shared<Configuration>(3));
    EXPECT_EQ(bare.platform, platformCode(3));
    bare.onProjectOpened();
    bare.retranslate();
    bare.onProjectClosed();
    // This destroys the core, so the reference bound to it above must not be used afterwards.
    bare.cleanup();
    EXPECT_EQ(bare.processorUiCore, nullptr);
}

TEST_F(HalcyteAppEngineTest, MakesTheActiveAreaOverThePresetEditorAndDropsTheGeometryCacheWithTheCore)
{
    HalcyteAppEngine bare;
    // Only the preset editor is a double; the active area still comes from the engine's own
    // factory, which is why the cast to the concrete class below can succeed.
    bare.factories.presetEditor = slot<PresetEditorDouble>(journal, "PresetEditor");
    bare.initialise();
    auto const* area = dynamic_cast<HalcyteCanvasActiveArea const*>(bare.processorUiCore->canvasActiveArea.get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(HalcyteActions::snapActiveArea, area->snapAction());
    EXPECT_EQ(HalcyteActions::snapActiveAreaToSelection, area->snapToSelectionAction());

    // The spy has to be connected before cleanup, while the cache still exists. QObject emits
    // destroyed from its destructor, so a count of 1 means the cache was really deleted and not
    // just forgotten.
    QSignalSpy destroyed(GeometryCache::get(), &QObject::destroyed);
    bare.cleanup();
    EXPECT_EQ(destroyed.count(), 1);
    // The area owned by the core is gone by now, and the local pointer to it dangles. The global
    // actions must be null, or a later user would reach a deleted object.
    EXPECT_EQ(HalcyteActions::snapActiveArea, nullptr);
    EXPECT_EQ(HalcyteActions::snapActiveAreaToSelection, nullptr);
}

TEST_F(HalcyteAppEngineTest, RetranslatesInOrderOnlyWhileInitialised)
{
    engine->retranslate();
    EXPECT_TRUE(journal.take().empty()) << "nothing before initialise";
    start();
    // A project is opened first so that the profile parts exist; otherwise their refreshTypeNames
    // lines would not be in the list below.
    engine->onProjectOpened();
    EXPECT_EQ(journal.take(), (Lines{"ProfiledTypes made", "AvailableProfiles made",
                                     "FixtureTopologyCorrectionsTool::onProjectOpened"}));

    // Installed after the actions were made, so their texts are still the plain ones. Brackets in
    // the checks below can therefore come only from retranslate setting the texts again.
    BracketTranslator translator;
    engine->retranslate();
    EXPECT_EQ(journal.take(),
              (Lines{"ProfiledTypes::refreshTypeNames", "AvailableProfiles::refreshTypeNames",
                     "CanvasScene::retranslate", "GraviskTool::retranslate", "FixturePainter::retranslate",
                     "CanvasActiveArea::retranslate", "PresetTool::retranslate", "HighlightTool::retranslate",
                     "VideoFrameEyeDropper::retranslate", "EditTopologyTool::retranslate",
                     "PropertyWidgetList::retranslate", "ArrayToolPropertyModel::retranslate",
                     "FixtureTopologyCorrectionsTool::retranslate"}));
    // The state machine's and the undo stack's own texts, between the gravisk tool and the painter.
    EXPECT_EQ(HalcyteActions::editTopology->text(), QStringLiteral("<<Edit Topology>>"));
    EXPECT_EQ(HalcyteActions::undo->text(), QStringLiteral("<<Undo>>"));

    engine->onProjectClosed();
    journal.take();
    EXPECT_EQ(engine->processorUiCore->profiledTypes, nullptr);
    EXPECT_EQ(engine->processorUiCore->availableProfiles, nullptr);
    engine->retranslate();
    // With both profile parts deleted, their two refresh lines drop out and the canvas scene is
    // the first to be retranslated.
    EXPECT_EQ(journal.take().front(), "CanvasScene::retranslate");

    engine->cleanup();
    journal.take();
    engine->retranslate();
    EXPECT_TRUE(journal.take().empty()) << "nothing after cleanup";
}

TEST_F(HalcyteAppEngineTest, ClosesAProjectPartByPart)
{
    start();
    engine->onProjectOpened();
    journal.take();
    engine->onProjectClosed();
    // Most parts are only told of the close and live on; the two profile parts are deleted,
    // because opening a project makes them anew. The fixture topology is told before the panel
    // topology it is made over, and the canvas parts come after the profile parts are gone.
    EXPECT_EQ(journal.take(),
              (Lines{"FixtureTopology::onProjectClosed", "PresetEditor::onProjectClosed",
                     "PanelTopology::onProjectClosed", "NetworkLoadCalculator::onProjectClosed",
                     "RedundancyErrorMonitor::onProjectClosed", "SupportTracker::onProjectClosed",
                     "ProfiledTypes deleted", "AvailableProfiles deleted", "CanvasNavigatorScene::onProjectClosed",
                     "CanvasScene::onProjectClosed", "CanvasActiveArea::onProjectClosed",
                     "FixturePainter::onProjectClosed", "GraviskTool::onProjectClosed",
                     "FixtureTopologyCorrectionsTool::onProjectClosed"}));
}

TEST_F(HalcyteAppEngineTest, HandsAPlatformChangeToThePartsInOrder)
{
    start();
    engine->setPlatformConfiguration(std::make_shared<Configuration>(6));
    // The order matters as much as the set of calls: topologies and preset editor take the new
    // platform before the tools, and the canvas scene and active area come last.
    EXPECT_EQ(journal.take(),
              (Lines{"NetworkLoadCalculator::setPlatformDefinition", "PanelTopology::setPlatformDefinition",
                     "PresetEditor::setPlatformDefinition", "RedundancyErrorMonitor::setPlatformDefinition",
                     "ArrayToolPropertyModel::setPlatformDefinition", "PresetTool::setPlatformDefinition",
                     "GraviskTool::setPlatformConfiguration", "FixturePainter::setPlatformDefinition",
                     "VideoFrameEyeDropper::setPlatformConfiguration", "CanvasScene::setPlatformConfiguration",
                     "CanvasActiveArea::setPlatformConfiguration"}));
    EXPECT_EQ(engine->platform, platformCode(6));

    LogCapture capture;
    // A null configuration is refused before any part hears of it: the journal stays empty, the
    // platform remains 6 and one entry is logged.
    engine->setPlatformConfiguration(nullptr);
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(engine->platform, platformCode(6));
    ASSERT_EQ(capture.taken().size(), 1u);
    EXPECT_EQ(capture.taken()[0].level, 131u);
}

TEST_F(HalcyteAppEngineTest, LaysOutTheProcessorStatusByPlatform)
{
    // The status record is not there from the start; it stays null until initialiseProcessorStatus
    // is first called.
    EXPECT_EQ(engine->getProcessorStatus(), nullptr);
    struct Case
    {
        unsigned int platform;
        Lines seen;
    };
    // All rows run on one engine, in this order, so only the first has no "deleted" line; a row
    // put before it would need its expectation changed. Row 0 gives "made" and the W6 layout. Row
    // 3 then gives "made", "deleted" for the record of row 0, and the Welk layout on the new
    // record. Codes 5, 7 and 12 still replace the record but call no layout.
    Case const cases[] = {
        {0, {"ProcessorStatus made", "ProcessorStatus::initialiseAsW6"}},
        {3, {"ProcessorStatus made", "ProcessorStatus deleted", "ProcessorStatus::initialiseAsWelk"}},
        {1, {"ProcessorStatus made", "ProcessorStatus deleted", "ProcessorStatus::initialiseAsPelgrave"}},
        {2, {"ProcessorStatus made", "ProcessorStatus deleted", "ProcessorStatus::initialiseAsPelgrave"}},
        {6, {"ProcessorStatus made", "ProcessorStatus deleted", "ProcessorStatus::initialiseAsWelk"}},
        {4, {"ProcessorStatus made", "ProcessorStatus deleted", "ProcessorStatus::initialiseAsPc"}},
        {5, {"ProcessorStatus made", "ProcessorStatus deleted"}},
        {7, {"ProcessorStatus made", "ProcessorStatus deleted"}},
        {12, {"ProcessorStatus made", "ProcessorStatus deleted"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.platform);
        engine->initialiseProcessorStatus(platformCode(c.platform));
        EXPECT_EQ(journal.take(), c.seen);
        EXPECT_NE(engine->getProcessorStatus(), nullptr);
    }

    ProcessorStatus const* const kept = engine->getProcessorStatus();
    // With the slot emptied the engine cannot make a new record. It logs one error and keeps the
    // old one, so callers holding that pointer are not left with a deleted object.
    engine->factories.processorStatus = nullptr;
    LogCapture capture;
    engine->initialiseProcessorStatus(platformCode(0));
    EXPECT_EQ(engine->getProcessorStatus(), kept) << "no record is made up";
    EXPECT_EQ(capture.taken().size(), 1u);
}

TEST_F(HalcyteAppEngineTest, DeletesItsPartsInOrder)
{
    start();
    engine->initialiseProcessorStatus(platformCode(0));
    ApplicationObject application;
    engine->setApplicationObject(&application);
    // The request is only queued here; the next line delivers it, so the session database exists
    // before cleanup and its survival can be checked.
    engine->initialiseRemoteSessionDatabase(QUuid::createUuid(), {});
    QCoreApplication::sendPostedEvents(&application);
    int library = 0;
    // The address of a local int stands in for a library, so the engine may clear this pointer but
    // must neither read through it nor delete it.
    engine->fixtureLibrary = reinterpret_cast<FixtureLibrary*>(&library);
    journal.take();

    engine->cleanup();
    EXPECT_FALSE(engine->initialised);
    // Nearly the reverse of the making order, with two exceptions: the accelerated association
    // tool goes just before the association tool, and the redundancy error monitor goes last,
    // after the log model. The fixture topology and the accelerated association tool still go
    // before the panel topology they refer to.
    EXPECT_EQ(journal.take(),
              (Lines{"CanvasNavigatorScene deleted", "CanvasScene deleted", "VideoFrameEyeDropper deleted",
                     "CanvasActiveArea deleted", "AddFixtureProxyModel deleted", "FixturePainter deleted",
                     "AcceleratedAssociationTool deleted", "AssociationTool deleted",
                     "ArrayToolPropertyModel deleted", "HighlightTool deleted",
                     "FixtureTopologyCorrectionsTool deleted", "EditTopologyTool deleted", "GraviskTool deleted",
                     "SupportTracker deleted", "PresetTool deleted", "PropertyWidgetList deleted",
                     "LogFilterModel deleted", "PanelOsdController deleted", "NotificationsSettings deleted",
                     "PresetEditor deleted", "FixtureTopology deleted", "PanelTopology deleted",
                     "NetworkLoadCalculator deleted", "LogModel deleted", "RedundancyErrorMonitor deleted"}));
    EXPECT_EQ(HalcyteActions::acceleratedAssociation, nullptr);
    EXPECT_EQ(HalcyteActions::undo, nullptr);
    EXPECT_EQ(engine->fixtureLibrary, nullptr);
    EXPECT_NE(engine->sessionDatabase, nullptr) << "the session survives";
    EXPECT_NE(engine->getProcessorStatus(), nullptr) << "the status record survives";

    // Destroying the engine releases just the two parts that cleanup left alone, the status record
    // first. A third line here would mean a part had outlived cleanup.
    engine.reset();
    EXPECT_EQ(journal.take(), (Lines{"ProcessorStatus deleted", "HalcyteSessionDatabase deleted"}));
}

TEST_F(HalcyteAppEngineTest, MakesTheSessionDatabaseOnceOnTheGuiThread)
{
    ApplicationObject application;
    engine->setApplicationObject(&application);
    QUuid const session = QUuid::createUuid();
    std::vector<int> pulled;
    // result() blocks until the future has a value, so the callback relies on the double handing
    // over a future that gets its result; here that is 5.
    auto const callback = [&pulled](QFuture<int> pull) { pulled.push_back(pull.result()); };

    // Both requests are queued before either is served, so the session database is still null when
    // the second one is made. That second request must nevertheless come to nothing, which the
    // single identifier in sessionIds shows below.
    std::thread asker([&] {
        engine->initialiseRemoteSessionDatabase(session, callback);
        engine->initialiseRemoteSessionDatabase(QUuid::createUuid(), callback);
    });
    // Joining first means that both events are posted, and that this thread reads the engine
    // without racing the asker.
    asker.join();
    EXPECT_EQ(engine->sessionDatabase, nullptr) << "nothing is made on the asking thread";
    // Delivers the events queued for this one receiver on the calling thread, with no event loop
    // needed.
    QCoreApplication::sendPostedEvents(&application);

    ASSERT_NE(engine->sessionDatabase, nullptr);
    // The cast holds because the fixture's factory made the object. Its recorded thread must be
    // the application's, not that of the asker.
    EXPECT_EQ(static_cast<HalcyteSessionDatabaseDouble*>(engine->sessionDatabase.get())->madeOn,
              QCoreApplication::instance()->thread());
    EXPECT_EQ(sessionIds, (std::vector<std::optional<QUuid>>{session}));
    EXPECT_EQ(journal.take(), (Lines{"HalcyteSessionDatabase made", "HalcyteSessionDatabase::enableRemoteSync",
                                     "HalcyteSessionDatabase::pullRemoteData"}));
    EXPECT_EQ(pulled, (std::vector<int>{5})) << "the second request is ignored";

    // Synchronisation is switched off while the database still exists, and only then is it
    // deleted. Calling the release again with nothing held does nothing.
    engine->cleanupRemoteSessionDatabase();
    EXPECT_EQ(journal.take(),
              (Lines{"HalcyteSessionDatabase::disableRemoteSync", "HalcyteSessionDatabase deleted"}));
    engine->cleanupRemoteSessionDatabase();
    EXPECT_TRUE(journal.take().empty());

    // Without a callback nothing is pulled.
    engine->initialiseRemoteSessionDatabase(session, {});
    QCoreApplication::sendPostedEvents(&application);
    EXPECT_EQ(journal.take(), (Lines{"HalcyteSessionDatabase made", "HalcyteSessionDatabase::enableRemoteSync"}));
}

TEST_F(HalcyteAppEngineTest, ASessionDatabaseRequestWithoutItsPartsIsALoggedError)
{
    LogCapture capture;
    // With no application object there is nowhere to post the work, so the error is logged at
    // once, without any event being delivered.
    engine->initialiseRemoteSessionDatabase(QUuid::createUuid(), {});
    EXPECT_EQ(capture.taken().size(), 1u) << "no application object";

    ApplicationObject application;
    engine->setApplicationObject(&application);
    engine->factories.sessionDatabase = nullptr;
    // The callback fails the test if it is run, since there is no database to pull from.
    engine->initialiseRemoteSessionDatabase(QUuid::createUuid(), [](QFuture<int>) { FAIL(); });
    QCoreApplication::sendPostedEvents(&application);
    EXPECT_EQ(engine->sessionDatabase, nullptr);
    // The count covers the whole capture: one entry from the first request and one for the empty
    // slot.
    EXPECT_EQ(capture.taken().size(), 2u);
}

// The engine comes with the real session database in its slot: the
// announcement makes database 65000 under the processor's UUID, without
// making it current, and the release drops it.
TEST(HalcyteAppEngineSessionTest, MakesAndDropsTheRealSessionDatabase)
{
    // Turns the lookup into a yes or no: getDb throws an archive_exception when the database is
    // not registered. Any other exception still escapes and fails the test.
    auto const sessionExists = [] {
        try {
            Archive::getDb(65000);
            return true;
        } catch (Archive::archive_exception const&) {
            return false;
        }
    };
    // The registry is shared by the whole process, so a database left there earlier would make the
    // later checks meaningless; the test stops here in that case.
    ASSERT_FALSE(sessionExists());
    HalcyteAppEngine engine;
    ApplicationObject application;
    engine.setApplicationObject(&application);
    QUuid const processor = QUuid::createUuid();
    unsigned int const current = Archive::getCurrentDatabase();

    engine.initialiseRemoteSessionDatabase(processor, {});
    QCoreApplication::sendPostedEvents(&application);
    ASSERT_NE(engine.sessionDatabase, nullptr);
    EXPECT_TRUE(sessionExists());
    EXPECT_EQ(engine.sessionDatabase->getUniqueIdentifier(), processor);
    EXPECT_EQ(Archive::getCurrentDatabase(), current);

    // A request with another identifier while a database is held is dropped: the first identifier
    // stays, and the database is not replaced.
    engine.initialiseRemoteSessionDatabase(QUuid::createUuid(), {});
    QCoreApplication::sendPostedEvents(&application);
    EXPECT_EQ(engine.sessionDatabase->getUniqueIdentifier(), processor) << "one session database at a time";

    engine.cleanupRemoteSessionDatabase();
    EXPECT_EQ(engine.sessionDatabase, nullptr);
    EXPECT_FALSE(sessionExists());

    // The refusal above lasts only while a database is held, so after the release a fresh
    // identifier is accepted.
    QUuid const next = QUuid::createUuid();
    engine.initialiseRemoteSessionDatabase(next, {});
    QCoreApplication::sendPostedEvents(&application);
    ASSERT_NE(engine.sessionDatabase, nullptr);
    EXPECT_EQ(engine.sessionDatabase->getUniqueIdentifier(), next) << "a new one after the release";
}

TEST(RunOnMainEventTest, RunsItsFunctionThenFulfilsItsPromise)
{
    ApplicationObject application;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    bool ran = false;
    // postEvent takes ownership and deletes the event after delivery, so it must come from new.
    // The event gets just a pointer to the promise, which therefore has to live until the event
    // has run.
    QCoreApplication::postEvent(&application, new RunOnMainEvent([&] { ran = true; }, &done));
    // A wait of zero seconds polls without blocking; a timeout shows that posting alone runs
    // nothing.
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    QCoreApplication::sendPostedEvents(&application);
    EXPECT_TRUE(ran);
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // Asked twice because the number must not change between calls: the receiver recognises the
    // event by comparing with type(), and a number registered anew on each call would never match.
    // Qt keeps values from QEvent::User upwards for application events.
    EXPECT_EQ(RunOnMainEvent::type(), RunOnMainEvent::type());
    EXPECT_GE(RunOnMainEvent::type(), QEvent::User);
}

} // namespace

} // namespace HalcyteAppEngineTestCases
