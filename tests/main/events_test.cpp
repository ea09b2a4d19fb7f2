/*
 * Sends application events directly to a management application that is never launched, and checks
 * what each one changes: the selection, the preset editor's group mask, the palette or the load
 * calculator. The fixture ties the application to a selection manager shared through a static
 * accessor, so every test builds and tears down both. Two tests put recording doubles into the
 * engine to count the calls that arrive.
 */
#include "test_management_app.h"

#include <main/project/project_session.h>

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <standalone_property_widget_list.h>
#include <archive/object_bitvector_map.h>
#include <commands/object_created_event.h>
#include <commands/object_removed_event.h>
#include <commands/presets/preset_applied_event.h>
#include <commands/presets/preset_recorded_event.h>
#include <gorvik_core/bitvector.h>
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <widgets/style/halcyte_style.h>

#include <QApplication>
#include <QFileOpenEvent>
#include <QPalette>
#include <QSignalSpy>

#include <load_calculator_double.h>

#include <idle_preset_editor.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

namespace EventsTestCases {

// Makes a 16-bit vector with the given bits set, so ids must stay below 16. For example, bits({2,
// 3}) has bits 2 and 3 set, and bits({}) has none.
bitvector bits(std::initializer_list<unsigned int> ids)
{
    bitvector result(16);
    for (unsigned int id : ids)
        result.set(id);
    return result;
}

// Keeps the last group mask it was given and how often one was set, so a test can tell a mask
// never set from one set to an empty value.
class MaskRecorder : public IdlePresetEditor
{
public:
    void setGroupMask(bitvector const& groupIds) override
    {
        ++calls;
        mask = groupIds;
    }
    int calls = 0;
    bitvector mask;
};

using EditCounter = LoadCalculatorDouble;

// These kinds both label the events and pick the selection that is read back, so they have to
// agree with the array ids the selection manager uses.
constexpr unsigned int groupsKind = 3;
constexpr unsigned int presetsKind = 4;

class EventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<TestManagementApp>();
        // After the application object: the list's state machine needs it.
        m_propertyWidgets = std::make_unique<StandalonePropertyWidgetList>();
        HalcyteSelectionManager::initialise(*m_propertyWidgets, m_topology);
        m_selection = HalcyteSelectionManager::get();
    }
    // Takes things down in the reverse order of SetUp: the selection manager goes before the
    // widget list it was initialised with, and the application goes last.
    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        m_propertyWidgets.reset();
        m_app.reset();
    }

    TemporaryHome m_home;
    std::unique_ptr<TestManagementApp> m_app;
    std::unique_ptr<StandalonePropertyWidgetList> m_propertyWidgets;
    // Declared as a plain member, it outlives the selection manager, which is cleaned up in
    // TearDown before members are destroyed.
    PanelTopology m_topology;
    HalcyteSelectionManager* m_selection = nullptr;
};

