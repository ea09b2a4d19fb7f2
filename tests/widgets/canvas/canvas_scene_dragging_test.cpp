/*
 * Plays drags, clicks and arrow keys on a shown canvas and checks where fixtures and groups end
 * up. A press followed by a move past the drag threshold starts a drag, which then moves the
 * items; commits on the way and the release store the result in the project as commands on the
 * undo stack. Stored and drawn positions are checked apart, since an item can move on the screen
 * while nothing is stored. A group's place is read from the edit preset and a fixture's from the
 * fixture.
 */
#include "canvas_interaction_fixture.h"

#include <widgets/canvas/scene/canvas_group.h>
#include <widgets/canvas/scene/canvas_tool_tip.h>

#include <commands/fixtures/duplicate_fixtures_command.h>
#include <commands/transforms/move_fixtures_command.h>

#include <appengine/halcyte_preferences.h>

#include <QApplication>

namespace CanvasSceneDraggingTestCases {

using CanvasInteractionFixture::CanvasInteractionTest;

// Starts each test with two unselected tiles side by side and a clock that leaves a long pause
// between any two readings.
class CanvasSceneDraggingTest : public CanvasInteractionTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only the function it stands in. The wrapper ends this SetUp too,
        // so no tiles are added to a base that is not ready.
        ASSERT_NO_FATAL_FAILURE(CanvasInteractionTest::SetUp());
        first = tileAt(100, 100);
        second = tileAt(200, 100);
        // Readings are 101000, 102000 and so on. Two of them never fall within the 50 ms in which
        // a double click is dropped as a bounce.
        d().setClock([this] { return clock += 1000; });
    }

    unsigned int fixtureCount() const
    {
        unsigned int count = 0;
        // Ids may have gaps, so the whole range is walked and the ids that have an item are
        // counted.
        for (unsigned int id = 0; id < CanvasScenePrivate::fixtureCapacity; ++id)
            count += item(id) ? 1 : 0;
        return count;
    }

    // A drag of the pressed point by the offsets in turn, Alt held so that
    // only the pixel grid snaps.
    void drag(QPointF const& from, std::vector<QPointF> const& offsets, Qt::KeyboardModifiers modifiers = {})
    {
        // Offsets count from the pressed point and not from one another: (30, 0) followed by (0,
        // 0) goes out and comes back to the start.
        press(from, Qt::AltModifier | modifiers);
        for (QPointF const& offset : offsets)
            move(from + offset, Qt::AltModifier | modifiers);
        // Released where the last move ended, so offsets must not be empty.
        release(from + offsets.back(), Qt::AltModifier | modifiers);
    }

    unsigned int first = 0;
    unsigned int second = 0;
    qint64 clock = 100000;
};

// Pressing one of several selected fixtures may be the start of dragging them all. The selection
// therefore narrows to the pressed one only when the release shows that it was a click.
TEST_F(CanvasSceneDraggingTest, JitterBelowTheThresholdIsAClick)
{
    show();
    // The pointer goes 1 right and 1 down, at most 2 however it is measured, which has to stay
    // below the threshold.
    ASSERT_GT(QApplication::startDragDistance(), 2);
    selection().selectFixtures(ids({first, second}), SelectionManager::Flags(5));
    QPointF const at = centre(first);
    press(at);
    move(at + QPointF(1, 1));
    EXPECT_FALSE(d().dragStarted);
    release(at + QPointF(1, 1));
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{first});
    EXPECT_EQ(position(first), QPointF(100, 100));
    EXPECT_EQ(stack.count(), 0) << "no move, no command";
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
}

