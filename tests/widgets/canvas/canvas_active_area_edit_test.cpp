/*
 * Plays mouse and key input against the canvas's active area and checks the rectangle, the grabbed
 * edges, the cursor, the tool tips and the aspect ratio lock that result. SetUp puts a recording
 * editor and a plain geometry into the engine, and the scene hands its edited rectangles to that
 * editor. Rectangles of a running drag are just recorded; a commit is also written to the
 * geometry, which closes the loop back to the scene. A drag is played as hover, press, moves and
 * release.
 */
#include "canvas_interaction_fixture.h"

#include <inert_canvas_active_area.h>

#include <widgets/canvas/scene/canvas_tool_tip.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QCursor>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using CanvasInteractionFixture::CanvasInteractionTest;

// The preset editor's share of the active area: the lock it holds and every
// rectangle it is handed; a rectangle without edges is committed, which the
// area's geometry follows as the project's change would make it.
class ActiveAreaRecordingEditor : public CanvasSceneFixture::MaskPresetEditor
{
public:
    // While a drag runs the edges are set and the geometry keeps its old rectangle. Dragging the
    // corner to (153, 154) records edges 3 there, and the geometry follows when the release sends
    // no edges.
    void setActiveArea(QRect const& rect, Gorvik::Edges edges) override
    {
        calls.emplace_back(rect, edges);
        if (!edges && geometry)
            geometry->setRect(rect);
    }
    AspectRatioLock activeAreaAspectRatioLock() const override { return lock; }
    // The history tells a lock that was left alone from one that was changed and put back, which
    // the final value of `lock` cannot show.
    void setActiveAreaAspectRatioLock(AspectRatioLock value) override
    {
        lock = value;
        locks.push_back(value);
    }

    AspectRatioLock lock = FreeAspectRatio;
    std::vector<AspectRatioLock> locks;
    std::vector<std::pair<QRect, Gorvik::Edges>> calls;
    // Not owned: it points into the area that the engine's core holds. While it is null, a commit
    // is recorded without being applied.
    CanvasActiveAreaGeometry* geometry = nullptr;
};

// The active area as the scene reads it: only its geometry, which follows
// the preset's rectangle on a platform that places the area.
class ActiveAreaGeometryDouble : public InertCanvasActiveArea
{
public:
    CanvasActiveAreaGeometry& mutableGeometry() { return area; }
};

// A configuration that offers the canvas a constrainer of the test's choice.
class ActiveAreaConstrainerConfiguration : public PlatformConfiguration
{
public:
    explicit ActiveAreaConstrainerConfiguration(HalcyteAppEngine& engine)
        : PlatformConfiguration(true, false, engine, createPlatformDefinition(Platform::Q7), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    // Ownership stays here. useConstrainer replaces the object, so a pointer fetched before that
    // call is no longer valid after it.
    ActiveAreaRectConstrainer* activeAreaConstrainer() const override { return constrainer.get(); }

    std::unique_ptr<ActiveAreaRectConstrainer> constrainer;
};

// The active area at pixels (100, 100) to (499, 399) of the 1920 x 1080
// canvas, seen at 100 % with scene and canvas units equal.
class ActiveAreaEditTest : public CanvasInteractionTest
{
protected:
    // The order matters: useConstrainer writes to both the recorder and the configuration, so both
    // must exist first, and the scene gets the configuration with its constrainer already in
    // place.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasInteractionTest::SetUp());
        ProcessorUiCore& core = *engine.processorUiCore;
        auto area = std::make_unique<ActiveAreaGeometryDouble>();
        // Taken before the move, which leaves `area` null; the object itself stays where it is, so
        // the pointer holds. The recorder's pointer is taken the same way.
        geometry = &area->mutableGeometry();
        core.canvasActiveArea = std::move(area);
        auto editor = std::make_unique<ActiveAreaRecordingEditor>();
        recorder = editor.get();
        recorder->geometry = geometry;
        engine.presetEditor = std::move(editor);
        // The engine's editor is the recorder from here on, so these tests go through `recorder`
        // and not through the inherited pointer.
        presetEditor = nullptr;
        geometry->setRect(QRect(100, 100, 400, 300));
        configuration = std::make_shared<ActiveAreaConstrainerConfiguration>(engine);
        useConstrainer(FreeAspectRatio);
        scene->setPlatformConfiguration(configuration);
        ASSERT_NO_FATAL_FAILURE(show());
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the scene may be
        // missing here.
        if (scene)
            scene->setPlatformConfiguration(nullptr);
        CanvasInteractionTest::TearDown();
    }

