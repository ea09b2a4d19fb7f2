/*
 * Exercises the rotate tool and the fixture painter through a real view, from mouse, key and wheel
 * events down to the stored fixtures. Events sent to the viewport reach the scene, whose commands
 * go to the runner installed in SetUp; it pushes them on an undo stack and reports the changed
 * fixtures back to the cache, painter and scene. A test therefore has to call open() and show()
 * before it uses the mouse helpers, which need the view's mapping. Some painter rules are checked
 * by direct calls without a view.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/canvas_tool_tip.h>
#include <widgets/canvas/scene/fixture_painter_factory.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/scene/rotate_tool.h>
#include <widgets/canvas/view/halcyte_canvas_transform_controller.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>

#include <commands/archive_command.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/platform_definition_access.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/typed_object_iterator.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <map>

namespace CanvasToolsTestCases {

using CanvasSceneFixture::CanvasSceneTest;
using State = CanvasScenePrivate::State;

// The canvas with its fixture painter, shown in a real view, and a command
// runner that feeds every commit back as the application's change dispatch
// does.
class CanvasToolsTest : public CanvasSceneTest
{
protected:
    // The order matters: the factory is installed before it is asked for a painter, and the
    // painter is attached to the scene before a test enters an adding state. The view comes last
    // and takes the controller with its zoom already set.
    void SetUp() override
    {
        // A fatal failure in the base class returns from that function only; the macro stops this
        // one too, so nothing below runs on a half-built engine.
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        ProcessorUiCore& core = *engine.processorUiCore;
        installFixturePainterFactory(engine.factories);
        core.fixturePainter = engine.factories.fixturePainter(engine);
        // Only a borrowed pointer: the core owns the painter, and it stays valid until TearDown
        // resets fixturePainter.
        painter = dynamic_cast<HalcyteFixturePainter*>(core.fixturePainter.get());
        ASSERT_NE(painter, nullptr);
        d().attachFixturePainter();
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
        // The counter lives outside the test object, so it is set back to keep stacking values
        // independent of earlier tests.
        nextFixtureZValue = 0;
        // A command whose prepare() returns false leaves no title, no undo step and no change.
        // Otherwise the title is read first, because push() takes ownership, runs redo() and may
        // merge the command into the previous one and delete it.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            Snapshot const before = snapshot();
            if (!command->prepare())
                return false;
            titles << command->text();
            undo.push(command.release());
            dispatch(before);
            return true;
        });
        controller = new HalcyteCanvasTransformController(&window);
        controller->setZoomRange(15, 800);
        controller->setZoomLevel(100);
        view = new HalcyteCanvasView(engine, &window);
        view->setTransformController(controller);
        window.resize(800, 600);
        view->resize(800, 600);
    }

    // Takes things down from the outside in: the commands go while the project still exists, the
    // runner because it holds this, then the view, and the painter is detached from the scene
    // before it is destroyed. The base class comes last.
    void TearDown() override
    {
        undo.clear();
        ArchiveCommand::setRunner({});
        delete view;
        view = nullptr;
        d().detachFixturePainter();
        engine.processorUiCore->fixturePainter.reset();
        CanvasSceneTest::TearDown();
    }


    // The fixture-array change from `before` to now, to the cache, the
    // painter and the scene, in the application's order.
    void dispatch(Snapshot const& before)
    {
        // Compares the stored fixtures with the snapshot, so a command that touched no fixture
        // sends no signal at all.
        auto const changed = changedSince(before);
        if (changed.empty())
            return;
        Archive::ArrayChange<Fixture> const change(arraySignal(Halcyte::FIXTURE_ARRAY_ID, changed));
        GeometryCache::get()->onFixtureArrayChange(change);
        painter->onFixtureArrayChange(change);
        scene->onFixtureArrayChange(change);
    }

    // Undoing goes straight to the stack and not through the runner, so the change has to be
    // dispatched here as well.
    void undoStep()
    {
        Snapshot const before = snapshot();
        undo.undo();
        dispatch(before);
    }

    void show()
    {
        window.show();
        view->setCanvasScene(scene);
        settle();
        // The mouse comes over the canvas.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(view, &enter);
    }

    // Rounds to whole viewport pixels, so positions that come back from the mouse are compared
    // with a tolerance.
    QPoint at(QPointF const& scenePoint) const { return view->mapFromScene(scenePoint); }

    // Sent to the viewport, where a graphics view receives its mouse input. `button` is the one
    // that caused the event and `buttons` those held afterwards, so a move has no button and a
    // release holds none.
    void mouse(QEvent::Type type, QPointF const& scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPoint const p = at(scenePoint);
        QMouseEvent event(type, p, view->viewport()->mapToGlobal(p), button, buttons, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void press(QPointF const& p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF const& p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
    }
    void hover(QPointF const& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void release(QPointF const& p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

    void select(std::initializer_list<unsigned int> fixtureIds)
    {
        HalcyteSelectionManager::get()->selectFixtures(ids(fixtureIds), SelectionManager::Flags(5));
        IdChangeSet selected;
        // Carries the manager's whole fixture selection, which is what the scene is told, not just
        // the ids passed in.
        selected.modIds(Halcyte::FIXTURE_ARRAY_ID) =
            HalcyteSelectionManager::get()->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        scene->handleSelectionChange(IdChangeSet(), selected);
    }

    void turn(unsigned int fixtureId, double degrees)
    {
        edit([&] { modFixture(fixtureId)->setRotation(degrees); });
    }

    // Reads the stored fixture, so it proves a commit and not merely a turned item on the canvas.
    static double rotationOf(unsigned int fixtureId)
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId)->rotation();
    }

    HalcyteFixturePainter* painter = nullptr;
    QUndoStack undo;
    // Texts of the commands that were run, in order; undoing does not remove them.
    QStringList titles;
    // Parent of the controller and the view. The view is still deleted by hand in TearDown, before
    // the scene is taken down.
    QWidget window;
    HalcyteCanvasTransformController* controller = nullptr;
    HalcyteCanvasView* view = nullptr;
};

// ---- Rotate tool --------------------------------------------------------------

TEST_F(CanvasToolsTest, HandleShowsTheCommonAngleOrZeroWhenMixed)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(100, 0));
    turn(a, 30);
    turn(b, 45);
    open();
    show();
    select({a, b});
    rotate->setChecked(true);
    ASSERT_TRUE(d().rotateTool()->isVisible());
    EXPECT_EQ(d().rotateTool()->angle(), 0) << "mixed angles show 0";
    // The tool is switched off, the rotations made equal and the selection sent again, so the next
    // angle comes from the new values: 30 and 30 give 30, where 30 and 45 gave 0.
    rotate->setChecked(false);
    turn(b, 30);
    select({a, b});
    rotate->setChecked(true);
    EXPECT_EQ(d().rotateTool()->angle(), 30);
    QRectF const bounds = GeometryCache::get()->fixturesBoundingRect(ids({a, b}), true);
    EXPECT_EQ(d().rotateTool()->anchorPos(), bounds.center());
}

// During a drag the scene commits from a timer, so one turn produces several commands. They must
// merge, or the user would have to undo a single turn piece by piece.
TEST_F(CanvasToolsTest, TurningTheHandleIsOneRotateFixturesStep)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(100, 0));
    open();
    show();
    select({a, b});
    // Scene and tool each keep a rotation mode, so both are set. The drag's last position at 91
    // degrees and the release at 90 are expected to leave exactly 90.
    d().panelRotationMode = 2;
    d().rotateTool()->setRotationMode(2);
    rotate->setChecked(true);
    ASSERT_TRUE(rotate->isEnabled());
    RotateTool& tool = *d().rotateTool();
    // Screen pixels per scene unit, without the sign a mirrored view gives it. Dividing by it
    // turns the 40 pixels used below into scene units at the current zoom.
    double const s = std::abs(view->transform().m11());
    QPointF const anchor = tool.anchorPos();
    QPointF const handle = tool.handleScenePos(s);
    hover(handle);
    EXPECT_EQ(tool.state(), RotateTool::HandleHovered);
    press(handle);
    ASSERT_EQ(tool.state(), RotateTool::Rotating);
    // Four steps of a slow turn, the commit timer firing between them.
    int commits = 0;
    for (double degrees : {20.0, 40.0, 70.0, 91.0}) {
        // The angle runs clockwise from straight up with y pointing down: 0 degrees gives the
        // offset (0, -40) and 90 degrees gives (40, 0), in screen pixels.
        double const r = degrees * M_PI / 180.0;
        drag(anchor + QPointF(40 / s * std::sin(r), -40 / s * std::cos(r)));
        int const timerId = d().dragCommitTimerId;
        ASSERT_NE(timerId, -1);
        // The timer is fired by hand, so the commits do not depend on real time. The id is read
        // after each move because a timer may have been started anew.
        QTimerEvent tick(timerId);
        QCoreApplication::sendEvent(scene, &tick);
        ++commits;
    }
    release(anchor + QPointF(40 / s, 0));
    EXPECT_EQ(tool.angle(), 90);
    EXPECT_EQ(rotationOf(a), 90);
    EXPECT_EQ(rotationOf(b), 90);
    EXPECT_EQ(commits, 4);
    EXPECT_EQ(undo.count(), 1) << "the turn's commits merge into one step";
    EXPECT_EQ(undo.undoText(), QStringLiteral("Rotate Fixtures"));
    undoStep();
    EXPECT_EQ(rotationOf(a), 0);
    EXPECT_EQ(rotationOf(b), 0);
}

TEST_F(CanvasToolsTest, RightClickWithTheToolShownDoesNothing)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    open();
    show();
    select({a});
    rotate->setChecked(true);
    mouse(QEvent::MouseButtonPress, QPointF(300, 300), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPointF(300, 300), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(HalcyteSelectionManager::get()->getSelection(Halcyte::FIXTURE_ARRAY_ID).test(a));
    EXPECT_TRUE(d().rotateTool()->isVisible());
    EXPECT_EQ(undo.count(), 0);
}

// Locking is tested without a view, since only the action and the tool's visibility are read.
TEST_F(CanvasToolsTest, LockedSelectionHidesAndDisablesTheTool)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    edit([&] { modFixture(a)->setLocked(true); });
    open();
    select({a});
    EXPECT_FALSE(rotate->isEnabled());
    EXPECT_FALSE(d().rotateTool()->isVisible());
}

// ---- Fixture painter ------------------------------------------------------------

TEST_F(CanvasToolsTest, WithoutACurrentLayerAClickCreatesNothing)
{
    open();
    show();
    painter->setFixtureTemplateKey(keyA);
    post({EnterAddOfflineFixtureModeEventType});
    ASSERT_EQ(d().state(), State::AddOfflineFixture);
    // Taken away after the state is entered, so the click finds the task running but no layer to
    // put a fixture on.
    d().setCurrentLayerId(CanvasScenePrivate::noId);
    hover(QPointF(50, 50));
    press(QPointF(50, 50));
    release(QPointF(50, 50));
    // No title means that no command got past prepare(); the empty snapshot confirms that nothing
    // was stored.
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(snapshot().size(), 0u);
}

// Three clicks cover the link rule: the first fixture has nothing before it, the second is placed
// with joining off, the third with Shift held. The third joins the second although the second is
// itself unlinked, so the last added fixture counts and not the end of a chain.
TEST_F(CanvasToolsTest, ClicksCreateFixturesAtTheGhostAndTheLinkRuleChainsThem)
{
    open();
    show();
    d().setCurrentLayerId(layer);
    painter->setFixtureTemplateKey(keyA);
    post({EnterAddOfflineFixtureModeEventType});
    ASSERT_EQ(painter->state(), 1);
    hover(QPointF(100, 100));
    EXPECT_TRUE(painter->ghostFixture()->isVisible());
    press(QPointF(100, 100));
    release(QPointF(100, 100));
    ASSERT_EQ(painter->addedFixtures().size(), 1u);
    unsigned int const first = painter->addedFixtures().back().id;
    EXPECT_EQ(titles, QStringList{QStringLiteral("Create Fixture")});
    // The ghost's centre follows the mouse; the fixture lies at the ghost.
    QRectF const placed = GeometryCache::get()->fixturesBoundingRect(ids({first}), true);
    EXPECT_NEAR(placed.center().x(), 100, 1);
    EXPECT_NEAR(placed.center().y(), 100, 1);
    EXPECT_EQ(painter->getPreviousFixture(255), std::make_pair(first, quint8(255)));

    // Join unchecked: not linked.
    hover(QPointF(200, 100));
    press(QPointF(200, 100));
    release(QPointF(200, 100));
    unsigned int const second = painter->addedFixtures().back().id;
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, first)->nextId(255), 0xFFFFFFFFu);

    // Shift held: joined to the last added fixture.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(view->viewport(), &shift);
    ASSERT_TRUE(HalcyteActions::joinFixtures->isChecked());
    hover(QPointF(300, 100));
    EXPECT_TRUE(painter->ghostLinkVisible());
    // Sent through mouse() because press() and release() carry no modifiers, and the click would
    // then arrive without Shift.
    mouse(QEvent::MouseButtonPress, QPointF(300, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, QPointF(300, 100), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    unsigned int const third = painter->addedFixtures().back().id;
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, second)->nextId(255), third);

    // A fixture id that arrives twice is recorded once.
    Archive::ArrayChange<Fixture> again;
    // The runner has already announced this fixture when it was created; the repeated signal must
    // leave the list at three.
    again.added.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, third));
    painter->onFixtureArrayChange(again);
    EXPECT_EQ(painter->addedFixtures().size(), 3u);
}

// In mode 2 Alt moves to the next multiple of 5 in the wheel's direction, so 7 goes to 10 or 5,
// and Alt+Shift moves by 1. Mode 1 moves by 90. Results stay above -180 and up to 180: 180 + 5 =
// 185 becomes -175, and 180 + 90 = 270 becomes -90.
TEST_F(CanvasToolsTest, AltWheelTurnsTheNewFixture)
{
    struct Case {
        char const* name;
        int mode;
        double from;
        // 120 is one notch of an ordinary mouse wheel.
        int delta;
        Qt::KeyboardModifiers modifiers;
        bool used;
        double to;
    };
    Qt::KeyboardModifiers const alt = Qt::AltModifier;
    Qt::KeyboardModifiers const altShift = Qt::AltModifier | Qt::ShiftModifier;
    Case const cases[] = {
        {"7 up to 10", 2, 7, 120, alt, true, 10},
        {"7 down to 5", 2, 7, -120, alt, true, 5},
        {"fine 7 up to 8", 2, 7, 120, altShift, true, 8},
        {"fine 7 down to 6", 2, 7, -120, altShift, true, 6},
        {"178 up to 180", 2, 178, 120, alt, true, 180},
        {"180 up to -175", 2, 180, 120, alt, true, -175},
        {"quarter 0 to 90", 1, 0, 120, alt, true, 90},
        {"quarter 90 to 180", 1, 90, 120, alt, true, 180},
        {"quarter 180 to -90", 1, 180, 120, alt, true, -90},
        {"without Alt", 2, 7, 120, Qt::NoModifier, false, 7},
        {"no rotation", 0, 7, 120, alt, false, 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        painter->setPanelRotationMode(c.mode);
        painter->setNewFixtureRotation(c.from);
        // The result tells whether the wheel was used up. When it is false the rotation must be
        // untouched.
        EXPECT_EQ(painter->handleWheelEvent(c.delta, c.modifiers), c.used);
        EXPECT_DOUBLE_EQ(painter->newFixtureRotation(), c.to);
    }
}

TEST_F(CanvasToolsTest, WheelOnTheViewTurnsTheGhostAboutItsCentre)
{
    open();
    show();
    d().setCurrentLayerId(layer);
    painter->setPanelRotationMode(2);
    painter->setFixtureTemplateKey(keyA);
    post({EnterAddOfflineFixtureModeEventType});
    hover(QPointF(100, 100));
    CanvasFixture* const ghost = painter->ghostFixture();
    // Compared in scene coordinates, because turning about the centre has to move the item's
    // position to compensate when its own origin is elsewhere.
    QPointF const centre = ghost->mapToScene(ghost->boundingRect().center());
    QPoint const p = at(QPointF(100, 100));
    QWheelEvent wheel(QPointF(p), QPointF(view->viewport()->mapToGlobal(p)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::AltModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(painter->newFixtureRotation(), 5);
    EXPECT_EQ(ghost->rotation(), 5);
    QPointF const after = ghost->mapToScene(ghost->boundingRect().center());
    EXPECT_NEAR(after.x(), centre.x(), 1e-6);
    EXPECT_NEAR(after.y(), centre.y(), 1e-6);
}

// The rear view swaps left and right but not top and bottom: at 120 degrees BottomRight becomes
// BottomLeft, at 90 TopLeft becomes TopRight.
TEST_F(CanvasToolsTest, ToolTipCornerFollowsTheRotationAndTheRearView)
{
    struct Case {
        double rotation;
        bool rear;
        CanvasToolTip::Corner corner;
    };
    Case const cases[] = {
        {120, false, CanvasToolTip::BottomRight},
        {120, true, CanvasToolTip::BottomLeft},
        {90, false, CanvasToolTip::TopLeft},
        {90, true, CanvasToolTip::TopRight},
    };
    for (Case const& c : cases) {
        painter->setRearView(c.rear);
        painter->setNewFixtureRotation(c.rotation);
        EXPECT_EQ(painter->ghostToolTip()->corner(), c.corner) << c.rotation << (c.rear ? " rear" : "");
        // Back to 0, so that the next row's rotation is a real change even when it repeats the
        // same angle.
        painter->setNewFixtureRotation(0);
    }
}

// A default-made key names no usable template. The adding state is still entered, but the ghost
// stays hidden with the mouse over the canvas.
TEST_F(CanvasToolsTest, InvalidKeyHidesTheGhost)
{
    open();
    show();
    painter->setFixtureTemplateKey(FixTemplateKey());
    post({EnterAddOfflineFixtureModeEventType});
    hover(QPointF(100, 100));
    EXPECT_FALSE(painter->ghostFixture()->isVisible());
}

TEST_F(CanvasToolsTest, OpeningSomePanelsEndsTheAdding)
{
    struct Case {
        char const* name;
        unsigned int id;
        bool ends;
    };
    Case const cases[] = {
        {"test pattern", 17, true},
        {"fallback frame", 18, false},
        {"video input", 7, true},
        {"fixture", 1, false},
        {"camera", 31, true},
        {"canvas", 24, false},
    };
    open();
    painter->setFixtureTemplateKey(keyA);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        post({EnterAddOfflineFixtureModeEventType});
        ASSERT_EQ(d().state(), State::AddOfflineFixture);
        painter->filterPropertyWidgetSignal(static_cast<PropertyId>(c.id));
        settle();
        EXPECT_EQ(d().state() == State::Idle, c.ends);
        // Ends the task for the rows where it goes on, so each row enters adding from Idle.
        post({EnterIdleModeEventType});
    }
}

} // namespace CanvasToolsTestCases