// The pointer may run on past the edge of the scene while the selection stops there. The way it
// overran need not be taken back first.
TEST_F(CanvasSceneDraggingTest, TheSceneEdgeStopsTheSelectionAndMovingBackMovesItAtOnce)
{
    show();
    QRectF const bounds = d().sceneRect;
    ASSERT_TRUE(bounds.isValid());
    // A tile is 40 wide, so 60 are left to the edge: the move by 30 fits and the one by 300 does
    // not.
    unsigned int const edge = addFixture(tile, layer, QPointF(bounds.right() - 100, 300));
    controller->setCenter(QPointF(bounds.right() - 200, 300));
    settle();
    QPointF const at = centre(edge);
    press(at, Qt::AltModifier);
    move(at + QPointF(30, 0), Qt::AltModifier);
    move(at + QPointF(300, 0), Qt::AltModifier);
    double const stop = item(edge)->sceneBoundingRect().right();
    EXPECT_NEAR(stop, bounds.right(), 1.0);
    // At 290 the pointer is still far past the edge, yet the tile has to go left by the 10 that
    // the pointer went back.
    move(at + QPointF(290, 0), Qt::AltModifier);
    EXPECT_NEAR(item(edge)->sceneBoundingRect().right(), stop - 10, 1e-6);
    release(at + QPointF(290, 0), Qt::AltModifier);
    // The stored x is the left edge; the tile's width of 40 gives the right one.
    EXPECT_NEAR(position(edge).x() + 40, stop - 10, 1e-6);
}

// The commits during a drag store the position again and again but end up in one command. The next
// drag must not join that command, so that undo goes back drag by drag.
TEST_F(CanvasSceneDraggingTest, ALongDragIsOneUndoStepAndTheNextDragAnother)
{
    show();
    QPointF const at = centre(first);
    press(at, Qt::AltModifier);
    // Three seconds: a move every 250 ms, each followed by the commit timer.
    for (int step = 1; step <= 12; ++step) {
        move(at + QPointF(10 * step, 4 * step), Qt::AltModifier);
        ASSERT_NO_FATAL_FAILURE(tickDragCommit());
        // Stored while the button is still down. The last step, 12, gives (120, 48) and so (220,
        // 148).
        EXPECT_EQ(position(first), QPointF(100 + 10 * step, 100 + 4 * step));
    }
    release(at + QPointF(120, 48), Qt::AltModifier);
    EXPECT_EQ(stack.count(), 1);
    // -1 means that no timer runs; the release has to stop it.
    EXPECT_EQ(d().dragCommitTimerId, -1);
    EXPECT_EQ(position(first), QPointF(220, 148));
    // A tile is drawn half a pixel to the right of and below its stored position, so 148 shows at
    // 148.5.
    EXPECT_EQ(item(first)->mapToScene(QPointF()), QPointF(220.5, 148.5));

    drag(centre(first), {QPointF(20, 0)});
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(position(first), QPointF(240, 148));
    stack.undo();
    EXPECT_EQ(position(first), QPointF(220, 148));
    stack.undo();
    EXPECT_EQ(position(first), QPointF(100, 100));
    // Undo has to bring back the drawn item as well as the stored position.
    EXPECT_EQ(item(first)->mapToScene(QPointF()), QPointF(100.5, 100.5));
}