    // Sets the editor's lock and the constrainer together so that they agree. The lock is written
    // directly and not through its setter, so this leaves `locks` empty for tests that expect no
    // change.
    void useConstrainer(AspectRatioLock lock)
    {
        recorder->lock = lock;
        configuration->constrainer =
            std::make_unique<ActiveAreaRectConstrainer>(lock, QSize(1920, 1080), false, QRect(100, 100, 400, 300));
    }

    // Two moves, so that the hover's tolerance knows the screen's scale.
    void hover(QPointF const& at)
    {
        move(at + QPointF(-6, -6), Qt::NoModifier, Qt::NoButton);
        move(at, Qt::NoModifier, Qt::NoButton);
    }

    Qt::CursorShape cursorShape() const { return view->cursor().shape(); }
    QRectF edited() { return d().activeAreaEditStart; }
    // With nothing recorded this gives an empty rectangle, so a missing call fails the comparison
    // instead of reading past the list.
    QRect lastRect() const { return recorder->calls.empty() ? QRect() : recorder->calls.back().first; }
    // An empty record gives no edges too, the same value as a commit, so this shows a commit only
    // where a call is known to have been made.
    Gorvik::Edges lastEdges() const { return recorder->calls.empty() ? Gorvik::Edges() : recorder->calls.back().second; }

    CanvasActiveAreaGeometry* geometry = nullptr;
    ActiveAreaRecordingEditor* recorder = nullptr;
    std::shared_ptr<ActiveAreaConstrainerConfiguration> configuration;
};

TEST_F(ActiveAreaEditTest, HoverFindsTheEdgesWithinThreeScreenPixelsAndShowsTheirCursor)
{
    struct Case {
        char const* name;
        QPointF at;
        // A sum of edge bits: top 1, left 2, bottom 4, right 8. The bottom right corner is
        // therefore 4 + 8 = 12 and the bottom left 4 + 2 = 6.
        int edges;
        Qt::CursorShape cursor;
    };
    // The right and bottom edges lie at 500 and 400 in the scene, one past the last pixels 499 and
    // 399. So x = 503 is three pixels outside and still hits, while 504 misses.
    Case const cases[] = {
        {"outside bottom right", {503, 403}, 12, Qt::SizeFDiagCursor},
        {"top left", {100, 100}, 3, Qt::OpenHandCursor},
        {"right edge", {502, 250}, 8, Qt::SizeHorCursor},
        {"top edge", {300, 98}, 1, Qt::SizeVerCursor},
        {"bottom left", {98, 401}, 6, Qt::SizeBDiagCursor},
        {"four pixels outside", {504, 250}, 0, Qt::ArrowCursor},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // For the last case the first of the two moves lands on (498, 244), just 2 pixels inside
        // the right edge, so the second must leave no edges behind.
        hover(c.at);
        EXPECT_EQ(static_cast<int>(d().hoveredActiveAreaEdges), c.edges);
        EXPECT_EQ(cursorShape(), c.cursor);
    }
}