TEST_F(EventsTest, SelectionFollowsCreatedRemovedAndRecordedObjectsWithOneChangeEach)
{
    auto removed = [](unsigned int kind, bitvector const& ids, Archive::ObjectBitvectorMap const& further) {
        auto event = std::make_shared<ObjectRemovedEvent>(kind, 0xFFFFFFFFu);
        event->modObjectIds() = ids;
        // The payload is attached only when there are further removed objects, so an event without
        // any carries an invalid QVariant rather than an empty map.
        if (!further.empty())
            event->setPayload(QVariant::fromValue(further));
        return std::shared_ptr<QEvent>(event);
    };
    auto created = [](unsigned int kind, bitvector const& ids) {
        auto event = std::make_shared<ObjectCreatedEvent>(kind, 0xFFFFFFFFu);
        event->modObjectIds() = ids;
        return std::shared_ptr<QEvent>(event);
    };
    // One row gives the selection before, the event to send, the selection after and the number of
    // change signals expected. The event is a factory, so it is built only when its row runs. In
    // the second row, groups 1 and 2 are selected, group 1 is removed, and group 2 remains with
    // one signal.
    struct Case {
        char const* name;
        bitvector groupsBefore;
        bitvector presetsBefore;
        std::function<std::shared_ptr<QEvent>()> event;
        bitvector groupsAfter;
        bitvector presetsAfter;
        int changes;
    } const cases[] = {
        {"created groups become the group selection", bits({1}), bits({}), [&] { return created(groupsKind, bits({2, 3})); },
         bits({2, 3}), bits({}), 1},
        {"removed groups leave the selection", bits({1, 2}), bits({}),
         [&] { return removed(groupsKind, bits({1}), {}); }, bits({2}), bits({}), 1},
        {"removed presets leave the selection", bits({}), bits({5, 6}),
         [&] { return removed(presetsKind, bits({5}), {}); }, bits({}), bits({6}), 1},
        {"other kinds change nothing", bits({1}), bits({5}), [&] { return removed(7, bits({1}), {}); }, bits({1}),
         bits({5}), 0},
        {"a recorded preset becomes the selection", bits({}), bits({5}),
         [] { return std::make_shared<PresetRecordedEvent>(7); }, bits({}), bits({7}), 1},
        {"a recorded preset leaves selected groups alone", bits({1}), bits({}),
         [] { return std::make_shared<PresetRecordedEvent>(7); }, bits({1}), bits({}), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one selection manager, so whatever the previous row left selected has to go
        // first.
        m_selection->clear(0xFFFFFFFFu);
        if (c.presetsBefore.any())
            m_selection->selectPresets(c.presetsBefore, SelectionManager::ClearAndSelect);
        if (c.groupsBefore.any())
            m_selection->selectGroups(c.groupsBefore, SelectionManager::ClearAndSelect);
        // The spy starts after the starting selection is made, so signals from the clear and the
        // selects above are not counted.
        QSignalSpy changes(m_selection, &SelectionManager::selectionChanged);
        // sendEvent does not take ownership; this pointer keeps the event alive through the call.
        std::shared_ptr<QEvent> const event = c.event();
        EXPECT_TRUE(QCoreApplication::sendEvent(m_app.get(), event.get()));
        bitvector groups = m_selection->getSelection(groupsKind);
        bitvector presets = m_selection->getSelection(presetsKind);
        // Both vectors are brought to the 16 bits that the expected ones have, so a difference in
        // length alone cannot fail the comparison.
        groups.resize(16);
        presets.resize(16);
        EXPECT_EQ(groups, c.groupsAfter);
        EXPECT_EQ(presets, c.presetsAfter);
        EXPECT_EQ(changes.count(), c.changes);
    }
}

TEST_F(EventsTest, AnAppliedPresetSetsTheGroupMaskOnlyWhenAsked)
{
    auto editor = std::make_unique<MaskRecorder>();
    // The reference is taken before the editor is moved into the engine, which owns it from then
    // on; it stays usable while the engine keeps that editor.
    MaskRecorder& recorder = *editor;
    m_app->engine().presetEditor = std::move(editor);

    PresetAppliedEvent withoutMask(3, bits({1}), false);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_app.get(), &withoutMask));
    EXPECT_EQ(recorder.calls, 0);
    PresetAppliedEvent withMask(3, bits({1, 4}), true);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_app.get(), &withMask));
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.mask, bits({1, 4}));
}

TEST_F(EventsTest, OpenedFilesAreAcceptedAndActivationRestoresThePalette)
{
    // Not launched: the file waits for the launch, nothing is opened.
    QFileOpenEvent opened(QStringLiteral("/nonexistent/show.qpr"));
    EXPECT_TRUE(QCoreApplication::sendEvent(m_app.get(), &opened));
    // Drops calls queued on the application, so that no later event processing in this test can
    // run one.
    QCoreApplication::removePostedEvents(m_app.get(), QEvent::MetaCall);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());

    // A clearly different palette is set first, and the assertion below confirms the difference;
    // otherwise the final check could pass without anything being restored.
    QApplication::setPalette(QPalette(Qt::magenta));
    ASSERT_NE(QApplication::palette().color(QPalette::Window), HalcyteStyle::makePalette().color(QPalette::Window));
    QEvent activated(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(m_app.get(), &activated);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), HalcyteStyle::makePalette().color(QPalette::Window));
}

TEST_F(EventsTest, DatabaseEditsWithoutACurrentProjectAreIgnored)
{
    // The callback is static and has no object of its own, so this application is registered as
    // the instance before it is called.
    ManagementApp::setInstance(m_app.get());
    auto counter = std::make_unique<EditCounter>();
    EditCounter& edits = *counter;
    m_app->engine().networkLoadCalculator = std::move(counter);

    // The callback is entered once on this thread and once on a worker. Joining before events are
    // processed means that anything the worker queued is already waiting when the queue is run.
    ManagementApp::_archiveEditCallback(1);
    std::thread worker([] { ManagementApp::_archiveEditCallback(1); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(edits.edits, 0);

    // The work itself, as the queued call runs it.
    EXPECT_TRUE(QMetaObject::invokeMethod(m_app.get(), "archiveEditCallback", Q_ARG(unsigned int, 1u)));
    // Invoked directly by name, the slot does reach the calculator, which shows that the zero
    // above is not due to a double that fails to count.
    EXPECT_EQ(edits.edits, 1);
    // The instance is cleared before TearDown destroys the application, so no static pointer to it
    // is left for the next test.
    ManagementApp::setInstance(nullptr);
}

} // namespace EventsTestCases