// While a drag moves the selection the scene keeps no item index (it would
// be rebuilt on every move); the index comes back when the drag is released
// or cancelled, and a scene without one is left without one. Items are still
// found under the mouse meanwhile.
TEST_F(CanvasSceneDraggingTest, TheItemIndexIsSetAsideWhileADragMoves)
{
    show();
    struct Case {
        char const* name;
        QGraphicsScene::ItemIndexMethod index;
        bool cancelled;
    };
    Case const cases[] = {
        {"released", QGraphicsScene::BspTreeIndex, false},
        {"cancelled", QGraphicsScene::BspTreeIndex, true},
        {"no index", QGraphicsScene::NoIndex, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, because the drag has to restore whatever was in use before it and not
        // a fixed method.
        scene->setItemIndexMethod(c.index);
        QPointF const at = centre(first);
        press(at, Qt::AltModifier);
        move(at + QPointF(30, 0), Qt::AltModifier);
        // In the round without an index the next check would hold even if no drag had begun.
        ASSERT_TRUE(d().dragStarted);
        EXPECT_EQ(scene->itemIndexMethod(), QGraphicsScene::NoIndex);
        // Without an index Qt looks through the items one by one, so the tile is found at the
        // place it has just been moved to.
        EXPECT_TRUE(scene->items(item(first)->sceneBoundingRect().center()).contains(item(first)));
        if (c.cancelled)
            d().drag().cancelDrag();
        else
            release(at + QPointF(30, 0), Qt::AltModifier);
        EXPECT_EQ(scene->itemIndexMethod(), c.index);
    }
}

// Whether a drag copies or moves is settled when it starts and holds until the release. On macOS
// Qt reports the Cmd key as ControlModifier.
TEST_F(CanvasSceneDraggingTest, CmdAtTheDragStartDuplicates)
{
    show();
    unsigned int const before = fixtureCount();
    QPointF const at = centre(first);
    press(at, Qt::AltModifier | Qt::ControlModifier);
    move(at + QPointF(30, 0), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(d().state(), CanvasScenePrivate::DragDuplicate);
    EXPECT_EQ(fixtureCount(), before + 1);
    std::vector<unsigned int> const copies = selected(Halcyte::FIXTURE_ARRAY_ID);
    ASSERT_EQ(copies.size(), 1u);
    unsigned int const copy = copies.front();
    // The copy is what is selected and dragged, while the original stays where it was.
    EXPECT_NE(copy, first);
    EXPECT_EQ(d().dragCommitTimerId, -1) << "no periodic commits while duplicating";
    // Cmd let go meanwhile: still a duplication.
    move(at + QPointF(50, 0), Qt::AltModifier);
    release(at + QPointF(50, 0), Qt::AltModifier);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_NE(dynamic_cast<DuplicateFixturesCommand const*>(stack.command(0)), nullptr);
    EXPECT_EQ(position(first), QPointF(100, 100));
    // The copy began on the original at 100 and went by the last offset, 50.
    EXPECT_EQ(position(copy), QPointF(150, 100));

    // Cmd pressed only once the drag runs: a move.
    unsigned int const count = fixtureCount();
    QPointF const from = centre(copy);
    press(from, Qt::AltModifier);
    move(from + QPointF(20, 0), Qt::AltModifier);
    move(from + QPointF(40, 0), Qt::AltModifier | Qt::ControlModifier);
    release(from + QPointF(40, 0), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(fixtureCount(), count);
    EXPECT_NE(dynamic_cast<MoveFixturesCommand const*>(stack.command(stack.count() - 1)), nullptr);
}

// For a move, ending at the start means that nothing has changed. A duplicate is a new fixture all
// the same, so it has to stay and be undone by one command.
TEST_F(CanvasSceneDraggingTest, ADuplicateReleasedWhereItStartedIsKept)
{
    show();
    unsigned int const before = fixtureCount();
    // The first offset starts the drag and so makes the copy; the second takes it back onto the
    // original.
    drag(centre(second), {QPointF(30, 0), QPointF(0, 0)}, Qt::ControlModifier);
    EXPECT_EQ(fixtureCount(), before + 1);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_NE(dynamic_cast<DuplicateFixturesCommand const*>(stack.command(0)), nullptr);
    std::vector<unsigned int> const copies = selected(Halcyte::FIXTURE_ARRAY_ID);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(position(copies.front()), QPointF(200, 100));
    stack.undo();
    EXPECT_EQ(fixtureCount(), before);
}

TEST_F(CanvasSceneDraggingTest, ArrowKeysNudgeByTheGridOrOnePixel)
{
    show();
    ASSERT_EQ(d().gridSpacing, 10);
    selection().selectFixtures(ids({first}), SelectionManager::Flags(5));
    key(Qt::Key_Right);
    EXPECT_EQ(position(first), QPointF(110, 100));
    // y grows downwards, so Up takes it from 100 to 99. With Shift the step is 1 instead of the
    // grid's 10.
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(position(first), QPointF(110, 99));
    EXPECT_EQ(stack.count(), 2) << "each press its own step";
    stack.undo();
    EXPECT_EQ(position(first), QPointF(110, 100));
}

// A locked fixture can be selected but not moved. Keys and mouse show it alike: the forbidden
// cursor appears with the attempt and goes when the key or button is let go, and no command is
// run.
TEST_F(CanvasSceneDraggingTest, ALockedSelectionShowsTheForbiddenCursor)
{
    edit([&] { modFixture(first)->setLocked(true); });
    show();
    selection().selectFixtures(ids({first}), SelectionManager::Flags(5));
    // Press and release are sent apart, as the cursor has to be read between them.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &down);
    EXPECT_EQ(view->cursor().shape(), Qt::ForbiddenCursor);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &up);
    EXPECT_NE(view->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(position(first), QPointF(100, 100));

    // A drag is blocked the same way.
    QPointF const at = centre(first);
    press(at);
    // The press leads to a state of its own, so the moves after it cannot start a drag.
    EXPECT_EQ(d().state(), CanvasScenePrivate::BlockedPress);
    move(at + QPointF(40, 0));
    EXPECT_EQ(view->cursor().shape(), Qt::ForbiddenCursor);
    release(at + QPointF(40, 0));
    EXPECT_NE(view->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(position(first), QPointF(100, 100));
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(CanvasSceneDraggingTest, TheToolTipOfATurnedFixtureSitsBelowIt)
{
    edit([&] { modFixture(first)->setRotation(120); });
    show();
    QPointF const at = centre(first);
    press(at, Qt::AltModifier);
    move(at + QPointF(30, 0), Qt::AltModifier);
    ASSERT_NE(d().topLeftToolTip(), nullptr);
    EXPECT_TRUE(d().topLeftToolTip()->isVisible());
    // With the fixture turned by 120 its own top left corner no longer lies at the upper left, so
    // the tool tip has to choose its side by the angle.
    EXPECT_EQ(d().topLeftToolTip()->corner(), CanvasToolTip::BottomRight);
    release(at + QPointF(30, 0), Qt::AltModifier);
    EXPECT_FALSE(d().topLeftToolTip()->isVisible());
}

} // namespace CanvasSceneDraggingTestCases

namespace CanvasSceneDraggingTestCases {

TEST_F(CanvasSceneDraggingTest, AGroupSnapsFromItsPressedItemAndMovesUnsnappedWithoutOne)
{
    unsigned int const group = addGroup({first});
    // The group's search area is its own moved outline: a tile it overlaps
    // by 2 after a move by 12.
    tileAt(150, 100);
    show();
    d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToFixture, true);
    auto offset = [group] {
        // A group's offset is kept in the edit preset and not in its fixtures. It is read anew on
        // each call, so it shows what is stored at that moment.
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(group).offset;
    };
    QPointF const at = centre(first);
    press(at);
    EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});
    // Snapping works from the pressed group item. This press finds the group unselected and
    // records its item; the later press on a fixture of the selected group records none.
    EXPECT_EQ(d().pressedGroupItem, d().groupItem(group));
    move(at + QPointF(12, 0));
    release(at + QPointF(12, 0));
    // The tile's right edge goes from 140 to 152, which is 2 into the tile at 150. The snap takes
    // those 2 off the 12.
    EXPECT_EQ(offset(), QPointF(10, 0)) << "the group's right edge meets the tile";
    EXPECT_EQ(stack.count(), 1);

    // Pressed on a fixture of the selected group: no group item, no snap.
    QPointF const again = centre(first);
    press(again);
    EXPECT_EQ(d().pressedGroupItem, nullptr);
    move(again + QPointF(13, 0));
    move(again + QPointF(3, 0));
    release(again + QPointF(3, 0));
    // The drag starts from the offset of 10 and ends 3 further. The right edge is then at 153, 3
    // into the neighbouring tile, and stays there.
    EXPECT_EQ(offset(), QPointF(13, 0));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_EQ(offset(), QPointF(10, 0));
}

} // namespace CanvasSceneDraggingTestCases

namespace CanvasSceneDraggingTestCases {

// The periodic commits of a long drag fold the offset into the project and
// leave the selection alone: a clicked group, linked into a string with a
// fixture outside it (which a double click would select), is still the
// selection when the drag ends, and only it has moved.
TEST_F(CanvasSceneDraggingTest, CommitsDuringADragKeepTheClickedGroupSelected)
{
    unsigned int const outside = tileAt(100, 300);
    // The string runs from first to second to outside, and its last fixture is not in the group.
    link(first, 255, second);
    link(second, 255, outside);
    unsigned int const group = addGroup({first, second});
    show();
    auto offset = [group] {
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(group).offset;
    };
    QPointF const at = centre(first);
    click(at);
    ASSERT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});
    press(at, Qt::AltModifier);
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        move(at + QPointF(10 * step, 0), Qt::AltModifier);
        ASSERT_NO_FATAL_FAILURE(tickDragCommit());
        // The stored offset is the way from the pressed point: 10, 20, 30. A commit that added
        // that whole way to what the last one had stored would give 10, 30, 60.
        EXPECT_EQ(offset(), QPointF(10 * step, 0));
        EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});
        EXPECT_TRUE(selected(Halcyte::FIXTURE_ARRAY_ID).empty());
    }
    release(at + QPointF(30, 0), Qt::AltModifier);
    EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});
    EXPECT_EQ(offset(), QPointF(30, 0));
    EXPECT_EQ(position(outside), QPointF(100, 300));
    EXPECT_EQ(stack.count(), 1);
}

} // namespace CanvasSceneDraggingTestCases

