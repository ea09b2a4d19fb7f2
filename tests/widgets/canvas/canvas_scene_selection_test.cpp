/*
 * Drives the scene with mouse presses, moves and releases, and checks which fixtures and groups
 * end up selected and what state the scene is in between. Tiles are placed first, then show() is
 * called and the clicks follow in scene coordinates. Click counting runs on a clock that is
 * advanced by hand, so two clicks belong together only when little time was added between them.
 * The overlap menu blocks the click that opens it, so its answer is queued beforehand.
 */
#include "canvas_interaction_fixture.h"

#include <widgets/canvas/scene/canvas_group.h>

#include <appengine/halcyte_preferences.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace CanvasSceneSelectionTestCases {

using CanvasInteractionFixture::CanvasInteractionTest;

class CanvasSceneSelectionTest : public CanvasInteractionTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasInteractionTest::SetUp());
        // Two grouped tiles side by side, one alone below them.
        a = tileAt(100, 100);
        b = tileAt(140, 100);
        alone = tileAt(100, 200);
        group = addGroup({a, b});
        // The lambda reads the member at each call, so later() takes effect at once and nothing
        // has to sleep.
        d().setClock([this] { return clock; });
    }

    // The next press comes `ms` after the previous one.
    void later(qint64 ms) { clock += ms; }

    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int alone = 0;
    unsigned int group = 0;
    qint64 clock = 100000;
};

TEST_F(CanvasSceneSelectionTest, ClickSelectsTheGroupAndShiftClickTheFixture)
{
    show();
    click(centre(a));
    EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});
    // Only a was clicked; b carries the flag because its group is selected.
    EXPECT_TRUE(scene->fixtureItem(b)->has(CanvasFixture::GroupSelected));
    // Without the pause the next click, at the same place, could count as the second of a double
    // click.
    later(1000);
    click(centre(a), Qt::ShiftModifier);
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{a});
    EXPECT_TRUE(selected(Halcyte::GROUP_ARRAY_ID).empty());
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
}

TEST_F(CanvasSceneSelectionTest, ASelectedItemIsChosenOnReleaseUnlessDragged)
{
    show();
    selection().selectFixtures(ids({a, alone}), SelectionManager::Flags(5));
    // alone is already selected, so the press must leave both selected: it may be the start of a
    // drag of the whole selection.
    press(centre(alone));
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{a, alone})) << "nothing before release";
    EXPECT_EQ(d().state(), CanvasScenePrivate::DragSelection);
    release(centre(alone));
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{alone});

    // A fixture selected alone inside its group: the group on release.
    later(1000);
    selection().selectFixtures(ids({a}), SelectionManager::Flags(5));
    click(centre(a));
    EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), std::vector<unsigned int>{group});

    // A drag keeps the selection as it was.
    later(1000);
    selection().selectFixtures(ids({a, alone}), SelectionManager::Flags(5));
    QPointF const from = centre(alone);
    press(from);
    // The 30 units turn the press into a drag: alone goes from x 100 to 130, and the release no
    // longer narrows the selection to it.
    move(from + QPointF(30, 0));
    release(from + QPointF(30, 0));
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{a, alone}));
    EXPECT_EQ(position(alone), QPointF(130, 200));
}

TEST_F(CanvasSceneSelectionTest, CmdTogglesOnReleaseAndCmdRightClickSwallowsTheMenu)
{
    show();
    click(centre(alone));
    later(1000);
    // Shift picks the fixture a instead of its group, and Control, which Qt maps to Cmd on macOS,
    // adds it.
    click(centre(a), Qt::ShiftModifier | Qt::ControlModifier);
    // alone was clicked first, yet a comes first: the expected lists follow the order in which the
    // tiles were added, not that of the clicks.
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{a, alone})) << "Cmd adds";
    later(1000);
    press(centre(alone), Qt::ControlModifier);
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{a, alone}));
    release(centre(alone), Qt::ControlModifier);
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{a});

    later(1000);
    click(centre(a), Qt::ControlModifier, Qt::RightButton);
    EXPECT_TRUE(d().suppressContextMenu);
    EXPECT_TRUE(selected(Halcyte::FIXTURE_ARRAY_ID).empty()) << "the right button toggles on release too";
}

TEST_F(CanvasSceneSelectionTest, ClickCountsSelectTheDataString)
{
    unsigned int const next = tileAt(100, 300);
    unsigned int const last = tileAt(160, 300);
    link(alone, 255, next);
    link(next, 255, last);
    show();
    struct Case {
        char const* name;
        // Milliseconds between the two clicks. The late case asks Qt for the interval and adds 1,
        // so it holds whatever the desktop is set to.
        qint64 gap;
        QPointF shift;
        std::vector<unsigned int> expected;
    };
    // The second press: within the interval and 2 pixels away counts; 3
    // pixels away, or after the interval, starts again.
    std::vector<Case> const cases{
        {"double click", 100, QPointF(1, 1), {alone, next, last}},
        {"three pixels away", 100, QPointF(3, 0), {alone}},
        {"too late", QApplication::doubleClickInterval() + 1, QPointF(), {alone}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the click count of the case before, whose last click would otherwise be followed by
        // a third.
        later(5000);
        selection().clear(0xFFFFFFFF);
        click(centre(alone));
        later(c.gap);
        click(centre(alone) + c.shift);
        EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), c.expected);
    }
    // With Cmd the string is added to what was selected.
    later(5000);
    selection().selectFixtures(ids({a}), SelectionManager::Flags(5));
    // The first click toggles next on; the second must add the string and not toggle next off
    // again. next is the middle of the string, so alone before it and last after it are both
    // found.
    click(centre(next), Qt::ControlModifier);
    later(100);
    click(centre(next), Qt::ControlModifier);
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{a, alone, next, last}));
}