TEST_F(ActiveAreaEditTest, TheTopLeftCornerMovesTheAreaAndSnapsToTheCanvasWithinFivePixels)
{
    hover(QPointF(100, 100));
    // Pressing exactly on the corner makes the grab offset zero, so the new top left equals the
    // pointer in the moves below.
    press(QPointF(100, 100));
    EXPECT_EQ(d().state(), CanvasScenePrivate::EditActiveArea);
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    move(QPointF(153, 154));
    EXPECT_EQ(edited(), QRectF(153, 154, 400, 300));
    EXPECT_EQ(lastRect(), QRect(153, 154, 400, 300));
    EXPECT_EQ(static_cast<int>(lastEdges()), 3);
    EXPECT_EQ(d().topLeftToolTip()->text(), QStringLiteral("153px, 154px"));
    EXPECT_EQ(d().activeAreaSizeToolTip()->text(), QStringLiteral("400px x 300px"));
    EXPECT_TRUE(d().activeAreaSizeToolTip()->isVisible());

    // At y = 250 the area ends at 550, far from the canvas's top and bottom, so x alone can snap.
    move(QPointF(4, 250));
    EXPECT_EQ(edited(), QRectF(0, 250, 400, 300)) << "4 pixels from the canvas's left edge";
    move(QPointF(7, 250));
    EXPECT_EQ(edited(), QRectF(7, 250, 400, 300)) << "7 pixels are too far to snap";
    release(QPointF(7, 250));
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
    EXPECT_EQ(lastRect(), QRect(7, 250, 400, 300));
    EXPECT_EQ(lastEdges(), Gorvik::Edges()) << "the release commits";
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor);
    EXPECT_FALSE(d().activeAreaSizeToolTip()->isVisible());
    // The commit reached the geometry through the recorder, and the scene's own rectangle has
    // followed it.
    EXPECT_EQ(d().activeAreaRect, QRectF(7, 250, 400, 300));
    EXPECT_TRUE(recorder->locks.empty()) << "moving never touches the lock";
}

TEST_F(ActiveAreaEditTest, AltMovesWithoutSnappingAndTheOriginStopsAtZero)
{
    hover(QPointF(100, 100));
    press(QPointF(100, 100));
    // The stop at zero is separate from snapping: with Alt held x = -50 still becomes 0, while x =
    // 3 below stays 3 although it is within snapping distance.
    move(QPointF(-50, 200), Qt::AltModifier);
    EXPECT_EQ(edited(), QRectF(0, 200, 400, 300));
    move(QPointF(3, 200), Qt::AltModifier);
    EXPECT_EQ(edited(), QRectF(3, 200, 400, 300));
    release(QPointF(3, 200), Qt::AltModifier);
}

TEST_F(ActiveAreaEditTest, AFreeCornerKeepsItsRatioUntilCmdFreesItAndEndsFree)
{
    hover(QPointF(500, 400));
    press(QPointF(500, 400));
    ASSERT_EQ(d().state(), CanvasScenePrivate::EditActiveArea);
    EXPECT_EQ(recorder->lock, KeepAspectRatio);
    EXPECT_EQ(d().statusTips().current(), QStringLiteral("Hold Cmd to change aspect ratio"));

    // The pointer asks for 600 x 350. The width leads, and 600 * 3 / 4 gives a height of 450, so
    // the bottom edge runs past the pointer.
    move(QPointF(700, 450));
    EXPECT_EQ(edited(), QRectF(100, 100, 600, 450)) << "4:3 kept";

    // Cmd frees the ratio at the pointer.
    QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(700, 450))));
    // Qt reports Cmd as Key_Control on macOS. A key event carries no position, so the cursor was
    // placed first; the rectangle must change to 600 x 350 without a mouse move.
    QKeyEvent cmdDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &cmdDown);
    EXPECT_EQ(recorder->lock, FreeAspectRatio);
    EXPECT_EQ(edited(), QRectF(100, 100, 600, 350));
    EXPECT_EQ(lastRect(), QRect(100, 100, 600, 350));
    move(QPointF(650, 500), Qt::ControlModifier);
    EXPECT_EQ(edited(), QRectF(100, 100, 550, 400));
    // Letting go of Cmd in mid-drag locks the ratio again; the mouse release then brings back the
    // free lock from before the press.
    QKeyEvent cmdUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &cmdUp);
    EXPECT_EQ(recorder->lock, KeepAspectRatio);

    release(QPointF(650, 500));
    EXPECT_EQ(recorder->lock, FreeAspectRatio) << "Free again at the end";
    EXPECT_EQ(lastEdges(), Gorvik::Edges());
    EXPECT_NE(d().statusTips().current(), QStringLiteral("Hold Cmd to change aspect ratio"));
}