namespace CanvasSceneDraggingTestCases {

// Once a drag is over the items are drawn where the project has them, also
// when nothing was stored: a group the edit preset does not place cannot
// move (its offset has nowhere to go: the command stores nothing), and a drag
// cancelled by a fixture removed meanwhile runs no command.
TEST_F(CanvasSceneDraggingTest, AfterADragThatStoresNothingTheItemsAreDrawnWhereTheyAre)
{
    struct Case {
        char const* name;
        bool groupUnplaced;
        double y;
    };
    // The rows at 300 and 500 keep the second case clear of the tiles left by the first.
    for (Case const& c : {Case{"an unplaced group released", true, 300}, Case{"fixtures cancelled by a removal", false, 500}}) {
        SCOPED_TRACE(c.name);
        unsigned int const a = tileAt(100, c.y);
        unsigned int const b = tileAt(200, c.y);
        unsigned int const gone = tileAt(300, c.y);
        unsigned int group = 0xFFFFFFFF;
        if (c.groupUnplaced) {
            group = addGroup({a, b});
            // The group itself stays in the archive and loses only its place in the edit preset.
            edit([group] { modPreset(0)->positionPreset()->removeGroup(group); });
        }
        show();
        QRectF const outlineBefore = group != 0xFFFFFFFF ? d().groupItem(group)->sceneBoundingRect() : QRectF();
        if (c.groupUnplaced)
            click(centre(a));
        else
            selection().selectFixtures(ids({a, b, gone}), SelectionManager::Flags(5));
        // The stack is shared by both cases, so commands are counted from here.
        int const commands = stack.count();
        QPointF const at = centre(a);
        press(at, Qt::AltModifier);
        move(at + QPointF(20, 10), Qt::AltModifier);
        move(at + QPointF(40, 20), Qt::AltModifier);
        // The tile has to be drawn elsewhere by now, or the checks after the drag would also pass
        // for a drag that never began.
        ASSERT_NE(item(a)->mapToScene(QPointF()), QPointF(100.5, c.y + 0.5)) << "the drag shows the move";
        if (c.groupUnplaced) {
            release(at + QPointF(40, 20), Qt::AltModifier);
        } else {
            // Removing one of the dragged fixtures has to end the drag by itself; no release
            // follows.
            edit([gone] {
                Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::get(Halcyte::FIXTURE_ARRAY_ID, gone, Archive::CurrentDatabase),
                                      Archive::CurrentDatabase);
            });
            settle();
        }
        EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
        // Releasing the unplaced group does run a command, though it stores nothing, so the count
        // is compared in the other case only.
        if (!c.groupUnplaced) {
            EXPECT_EQ(stack.count(), commands);
        }
        EXPECT_EQ(position(a), QPointF(100, c.y));
        EXPECT_EQ(item(a)->mapToScene(QPointF()), QPointF(100.5, c.y + 0.5));
        EXPECT_EQ(item(b)->mapToScene(QPointF()), QPointF(200.5, c.y + 0.5));
        if (group != 0xFFFFFFFF) {
            EXPECT_EQ(d().groupItem(group)->sceneBoundingRect(), outlineBefore);
        }
    }
}

} // namespace CanvasSceneDraggingTestCases

