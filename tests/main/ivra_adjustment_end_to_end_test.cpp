/*
 * Plays one whole adjustment session between the client window and a simulated processor process:
 * a fixture is placed, the mode entered, seams edited by keys, modules by thumb wheel, and the
 * result committed. Input goes in as Qt events and actions, and the outcome is read back as the
 * text records the simulator kept of what it received, so a check covers the way from widget to
 * packet. The steps build on one another: the fixture must be configured before the mode is
 * entered, the view is looked up after that, and the simulator's records are cleared before each
 * of the three editing stages so that their counts start from nothing.
 */
#include "remote_client_fixture.h"

#include <main/ivra_adjacency_progress_dialog.h>
#include <main/ivra_mode_operations.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/processor_ui_core.h>
#include <commands/operations/fixture_template_operations.h>
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>
#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/controls/thumb_wheel_widget.h>
#include <widgets/ivra/adjustment/ivra_mode_adjustment_control.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <processor_comms/ivra_record_packet.h>

#include <modal_answer.h>
#include <object_hex.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace IvraAdjustmentEndToEndTestCases {

class IvraAdjustmentEndToEndTest : public RemoteClientFixture
{
protected:
    // The size follows from the module grid set in placeFixture(): 4 modules of 16 pixels make 64
    // across, 2 make 32 down. Change the grid and these together.
    static constexpr int fixtureWidth = 64;
    static constexpr int fixtureHeight = 32;
    // In scene coordinates; the rubber band starts 10 units above and left of this point, on empty
    // canvas.
    inline static QPointF const fixtureAt{100, 100};

