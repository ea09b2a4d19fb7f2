/*
 * Takes the client through the adjacency calculation one step at a time and then through a short
 * round of edits, with a simulated processor at the other end. The calculation is checked in three
 * places: the dialog's bar and Ok button, the simulator's own text report, and the object
 * replicated into the client's project. After that the mode is entered, and a colour, two resets
 * and the commit are compared with the simulator's list of received records. The ids in m_fixtures
 * tie these parts together, because the expected texts are built from them in the order of
 * placement.
 */
#include "remote_client_fixture.h"

#include <main/ivra_adjacency_progress_dialog.h>
#include <main/ivra_mode_operations.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <modal_answer.h>

#include <QAction>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace IvraModeEndToEndTestCases {

class IvraModeEndToEndTest : public RemoteClientFixture
{
protected:
    // Three fixtures of one 8 by 4 pixel type: the second right of the
    // first, the third below it; the second and third meet only at a corner.
    void placeFixtures()
    {
        unsigned int const database = m_app->projectDatabaseId();
        // One context and one commit cover the type and the three fixtures.
        Archive::EditContext context(false, database);
        auto* const type = new FixtureTemplate;
        type->setKey(FixTemplateKey{0x0101, 7, 7});
        type->setName(QStringLiteral("Adjacency panel"));
        type->setDimensions(8, 4, 8, 4);
        type->setLdmGeometry(2, 1);
        unsigned int typeId = Archive::NoId;
        Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, typeId, Archive::ObjectPtr<Archive::ObjectBase>(type),
                           database);
        // With a type 8 wide and 4 high, the first fixture covers x 0 to 8 and y 0 to 4. The
        // second starts at x 8 and the third at y 4, so each shares a full side with the first,
        // while the two touch just at (8, 4).
        for (QPointF const at : {QPointF(0, 0), QPointF(8, 0), QPointF(0, 4)}) {
            auto* const fixture = new Fixture(typeId);
            fixture->setPosition(at);
            // Set back to NoId for each fixture so that each is added under a new id, which
            // addObject writes here.
            unsigned int id = Archive::NoId;
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                               database);
            m_fixtures.push_back(id);
        }
        context.commit();
    }

    // A field of the simulator's "adjacency" line.
    QString adjacencyField(QString const& name)
    {
        // The reply is made of name=value words. The equals sign is part of the match, so a name
        // does not match a longer one that begins with it; "requested=0" gives "0" for
        // "requested".
        QString const line = m_simulator.command(QStringLiteral("adjacency"));
        for (QString const& word : line.split(QLatin1Char(' ')))
            if (word.startsWith(name + QLatin1Char('=')))
                return word.mid(name.size() + 1);
        // A field that is not there gives an empty string, which cannot pass for the "0" or the
        // records expected.
        return QString();
    }

    Archive::ConstObjectPtr<IvraAdjacentFixtures> adjacencyObject() const
    {
        // Looked up in the client's own project at each call, so that a poll sees what replication
        // has brought since the last one. The result is tested for null while waiting.
        return Archive::ConstObjectPtr<IvraAdjacentFixtures>(Archive::get(Halcyte::ivraAdjacentFixturesTag.getArrayId(),
                                                                          Halcyte::ivraAdjacentFixturesTag.getObjId(),
                                                                          m_app->projectDatabaseId()));
    }

    QStringList records()
    {
        // Drops the leading "ok " and splits the rest at spaces; with no records the list is
        // empty.
        QString const line = m_simulator.command(QStringLiteral("ivra-records"));
        return line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    SimulatedProcessorProcess m_simulator;
    // Ids in order of placement: first, right neighbour, lower neighbour.
    std::vector<unsigned int> m_fixtures;
};