TEST_F(CanvasSceneSelectionTest, TripleClickOnARootNodeSelectsWhatHangsOnIt)
{
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(300, 300));
    unsigned int const hung = tileAt(400, 300);
    link(root, 1, hung);
    show();
    // The clicks come 100 ms apart at one point, so they count as one, two and three.
    for (int i = 0; i < 3; ++i) {
        click(centre(root));
        later(100);
    }
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), (std::vector<unsigned int>{root, hung}));
    // On a plain fixture the third click selects nothing new.
    later(5000);
    // The second click already takes the data string, which here is hung by itself: the root node
    // it is linked to is not part of it.
    for (int i = 0; i < 3; ++i) {
        click(centre(hung));
        later(100);
    }
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{hung});
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
}

TEST_F(CanvasSceneSelectionTest, OverlapMenuListsTheGroupAndTheFixturesAndIsAnsweredInIt)
{
    // The low 16 bits of the address show up as the number after the comma: 0003 gives ",3", while
    // 0000 gives no suffix. That tells the two otherwise equal menu texts apart.
    unsigned int const under = tileAt(500, 100, 0x0a1b2c3d4e5f0003ULL);
    unsigned int const over = tileAt(510, 105, 0x0a1b2c3d4e5f0000ULL);
    unsigned int const pair = addGroup({under, over});
    show();
    QStringList texts;
    // The click below does not return until the menu is closed, so the answer is queued first and
    // runs in the menu's own event loop.
    QTimer::singleShot(0, [&texts] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            texts << action->text();
        // Entry 0 is the group and entry 1 the upper tile, so index 2 chooses the tile underneath.
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // under covers 500..540 by 100..120 and over 510..550 by 105..125, so this point hits both.
    click(QPointF(520, 110), Qt::ShiftModifier);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(0), ActionManager::get()->getGroupAction(pair)->text());
    EXPECT_EQ(texts.at(1), QStringLiteral("Tile 40 [0a:1b:2c:3d:4e:5f]"));
    EXPECT_EQ(texts.at(2), QStringLiteral("Tile 40 [0a:1b:2c:3d:4e:5f,3]"));
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{under});

    // Dismissed: no hit, so no rubber band either.
    later(1000);
    QTimer::singleShot(0, [] {
        if (auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    press(QPointF(520, 110), Qt::ShiftModifier);
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
    release(QPointF(520, 110), Qt::ShiftModifier);
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{under});
}

TEST_F(CanvasSceneSelectionTest, RubberBandModes)
{
    show();
    struct Case {
        char const* name;
        // Modes 0 and 2 differ by direction. The band x 90..160, y 90..130 drawn leftwards in mode
        // 2 touches a and b, which makes the whole group; drawn rightwards it contains only a, as
        // b ends at 180. In mode 1 touching is enough: a band ending at 120 takes a, which ends at
        // 140.
        int mode;
        QPointF from;
        QPointF to;
        Qt::KeyboardModifiers modifiers;
        std::vector<unsigned int> fixtures;
        // Compared along with the fixtures, so a case also fails when a group is selected in place
        // of its members.
        std::vector<unsigned int> groups;
    };
    // a: (100..140, 100..120), b: (140..180, 100..120), alone: (100..140, 200..220).
    std::vector<Case> const cases{
        {"contains, rightwards", 0, QPointF(90, 190), QPointF(160, 230), {}, {alone}, {}},
        {"mode 2 leftwards touches", 2, QPointF(160, 90), QPointF(90, 130), {}, {}, {group}},
        {"mode 2 rightwards contains", 2, QPointF(90, 90), QPointF(160, 130), {}, {a}, {}},
        {"grouped and ungrouped: fixtures", 1, QPointF(90, 90), QPointF(120, 230), {}, {a, alone}, {}},
        {"Shift: fixtures", 0, QPointF(90, 90), QPointF(190, 130), Qt::ShiftModifier, {a, b}, {}},
        {"whole group", 0, QPointF(90, 90), QPointF(190, 130), {}, {}, {group}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        later(5000);
        selection().clear(0xFFFFFFFF);
        d().handlePreferenceValueChange(HalcytePreferences::CanvasSelectionMode, c.mode);
        // The starting points lie outside the three tiles; a press on a tile would select or drag
        // it instead of opening a band.
        press(c.from, c.modifiers);
        EXPECT_EQ(d().state(), CanvasScenePrivate::RubberBandSelect);
        move(c.to, c.modifiers);
        release(c.to, c.modifiers);
        EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
        EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), c.fixtures);
        EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), c.groups);
    }
}

TEST_F(CanvasSceneSelectionTest, TheGhostIsNeverHit)
{
    show();
    scene->fixtureItem(alone)->set(CanvasFixture::Ghost);
    // The press goes through the ghost as if the place were empty, hence the rubber band.
    press(centre(alone));
    EXPECT_EQ(d().state(), CanvasScenePrivate::RubberBandSelect);
    release(centre(alone));
    EXPECT_TRUE(selected(Halcyte::FIXTURE_ARRAY_ID).empty());
}

TEST_F(CanvasSceneSelectionTest, HeatMapHitsOnlyFixturesAndStartsNoDrag)
{
    show();
    d().setCanvasDisplayMode(CanvasScenePrivate::HeatMap);
    QPointF const from = centre(a);
    press(from);
    // The same click without Shift would select the group in the ordinary display mode.
    EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), std::vector<unsigned int>{a});
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
    // The state is Idle after the press, so the move finds no drag to continue and a stays at
    // (100, 100).
    move(from + QPointF(40, 0));
    release(from + QPointF(40, 0));
    EXPECT_EQ(position(a), QPointF(100, 100));
}

} // namespace CanvasSceneSelectionTestCases