    // One fixture of 4 by 2 modules of 16 pixels with its adjustment items,
    // placed as the placing command does: its type registered with the
    // project (so the canvas knows its shape) and the fixture on the first
    // layer. The processor then reports it configured on a panel.
    void placeFixture()
    {
        unsigned int const database = m_app->projectDatabaseId();
        {
            // The block closes the edit context before the simulator is given its part and the
            // event loop runs below.
            Archive::EditContext context(false, database);
            FixtureTemplate type;
            type.setKey(FixTemplateKey{0x0101, 7, 7});
            type.setName(QStringLiteral("Module panel"));
            type.setDimensions(fixtureWidth, fixtureHeight, fixtureWidth, fixtureHeight);
            type.setLdmGeometry(4, 2);
            // The type comes first because the fixture and its adjustment items are both built
            // from the id returned here.
            unsigned int const typeId = HalcyteOperations::addFixtureTemplate(type);
            Archive::TypedObjectIterator<Layer> layers(
                Archive::getIteratorFromContext(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
            // A failed assertion leaves this helper alone, before the commit; the test stops as
            // well because it wraps the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(layers.next()) << "a new project has a layer";
            unsigned int const layerId = layers.current()->getObjectId();
            auto* const fixture = new Fixture(typeId);
            fixture->setPosition(fixtureAt);
            fixture->setLayerId(layerId);
            // The handle is taken before the object is added, so the fixture can still be read
            // through it for the usage tracker.
            Archive::ObjectPtr<Fixture> const handle(fixture);
            // The id argument works both ways: m_fixture goes in as NoId and holds the new
            // fixture's id afterwards, which the later steps and the canvas lookup rely on.
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, m_fixture, Archive::ObjectPtr<Archive::ObjectBase>(handle),
                               Archive::CurrentDatabase);
            // Being in the fixture array is not the whole placement: the usage tracker and the
            // layer are told about the fixture separately, within the same commit.
            Archive::ObjectPtr<FixtureUsageTracker>(Archive::getMod(Halcyte::fixtureUsageTag))->addFixture(*handle);
            Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase))
                ->addFixture(m_fixture);
            // The items are added under the fixture's own id rather than NoId. A copy is passed
            // because addObject can write to this argument, and m_fixture must stay as it is.
            unsigned int itemsId = m_fixture;
            Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, itemsId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(m_fixture, typeId)),
                               Archive::CurrentDatabase);
            context.commit();
        }
        // The processor changes its live object in place: the client sees
        // the fixture added to the configured ones.
        ConfiguredFixtures configured;
        ConfiguredFixtures::FixtureData data;
        data.fixtureClass = FixtureClass(0);
        data.panelId = 1;
        configured.addFixture(m_fixture, data);
        // The object is built here only to be turned into hex for the simulator. It is not added
        // to the client's project, so the canvas can show the fixture configured only once the
        // change has come back over the connection.
        ASSERT_EQ(m_simulator.command(QStringLiteral("put project %1 %2 ")
                                          .arg(Halcyte::configuredFixturesTag.getArrayId())
                                          .arg(Halcyte::configuredFixturesTag.getObjId())
                                      + QString::fromLatin1(ObjectHex::toHex(&configured))),
                  QStringLiteral("ok"));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] {
                // Scene and item are looked up afresh on each pass, and a null one counts as not
                // ready yet. The shape is checked along with the flag because the drag needs an
                // outline to hit.
                auto* const scene = dynamic_cast<HalcyteCanvasScene*>(m_app->engine().processorUiCore->canvasScene.get());
                CanvasFixture const* const item = scene ? scene->fixtureItem(m_fixture) : nullptr;
                return item && item->has(CanvasFixture::Configured) && !item->shape().isEmpty();
            },
            remoteStepLimit))
            << "the canvas shows the fixture configured";
    }

    QStringList records()
    {
        // The reply starts with "ok " and then lists records separated by spaces; mid(3) drops the
        // start. Skipping empty parts makes a reply without records an empty list, not a list of
        // one empty string.
        QString const line = m_simulator.command(QStringLiteral("ivra-records"));
        return line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QStringList recordsOf(int type)
    {
        // Asks the simulator again on each call, so it can be polled. The colon belongs to the
        // prefix: type 18 would otherwise match "182:500,11" too.
        QStringList out;
        for (QString const& record : records())
            if (record.startsWith(QString::number(type) + QLatin1Char(':')))
                out << record;
        return out;
    }

    void mouse(QEvent::Type type, QPointF const& scenePos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The scene point goes through the view's present transform and scroll position, so m_view
        // must be set and the point in sight. The event goes to the viewport, where a scroll area
        // takes its mouse input. As Qt expects, button is the one that changed and buttons are
        // those down afterwards: a move has no button but the left one held, a release the
        // reverse.
        QPoint const local = m_view->mapFromScene(scenePos);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(m_view->viewport()->mapToGlobal(local)),
                          button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view->viewport(), &event);
    }

    // A rubber band over the whole fixture, from empty canvas to empty canvas.
    void dragOverFixture()
    {
        // The band runs from (90, 90) to (174, 142), 10 units clear of the fixture on each side,
        // so the press lands beside the fixture and not on it.
        QPointF const from = fixtureAt - QPointF(10, 10);
        QPointF const to = fixtureAt + QPointF(fixtureWidth + 10, fixtureHeight + 10);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Eight moves of 10.5 by 6.5 units, the last exactly on the end point, so that the band
        // grows as under a real hand instead of jumping.
        for (int step = 1; step <= 8; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 8.0, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    SimulatedProcessorProcess m_simulator;
    // NoId until placeFixture() has added the fixture.
    unsigned int m_fixture = Archive::NoId;
    // Owned by the main window and set once the mode is entered; the mouse helpers need it.
    HalcyteCanvasView* m_view = nullptr;
};

TEST_F(IvraAdjustmentEndToEndTest, SeamAndModuleAdjustmentsReachTheSimulatorAndTheCommitEndsTheMode)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Adjusting"), quint8(Platform::W6)));
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1200, 800);
    window->show();
    // The later mapping from scene to viewport and the visibility checks need a window that has
    // its size and is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // With this timing the simulator works through the adjacencies unaided: the dialog's answer
    // below just waits for Ok and sends no step commands. It has to be set before the mode is
    // requested.
    ASSERT_EQ(m_simulator.command(QStringLiteral("adjacency-timing 1 0")), QStringLiteral("ok"));
    ASSERT_NO_FATAL_FAILURE(placeFixture());
    auto* const tool = dynamic_cast<HalcyteIvraModeTool*>(m_app->ivraMode().getIvraModeTool());
    ASSERT_NE(tool, nullptr);

    // Entering: the adjacency dialog runs to its end and is confirmed.
    ModalAnswer::next<IvraAdjacencyProgressDialog>([](IvraAdjacencyProgressDialog* dialog) {
        // This runs while the dialog is open and keeps events going itself, because Ok is enabled
        // by progress that arrives from the simulator.
        if (!QvTest::processEventsUntil([&] { return dialog->okButton()->isEnabled(); }, remoteStepLimit))
            return ModalAnswer::fail(dialog, "the adjacencies were not worked out");
        ModalAnswer::click(dialog, dialog->okButton());
    });
    ASSERT_TRUE(HalcyteActions::ivraMode->isEnabled());
    // The trigger opens the modal dialog and comes back after it is closed, so the answer had to
    // be armed first.
    HalcyteActions::ivraMode->trigger();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return tool->isInitialised(); }, remoteStepLimit))
        << "the mode was not entered";
    m_view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(m_view, nullptr);
    // Brings the middle of the fixture, (132, 116), to the middle of the view, so that both ends
    // of the drag lie inside the viewport.
    m_view->centerOn(fixtureAt + QPointF(fixtureWidth / 2.0, fixtureHeight / 2.0));
    QCoreApplication::processEvents();
    auto* const seamControl = window->findChild<IvraModeAdjustmentControl*>(QStringLiteral("seamLuminanceEdit"));
    ASSERT_NE(seamControl, nullptr) << "the main widget shows the adjustment panel";

    // Seams: the rubber band selects them; "1" held and "+" make one seam
    // adjustment of 10 steps of 50.
    if (!HalcyteActions::enableSeamCorrection->isChecked())
        HalcyteActions::enableSeamCorrection->trigger();
    // The action is a toggle, hence the test before triggering it: a trigger while it was already
    // checked would have switched it off.
    ASSERT_TRUE(HalcyteActions::enableSeamCorrection->isChecked());
    HalcyteActions::selectAllSeams->trigger();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return tool->mode() == Halcyte::IvraModeFlags(60); }))
        << "the mode came back from the project";
    dragOverFixture();
    ASSERT_FALSE(tool->selectedSeams().empty()) << "the drag selected seams";
    // Drops what entering the mode and selecting produced, leaving the list to the keys that
    // follow.
    ASSERT_EQ(m_simulator.command(QStringLiteral("ivra-records-clear")), QStringLiteral("ok"));
    // The order of the four key events matters: "1" marks the control for as long as it is held,
    // and "+" has to fall within that time.
    QTest::keyPress(window, Qt::Key_1);
    EXPECT_TRUE(seamControl->isMarked());
    QTest::keyPress(window, Qt::Key_Plus);
    QTest::keyRelease(window, Qt::Key_Plus);
    QTest::keyRelease(window, Qt::Key_1);
    EXPECT_FALSE(seamControl->isMarked());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !recordsOf(182).isEmpty(); }, remoteStepLimit))
        << records().join(QLatin1Char(' ')).toStdString();
    // Nothing more for the seams: whatever the keys sent went out before a
    // later packet on the same connection, an interrupt notice that asks for
    // nothing, and was recorded before it.
    EXPECT_EQ(seamControl->pendingSteps(), 0);
    // A count is compared instead of looking for the record, so the marker still works if an
    // interrupt record is already in the list.
    int const marks = recordsOf(IvraInterruptPacket::TypeCode).size();
    m_app->sendIvraInterruptEvent(IvraInterruptData{});
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] { return recordsOf(IvraInterruptPacket::TypeCode).size() > marks; }, remoteStepLimit))
        << records().join(QLatin1Char(' ')).toStdString();
    // The 500 is 10 steps of 50. Comparing the whole list also catches a second record, such as
    // the same change split into 250 and 250.
    EXPECT_EQ(recordsOf(182), QStringList{QStringLiteral("182:500,11")});

    // Modules: a spun thumb wheel sends at most one adjustment per 30 ms,
    // with all the steps.
    HalcyteActions::selectIvraModules->trigger();
    if (!HalcyteActions::enableModuleCms->isChecked())
        HalcyteActions::enableModuleCms->trigger();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return tool->mode() == Halcyte::IvraModeFlags(1); }));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(tool->selectedModules().empty()) << "Control+A selected the modules";
    auto* const moduleControl = window->findChild<IvraModeAdjustmentControl*>(QStringLiteral("masterLuminanceEdit"));
    ASSERT_NE(moduleControl, nullptr);
    ASSERT_TRUE(moduleControl->isVisible());
    ThumbWheelWidget* const wheel = moduleControl->thumbWheel();
    ASSERT_EQ(m_simulator.command(QStringLiteral("ivra-records-clear")), QStringLiteral("ok"));
    QPoint const centre = wheel->rect().center();
    // Counts the notches really sent, 20 in all, for the expected sum below.
    int notches = 0;
    QElapsedTimer clock;
    clock.start();
    // Two bursts of notches, the second once the first has gone out: at least
    // two adjustments however slowly the machine runs, each carrying every
    // step gathered since the one before.
    for (int burst = 0; burst < 2; ++burst) {
        for (int notch = 0; notch < 10; ++notch) {
            // A notch over the wheel turns it by its page step of 10.
            QWheelEvent turn(QPointF(centre), QPointF(wheel->mapToGlobal(centre)), QPoint(), QPoint(0, 120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // An angle delta of 120 is one notch of an ordinary mouse wheel. The event goes
            // straight to the wheel widget, wherever the pointer is.
            QApplication::sendEvent(wheel, &turn);
            ++notches;
            // Up to 2 ms of events between notches lets the control's sending go on during a
            // burst.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        // The last gathered steps go after their interval.
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return moduleControl->pendingSteps() == 0; }));
    }
    // Read before waiting for the records: counting that wait too would allow more adjustments and
    // weaken the upper limit.
    qint64 const spun = clock.elapsed();
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            int sum = 0;
            // For "183:1500,7,255,255,255", mid(4) drops "183:" and the first section gives 1500.
            for (QString const& record : recordsOf(183))
                sum += record.mid(4).section(QLatin1Char(','), 0, 0).toInt();
            // 20 notches of 10 steps of 50 make 10000, however the steps were shared out among the
            // records. A lost or doubled step changes the sum.
            return sum == notches * 10 * 50;
        },
        remoteStepLimit))
        << notches << " notches: " << records().join(QLatin1Char(' ')).toStdString();
    QStringList const modules = recordsOf(183);
    // One adjustment may go at once and then one per full 30 ms: 95 ms allow 95 / 30 + 1 = 4.
    EXPECT_LE(modules.size(), spun / 30 + 1) << modules.size() << " adjustments in " << spun << " ms";
    EXPECT_GE(modules.size(), 2);
    for (QString const& record : modules)
        EXPECT_TRUE(record.endsWith(QStringLiteral(",7,255,255,255"))) << record.toStdString();

    // Tab shows the video while held.
    // The window holds a second, hidden copy of the tool bar; the shown one counts.
    QToolButton* video = nullptr;
    for (QToolButton* const button : window->findChildren<QToolButton*>(QStringLiteral("videoButton")))
        if (button->isVisible())
            video = button;
    ASSERT_NE(video, nullptr);
    QTest::keyPress(window, Qt::Key_Tab);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return video->isChecked(); }));
    QTest::keyRelease(window, Qt::Key_Tab);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !video->isChecked(); }));

    // Commit: the processor keeps the adjustments and the mode ends.
    ASSERT_EQ(m_simulator.command(QStringLiteral("ivra-records-clear")), QStringLiteral("ok"));
    // Committing asks through a message box, so its answer is armed before the call.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Ok)); });
    m_app->ivraMode().commitIvraMode();
    // The poll wants exactly one commit record; the list was cleared just above.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return recordsOf(184) == QStringList{QStringLiteral("184:1")}; },
                                           remoteStepLimit))
        << records().join(QLatin1Char(' ')).toStdString();
    // Leaving the mode is waited for on its own, since it need not coincide with the simulator's
    // record.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !tool->isInitialised(); }, remoteStepLimit));
}

} // namespace IvraAdjustmentEndToEndTestCases