namespace CanvasSceneDraggingTestCases {

// An edit of the edit preset alone may place a group that it did not place
// before, or place it no more (a peer's edit, or a preset that left the
// group out): the group's outline and fixtures are drawn where it now is.
TEST_F(CanvasSceneDraggingTest, AGroupPlacedOrNoLongerPlacedByThePresetAloneIsDrawnThere)
{
    // The group starts with an offset of 50, and the rectangles below are measured with it.
    unsigned int const group = addGroup({first}, QPointF(50, 0));
    show();
    QRectF const fixtureAt = item(first)->sceneBoundingRect();
    QRectF const outlineAt = d().groupItem(group)->sceneBoundingRect();
    QRectF const otherAt = item(second)->sceneBoundingRect();
    auto const place = [group](Preset& preset, double x) {
        // A step may have taken the position part away, so a new one is swapped in before the
        // group is added to it.
        if (!preset.positionPreset()) {
            smart_ptr<PositionPreset> part(new PositionPreset);
            preset.swapContents(part);
        }
        preset.positionPreset()->addGroup(group, QPointF(x, 0), QPointF(), 0);
    };
    struct Step {
        char const* name;
        std::function<void(Preset&)> change;
        double offset;
    };
    // The steps build on one another: each starts from the preset as the one before left it.
    Step const steps[] = {
        {"no longer placed", [group](Preset& p) { p.positionPreset()->removeGroup(group); }, 0},
        {"placed again", [&](Preset& p) { place(p, 30); }, 30},
        {"its position part taken away",
         [](Preset& p) {
             smart_ptr<PositionPreset> none;
             p.swapContents(none);
         },
         0},
        {"placed by a new position part", [&](Preset& p) { place(p, 60); }, 60},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        // Neither the group nor its fixture is edited, so a change in the drawing can come from
        // the preset alone.
        edit([&] { step.change(*modPreset(0)); });
        // The rectangles include the first offset of 50. An offset of 30 therefore shifts them by
        // -20, no place at all by -50, and 60 by 10.
        QPointF const moved(step.offset - 50, 0);
        EXPECT_EQ(item(first)->sceneBoundingRect(), fixtureAt.translated(moved));
        EXPECT_EQ(d().groupItem(group)->sceneBoundingRect(), outlineAt.translated(moved));
        // This tile is in no group, so it must not move in any step.
        EXPECT_EQ(item(second)->sceneBoundingRect(), otherAt);
    }
}

} // namespace CanvasSceneDraggingTestCases