TEST_F(IvraModeEndToEndTest, TheMenuEntersTheModeOnceTheSimulatorHasWorkedOutTheAdjacenciesAndEditsReachIt)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Adjusting"), quint8(Platform::W6)));
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1100, 720);
    window->show();
    // In manual timing the calculation stands still until an adjacency-step command, so the values
    // in between can be seen however fast the machine is.
    ASSERT_EQ(m_simulator.command(QStringLiteral("adjacency-timing 3 manual")), QStringLiteral("ok"));

    ASSERT_NO_FATAL_FAILURE(placeFixtures());
    ASSERT_EQ(m_fixtures.size(), 3u);
    // The last fixture placed is the one asked for. If the calculation began before the simulator
    // had all three, its total would not be the 4 the dialog's answer waits for.
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            return m_simulator.command(QStringLiteral("get project %1 %2").arg(Halcyte::FIXTURE_ARRAY_ID).arg(m_fixtures[2]))
                .startsWith(QStringLiteral("ok"));
        },
        remoteStepLimit))
        << "the fixtures reached the simulator";

    // The dialog follows the simulator's counters step by step; Ok waits for completion.
    std::vector<std::pair<int, bool>> seen;
    // Becomes true just before the final click. Each early failure in the answer leaves it false,
    // and the test then stops after the trigger.
    bool answered = false;
    ModalAnswer::next<IvraAdjacencyProgressDialog>([&](IvraAdjacencyProgressDialog* dialog) {
        auto* const bar = dialog->findChild<QProgressBar*>();
        if (!bar)
            return ModalAnswer::fail(dialog, "the dialog has no progress bar");
        // The maximum is tested together with the value: a bar still at 0 before the calculation
        // has begun would otherwise pass for the first stage.
        auto const reached = [&](int value) {
            return QvTest::processEventsUntil([&] { return bar->maximum() == 4 && bar->value() == value; },
                                              remoteStepLimit);
        };
        if (!reached(0))
            return ModalAnswer::fail(dialog, "the calculation did not start: 3 fixtures and 1 extra");
        seen.emplace_back(bar->value(), dialog->okButton()->isEnabled());
        for (int step = 1; step <= 3; ++step) {
            if (m_simulator.command(QStringLiteral("adjacency-step")) != QStringLiteral("ok"))
                return ModalAnswer::fail(dialog, "the simulator had no step to take");
            // The last step finishes the third fixture and the extra unit together, so the bar
            // goes 1, 2, 4 and does not stop at 3.
            int const expected = step == 3 ? 4 : step;
            if (!reached(expected))
                return ModalAnswer::fail(dialog, "the bar did not follow the counters");
            // The button is noted along with the bar at each stage, to show that Ok stays disabled
            // at 1 and 2 and is enabled at 4.
            seen.emplace_back(bar->value(), dialog->okButton()->isEnabled());
        }
        answered = true;
        ModalAnswer::click(dialog, dialog->okButton());
    });
    ASSERT_NE(HalcyteActions::ivraMode, nullptr);
    ASSERT_TRUE(HalcyteActions::ivraMode->isEnabled());
    // Runs the whole dialog before returning, which is why the answer may use local variables by
    // reference and answered can be read on the next line.
    HalcyteActions::ivraMode->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {4, true}}));

    // The records: each fixture's side that touches its neighbour.
    QString const expectedRecords = QStringLiteral("%1>%2:8,%1>%3:2,%2>%1:4,%3>%1:1")
                                        .arg(m_fixtures[0])
                                        .arg(m_fixtures[1])
                                        .arg(m_fixtures[2]);
    // Going by the placement, 8 is the right side, 4 the left, 2 the bottom and 1 the top. A
    // shared side is listed from both fixtures, so 8 one way pairs with 4 the other, and 2 with 1.
    // The second and third share a corner only and have no entry for each other.
    EXPECT_EQ(adjacencyField(QStringLiteral("records")), expectedRecords);
    EXPECT_EQ(adjacencyField(QStringLiteral("requested")), QStringLiteral("0")) << "the request was taken";
    // The simulator's text was right already; its copy in the client's project arrives separately
    // and has to be waited for.
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency = adjacencyObject();
            return adjacency && adjacency->getAdjacentFixtures(m_fixtures[0]).size() == 2;
        },
        remoteStepLimit))
        << "the records replicate to the client";
    {
        // The handle must outlive the reference to the list taken from it, and the block lets go
        // of both before the test goes on.
        Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency = adjacencyObject();
        IvraAdjacentFixtures::NeighbourList const& first = adjacency->getAdjacentFixtures(m_fixtures[0]);
        EXPECT_EQ(first[0].fixture, m_fixtures[1]);
        EXPECT_EQ(first[0].edge, 8);
        EXPECT_EQ(first[1].fixture, m_fixtures[2]);
        EXPECT_EQ(first[1].edge, 2);
    }

    // The mode is entered: the tool comes up and the processor is told to draw white.
    auto* const tool = dynamic_cast<HalcyteIvraModeTool*>(m_app->ivraMode().getIvraModeTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return tool->isInitialised(); }, remoteStepLimit))
        << "the mode was not entered";
    QString const whiteRedraw = QStringLiteral("181:-1,-1,255,255,255,0,1,-1");
    // Looks for the record anywhere in the list, since entering the mode may send others around
    // it.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return records().contains(whiteRedraw); }, remoteStepLimit))
        << records().join(QLatin1Char(' ')).toStdString();

    // Edits: a test colour, both resets and the commit, in order.
    ASSERT_EQ(m_simulator.command(QStringLiteral("ivra-records-clear")), QStringLiteral("ok"));
    ASSERT_NE(HalcyteActions::selectIvraRed, nullptr);
    HalcyteActions::selectIvraRed->trigger();
    // The colour is taken from the tool, so the expected record follows its palette instead of
    // repeating a fixed value.
    QColor const red = tool->patternColour(HalcyteIvraModeTool::Red);
    // The reset actions follow the selection, which later work brings: their slots stand in.
    tool->resetSeams();
    // The two resets differ in the record's last number: seams give "186:1" and modules "186:0",
    // so swapping these calls breaks the expected order.
    tool->resetModules();
    ModalAnswer::next<QMessageBox>(
        [](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Ok)); });
    m_app->ivraMode().commitIvraMode();
    QStringList const expected{
        QStringLiteral("181:-1,-1,%1,%2,%3,0,0,-1").arg(red.red()).arg(red.green()).arg(red.blue()),
        QStringLiteral("186:1"), QStringLiteral("186:0"), QStringLiteral("184:1")};
    // Waits for the number of records, then compares the lists. An extra or misplaced record fails
    // the comparison, which prints both lists.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return records().size() >= expected.size(); }, remoteStepLimit));
    EXPECT_EQ(records(), expected);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !tool->isInitialised(); }, remoteStepLimit))
        << "the commit leaves the mode";
}

} // namespace IvraModeEndToEndTestCases