TEST_F(ActiveAreaEditTest, UnderSixteenByNineTheTopEdgeResizesAsTheTopRightCorner)
{
    useConstrainer(AspectRatio16x9);
    hover(QPointF(300, 100));
    EXPECT_EQ(static_cast<int>(d().hoveredActiveAreaEdges), 1);
    EXPECT_EQ(cursorShape(), Qt::SizeBDiagCursor);
    press(QPointF(300, 100));
    // A fixed ratio cannot change the height alone, so the press adds the right edge: 1 + 8 = 9.
    EXPECT_EQ(static_cast<int>(d().hoveredActiveAreaEdges), 9);
    EXPECT_TRUE(d().activeAreaCornerDrag);
    move(QPointF(300, 50));
    QRectF const r = edited();
    EXPECT_DOUBLE_EQ(r.bottom(), 400.0) << "the bottom edge stays";
    EXPECT_DOUBLE_EQ(r.left(), 100.0);
    EXPECT_DOUBLE_EQ(r.height(), 350.0);
    EXPECT_NEAR(r.width() / r.height(), 16.0 / 9.0, 1e-9);
    // The height is 400 - 50 = 350 and the width 350 * 16 / 9 = 622.22. The edited rectangle keeps
    // the fraction, while the editor gets whole pixels.
    EXPECT_EQ(lastRect(), QRect(100, 50, 622, 350));
    release(QPointF(300, 50));
    EXPECT_EQ(recorder->lock, AspectRatio16x9);
}

TEST_F(ActiveAreaEditTest, AResizeStopsAtThirtyTwoPixelsAndAFixedRatioFollows)
{
    hover(QPointF(500, 250));
    press(QPointF(500, 250));
    // The pointer leaves a width of 110 - 100 = 10, which is raised to 32.
    move(QPointF(110, 250));
    EXPECT_EQ(edited(), QRectF(100, 100, 32, 300));
    EXPECT_EQ(d().topLeftToolTip()->text(), QStringLiteral("100px, 100px")) << "the left edge did not move";
    EXPECT_EQ(d().activeAreaSizeToolTip()->text(), QStringLiteral("32px x 300px"));
    release(QPointF(110, 250));

    // The release above committed a width of 32, so the area is put back for the corner to be at
    // (500, 400) again.
    geometry->setRect(QRect(100, 100, 400, 300));
    useConstrainer(AspectRatio4x3);
    hover(QPointF(500, 400));
    press(QPointF(500, 400));
    // The pointer asks for 5 x 5. The height stops at 32 and the width follows as 32 * 4 / 3 =
    // 42.67, so neither side falls below the minimum.
    move(QPointF(105, 105));
    EXPECT_NEAR(edited().width(), 42.67, 0.005);
    EXPECT_DOUBLE_EQ(edited().height(), 32.0);
    release(QPointF(105, 105));
}

TEST_F(ActiveAreaEditTest, TheRearViewHoldsTheVisualTopLeftCorner)
{
    d().setCanvasDisplayMode(CanvasScenePrivate::RearEdit);
    hover(QPointF(100, 100));
    EXPECT_EQ(cursorShape(), Qt::SizeBDiagCursor) << "the scene's top-left is seen top-right";
    // The rear view is mirrored left to right, so the scene's top right corner, edges 1 + 8, is
    // the one seen top left and acts as the move handle.
    hover(QPointF(500, 100));
    EXPECT_EQ(static_cast<int>(d().hoveredActiveAreaEdges), 9);
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor);
    press(QPointF(500, 100));
    EXPECT_FALSE(d().activeAreaCornerDrag) << "the move handle is no corner drag";
    EXPECT_TRUE(recorder->locks.empty());
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    // Positions stay in scene coordinates: the pointer goes 100 right and 50 down, and so does the
    // area. The size tip sits at the scene's bottom left, y = 150 + 300.
    move(QPointF(600, 150));
    EXPECT_EQ(edited(), QRectF(200, 150, 400, 300));
    EXPECT_EQ(d().activeAreaSizeToolTip()->pos(), QPointF(200, 450));
    release(QPointF(600, 150));
    EXPECT_EQ(lastRect(), QRect(200, 150, 400, 300));
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor);
}

TEST_F(ActiveAreaEditTest, NothingIsHoveredWhileCanvasEditsAreOff)
{
    d().canvasEditsEnabled = false;
    // The same point hits edges 12 in the hover test, so the zero here comes from the switch and
    // not from the position.
    hover(QPointF(503, 403));
    EXPECT_EQ(static_cast<int>(d().hoveredActiveAreaEdges), 0);
    press(QPointF(503, 403));
    EXPECT_NE(d().state(), CanvasScenePrivate::EditActiveArea);
    release(QPointF(503, 403));
}

} // namespace
