/*
 * Sends synthetic mouse and key events to a CurveView and checks its hover, drag, cursor and label
 * state, its edits of the model and its painted pixels. A press or a drag ends in an edit method
 * of TestCurveModel, which changes a plain curve and emits curveChanged; the tests then read the
 * points from the model's vectors. Tests that write points straight into those vectors must emit
 * the signal or call onCurveCountChange themselves, as the view hears of nothing otherwise.
 * Expected values rest on a fixed view size in which one pixel is worth 0.005.
 */
#include <gorvik_widgets/models/abstract_curve_model.h>
#include <gorvik_widgets/views/curve_view.h>

#include "../widget_events.h"

#include <gorvik_core/math/cubic_spline_curve.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Curves held as plain values; every accepted edit is reported. Adds can be
// refused, and the calls are counted.
class TestCurveModel : public AbstractCurveModel
{
public:
    uint getCurveCount() const override { return static_cast<uint>(curves.size()); }
    // The pointer goes into the curves vector, so it can dangle once appendCurve makes the vector
    // grow. An index past the end gives null.
    CubicSplineCurve const* getCurve(uint curveIndex) const override
    {
        return curveIndex < curves.size() ? &curves[curveIndex] : nullptr;
    }
    QColor getCurveColour(uint curveIndex) const override
    {
        return curveIndex < colours.size() ? colours[curveIndex] : QColor(Qt::black);
    }
    // appendCurve adds no style, so the base class picks it unless a test fills styles.
    Qt::PenStyle getCurveStyle(uint curveIndex) const override
    {
        return curveIndex < styles.size() ? styles[curveIndex] : AbstractCurveModel::getCurveStyle(curveIndex);
    }
    // The call is counted before it is judged, so refused adds show in adds too. uint(-1) means
    // refused; otherwise the result is the index the curve gave the point, such as 1 for x 0.25
    // among 0.1, 0.5 and 0.9.
    uint addCurveControlPoint(uint curveIndex, CurveControlPoint const& point) override
    {
        ++adds;
        if (refuseAdds || curveIndex >= curves.size())
            return uint(-1);
        uint const index = static_cast<uint>(curves[curveIndex].addControlPoint(point));
        emit curveChanged(curveIndex);
        return index;
    }
    // An index out of range is ignored without a signal. Nothing here compares the point with its
    // neighbours; keeping a dragged point between them is the view's work.
    void moveCurveControlPoint(uint curveIndex, uint pointIndex, CurveControlPoint const& point) override
    {
        if (curveIndex >= curves.size() || pointIndex >= curves[curveIndex].controlPoints().size())
            return;
        curves[curveIndex].setControlPoint(pointIndex, point);
        emit curveChanged(curveIndex);
    }
    bool removeCurveControlPoint(uint curveIndex, uint pointIndex) override
    {
        if (curveIndex >= curves.size() || pointIndex >= curves[curveIndex].controlPoints().size())
            return false;
        curves[curveIndex].removeControlPoint(pointIndex);
        emit curveChanged(curveIndex);
        return true;
    }

    // Pushes to both vectors, so equal indexes belong together, and signals last, when a slot that
    // calls back finds the curve and its colour in place.
    void appendCurve(CubicSplineCurve const& curve, QColor const& colour = Qt::black)
    {
        curves.push_back(curve);
        colours.push_back(colour);
        emit curveCountChanged(getCurveCount());
    }
    // receivers() is protected in QObject, so the count is taken inside the model. It covers all
    // receivers of curveChanged, and a QSignalSpy on it would add one.
    int viewConnections() const { return receivers(SIGNAL(curveChanged(uint))); }

    std::vector<CubicSplineCurve> curves;
    std::vector<QColor> colours;
    std::vector<Qt::PenStyle> styles;
    bool refuseAdds = false;
    int adds = 0;
};

std::vector<CurveControlPoint> points(TestCurveModel const& model, uint curve = 0)
{
    return model.curves[curve].controlPoints();
}

// A 209-pixel square view: margin 4 and a span of 200 pixels, so the value v
// lies at pixel 4 + 200 v across and 4 + 200 (1 - v) down.
int const kSize = 209;

// Rounding is needed because 200 * (1 - 0.8) comes out just below 40 and would be cut to 39, one
// row off the handle.
QPoint pixel(double x, double y)
{
    return QPoint(4 + qRound(200 * x), 4 + qRound(200 * (1 - y)));
}

// Qt passes a key event that a child ignores on to its parent, so a count of 0 in the parent shows
// that the child accepted the keys.
class KeyRecordingWidget : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Curve 0 holds (0.1, 0.2), (0.5, 0.5), (0.9, 0.8), at the pixels (24, 164),
// (104, 104) and (184, 44); it is the current curve.
class CurveViewTest : public ::testing::Test
{
protected:
    // If an ASSERT fails here, GoogleTest skips the test body, so no test goes on with a window
    // that was not exposed.
    void SetUp() override
    {
        m_model.appendCurve(CubicSplineCurve{{0.1, 0.2}, {0.5, 0.5}, {0.9, 0.8}});
        m_view.resize(kSize, kSize);
        m_view.setModel(&m_model);
        m_view.setCurrentCurveIndex(0);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // The pointer moves there first, as a real one does.
    void press(QPoint pos)
    {
        hover(pos);
        sendMouse(&m_view, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    }
    // Qt gives a move NoButton as its cause and lists the held buttons separately; that second
    // argument is what tells a drag from a hover.
    void dragTo(QPoint pos) { sendMouse(&m_view, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
    void hover(QPoint pos) { sendMouse(&m_view, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void release(QPoint pos) { sendMouse(&m_view, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
    Qt::CursorShape cursorShape() const { return m_view.cursor().shape(); }

    // Declared before the view and so destroyed after it, which keeps the view's pointer valid to
    // the end.
    TestCurveModel m_model;
    CurveView m_view;
};

void expectPoint(CurveControlPoint const& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

// mapToCurveView does not clamp, posToControlPoint does. At 200 pixels to the unit, (0, 0) gives x
// = -4 / 200 = -0.02 and y = 1 + 4 / 200 = 1.02, clamped to 0 and 1. The unclamped value must map
// back to the same pixel, in the margins too.
TEST_F(CurveViewTest, MapsPixelsToValuesAndBack)
{
    struct Case {
        const char* name;
        QPointF pos;
        QPointF value;
        QPointF clamped;
    };
    Case const cases[] = {
        {"top left of the area", {4, 4}, {0, 1}, {0, 1}},
        {"bottom right of the area", {204, 204}, {1, 0}, {1, 0}},
        {"inside", {54, 154}, {0.25, 0.25}, {0.25, 0.25}},
        {"in the left and top margins", {0, 0}, {-0.02, 1.02}, {0, 1}},
        {"past the right and bottom", {208, 208}, {1.02, -0.02}, {1, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF const value = m_view.mapToCurveView(c.pos);
        EXPECT_NEAR(value.x(), c.value.x(), 1e-9);
        EXPECT_NEAR(value.y(), c.value.y(), 1e-9);
        expectPoint(m_view.posToControlPoint(c.pos), c.clamped.x(), c.clamped.y());
        QPointF const back = m_view.mapFromCurveView(value);
        EXPECT_NEAR(back.x(), c.pos.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.pos.y(), 1e-9);
        EXPECT_EQ(m_view.controlPointToPos({value.x(), value.y()}), back);
    }
    EXPECT_EQ(m_view.getCurveViewRect(), QRect(4, 4, 200, 200));
    EXPECT_EQ(m_view.getCursorLabelMargin(), 4);
    EXPECT_EQ(m_view.minimumSizeHint(), QSize(200, 200));
    EXPECT_EQ(m_view.sizeHint(), QSize(200, 200));
    EXPECT_TRUE(m_view.hasHeightForWidth());
    EXPECT_EQ(m_view.heightForWidth(321), 321);

    // A view smaller than its margins still maps to finite values.
    m_view.resize(5, 5);
    // Margins taken from 5 pixels leave no positive span to divide by. A NaN would fail the check
    // too, since its comparisons are false.
    CurveControlPoint const tiny = m_view.posToControlPoint(QPointF(2, 2));
    EXPECT_TRUE(tiny.x >= 0 && tiny.x <= 1 && tiny.y >= 0 && tiny.y <= 1);
}

// A press on empty space adds a point at the clamped value and starts a drag of it, with the new
// point as the hovered handle. The release ends the drag but keeps the point and the hover.
TEST_F(CurveViewTest, PressOnEmptySpaceAddsAPointAndDragsIt)
{
    struct Case {
        const char* name;
        QPoint press;
        CurveControlPoint added;
        int index;
    };
    Case const cases[] = {
        {"between the points", pixel(0.25, 0.75), {0.25, 0.75}, 1},
        {"above the area, clamped", QPoint(144, 1), {0.7, 1.0}, 2},
        {"below the area, clamped", QPoint(64, 207), {0.3, 0.0}, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from three points again. Assigning to the vector emits nothing, so the
        // slot is called by hand to let the view take up the new points.
        m_model.curves[0] = CubicSplineCurve{{0.1, 0.2}, {0.5, 0.5}, {0.9, 0.8}};
        m_view.onCurveCountChange();
        QSignalSpy changes(&m_model, &AbstractCurveModel::curveChanged);

        press(c.press);
        ASSERT_EQ(points(m_model).size(), 4u);
        expectPoint(points(m_model)[size_t(c.index)], c.added.x, c.added.y);
        EXPECT_EQ(m_view.getHoveredHandleIndex(), c.index);
        EXPECT_TRUE(m_view.isDragging());
        EXPECT_EQ(cursorShape(), Qt::BlankCursor);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toUInt(), 0u);

        // The new point follows the pointer at once.
        QPoint const to = c.press + QPoint(4, 0);
        dragTo(to);
        CurveControlPoint const expected = m_view.posToControlPoint(to);
        expectPoint(points(m_model)[size_t(c.index)], expected.x, expected.y);

        release(to);
        EXPECT_FALSE(m_view.isDragging());
        EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
        EXPECT_EQ(points(m_model).size(), 4u);
        EXPECT_EQ(m_view.getHoveredHandleIndex(), c.index);
    }
}

// The adds column tells how far a press gets. With uint(-1) as the current curve, or no model, the
// view does not ask at all; curve 5 is asked for and turned down by the model's range check. A
// failed press starts no drag, so the move after it does not try again.
TEST_F(CurveViewTest, PressesThatCannotAddChangeNothing)
{
    struct Case {
        const char* name;
        bool refuse;
        uint currentCurve;
        bool withModel;
        int adds;
    };
    Case const cases[] = {
        {"the model refuses", true, 0, true, 1},
        {"no current curve", false, uint(-1), true, 0},
        {"no such curve", false, 5, true, 1},
        {"no model", false, 0, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.adds = 0;
        m_model.refuseAdds = c.refuse;
        m_view.setModel(c.withModel ? &m_model : nullptr);
        m_view.setCurrentCurveIndex(c.currentCurve);

        press(pixel(0.25, 0.75));
        dragTo(pixel(0.3, 0.7));
        EXPECT_EQ(m_model.adds, c.adds);
        EXPECT_EQ(points(m_model).size(), 3u);
        EXPECT_FALSE(m_view.isDragging());
        EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
        EXPECT_NE(cursorShape(), Qt::BlankCursor);
        release(pixel(0.3, 0.7));
    }
}

// The distance between pointer and handle centre is kept, so the point does not jump on the first
// move. Grabbed at (106, 102) with its centre at (104, 104), a move to (66, 42) puts the centre at
// (64, 44): x = 60 / 200 = 0.3, y = 1 - 40 / 200 = 0.8.
TEST_F(CurveViewTest, DraggingAHandleMovesItsPointWithTheGrabOffset)
{
    // Grabbed two pixels right of and above its centre.
    press(QPoint(106, 102));
    EXPECT_EQ(m_model.adds, 0);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 1);
    EXPECT_EQ(cursorShape(), Qt::BlankCursor);

    dragTo(QPoint(66, 42));
    expectPoint(points(m_model)[1], 0.3, 0.8);
    dragTo(QPoint(66, -100)); // above the area: y clamped
    expectPoint(points(m_model)[1], 0.3, 1.0);
    release(QPoint(66, -100));
    ASSERT_EQ(points(m_model).size(), 3u);
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
}

// An inner point must stay strictly between its neighbours' x values. The first point lies at
// pixel 24: at 25 the dragged point has x 0.105 and stays, at 24 both would have x 0.1 and it is
// removed. Pixel 184 is the same limit on the right.
TEST_F(CurveViewTest, DraggingToOrPastANeighbourRemovesThePoint)
{
    struct Case {
        const char* name;
        int x; // where the middle point (grabbed at its centre) is dragged
        bool removed;
    };
    Case const cases[] = {
        {"one pixel right of the first point", 25, false},
        {"onto the first point's x", 24, true},
        {"far past the first point", 0, true},
        {"one pixel left of the last point", 183, false},
        {"onto the last point's x", 184, true},
        {"past the right edge", 300, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.curves[0] = CubicSplineCurve{{0.1, 0.2}, {0.5, 0.5}, {0.9, 0.8}};
        m_view.onCurveCountChange();
        press(pixel(0.5, 0.5));
        dragTo(QPoint(c.x, 120));
        EXPECT_EQ(points(m_model).size(), c.removed ? 2u : 3u);
        EXPECT_EQ(cursorShape(), c.removed ? Qt::ArrowCursor : Qt::BlankCursor);
        EXPECT_EQ(m_view.getHoveredHandleIndex(), c.removed ? -1 : 1);
        release(QPoint(c.x, 120));
        EXPECT_EQ(points(m_model).size(), c.removed ? 2u : 3u);
    }
}

// A removal does not end the drag; the view goes on comparing the pointer with the neighbours at x
// 0.1 and 0.9. Pixel 10 is x 0.03 and pixel 200 is x 0.98, both outside. Pixel 84 is x 0.4, so a
// point is added there and dragged on.
TEST_F(CurveViewTest, DraggingARemovedPointBackBetweenItsNeighboursAddsItAgain)
{
    press(pixel(0.5, 0.5));
    dragTo(QPoint(10, 104));
    ASSERT_EQ(points(m_model).size(), 2u);
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
    // Moving further outside the band removes nothing more.
    dragTo(QPoint(200, 104));
    ASSERT_EQ(points(m_model).size(), 2u);

    dragTo(QPoint(84, 124));
    ASSERT_EQ(points(m_model).size(), 3u);
    expectPoint(points(m_model)[1], 0.4, 0.4);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 1);
    EXPECT_EQ(cursorShape(), Qt::BlankCursor);
    dragTo(QPoint(94, 124));
    expectPoint(points(m_model)[1], 0.45, 0.4);

    release(QPoint(94, 124));
    EXPECT_EQ(points(m_model).size(), 3u);
    EXPECT_FALSE(m_view.isDragging());
}

// A refusal leaves the drag waiting. The next move inside the band asks again, even at the same
// position, so the point returns once the model allows it.
TEST_F(CurveViewTest, ARefusedReAddKeepsThePointRemoved)
{
    press(pixel(0.5, 0.5));
    dragTo(QPoint(10, 104));
    m_model.refuseAdds = true;
    dragTo(QPoint(84, 124));
    EXPECT_EQ(points(m_model).size(), 2u);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
    m_model.refuseAdds = false;
    dragTo(QPoint(84, 124));
    EXPECT_EQ(points(m_model).size(), 3u);
    release(QPoint(84, 124));
}

// The first and last points have no neighbour on their outer side. There x is clamped instead,
// pixel -50 to 0.0 and pixel 400 to 1.0, and the point survives.
TEST_F(CurveViewTest, OuterPointsStopAtTheSidesInsteadOfBeingRemoved)
{
    press(pixel(0.1, 0.2));
    dragTo(QPoint(-50, 164));
    ASSERT_EQ(points(m_model).size(), 3u);
    expectPoint(points(m_model)[0], 0.0, 0.2);
    release(QPoint(-50, 164));

    press(pixel(0.9, 0.8));
    dragTo(QPoint(400, 44));
    ASSERT_EQ(points(m_model).size(), 3u);
    expectPoint(points(m_model)[2], 1.0, 0.8);
    release(QPoint(400, 44));
}

// Escape ends the drag and undoes its moves, but not an add: the point that the last press puts at
// (0.7, 0.4) stays as a fourth point.
TEST_F(CurveViewTest, EscapePutsTheDraggedPointBack)
{
    press(pixel(0.5, 0.5));
    dragTo(QPoint(64, 84));
    expectPoint(points(m_model)[1], 0.3, 0.6);
    // A key event carries no position, so the real cursor is put where the synthetic drag left
    // off, away from the restored handle at (104, 104).
    QCursor::setPos(m_view.mapToGlobal(QPoint(64, 84)));
    QTest::keyClick(&m_view, Qt::Key_Escape);
    expectPoint(points(m_model)[1], 0.5, 0.5);
    EXPECT_FALSE(m_view.isDragging());
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);

    // Still holding the button, the pointer only hovers now.
    dragTo(QPoint(84, 84));
    expectPoint(points(m_model)[1], 0.5, 0.5);
    release(QPoint(84, 84));
    expectPoint(points(m_model)[1], 0.5, 0.5);

    // A point added by the press goes back to where it was added.
    press(pixel(0.7, 0.4));
    dragTo(pixel(0.75, 0.3));
    QTest::keyClick(&m_view, Qt::Key_Escape);
    ASSERT_EQ(points(m_model).size(), 4u);
    expectPoint(points(m_model)[2], 0.7, 0.4);
}

// With the point gone there is nothing to put back, so Escape neither restores it nor ends the
// drag; the release does the latter.
TEST_F(CurveViewTest, EscapeAfterTheRemovalChangesNothing)
{
    press(pixel(0.5, 0.5));
    dragTo(QPoint(10, 104));
    QTest::keyClick(&m_view, Qt::Key_Escape);
    EXPECT_EQ(points(m_model).size(), 2u);
    EXPECT_TRUE(m_view.isDragging());
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
    release(QPoint(10, 104));
    EXPECT_EQ(points(m_model).size(), 2u);
    EXPECT_FALSE(m_view.isDragging());
}

TEST_F(CurveViewTest, KeysAreNotPassedOn)
{
    KeyRecordingWidget parent;
    m_view.setParent(&parent);
    parent.show();
    for (int key : {int(Qt::Key_A), int(Qt::Key_Escape), int(Qt::Key_Delete)})
        QTest::keyClick(&m_view, Qt::Key(key));
    EXPECT_EQ(parent.keys, 0);
    // A widget deletes its children. The parent is a local and dies before the fixture, so the
    // view, a member, has to be taken out of it first.
    m_view.setParent(nullptr);
}

// A handle reaches four pixels from its centre on both axes: around (104, 104), (108, 100) hits
// and (109, 104) misses. From a side margin an outer handle is hit at its own height: (207, 46) is
// two rows off the last one, (1, 150) fourteen rows off the first.
TEST_F(CurveViewTest, HandlesAreHitWithinTheirSquareAndBesideTheOuterOnes)
{
    struct Case {
        const char* name;
        QPoint pos;
        int hovered;
    };
    Case const cases[] = {
        {"on the middle handle", QPoint(104, 104), 1},
        {"on the corner of its square", QPoint(108, 100), 1},
        {"just outside its square", QPoint(109, 104), -1},
        {"left margin, level with the first", QPoint(1, 164), 0},
        {"right margin, level with the last", QPoint(207, 46), 2},
        {"left margin, above the first", QPoint(1, 150), -1},
        {"empty space", QPoint(150, 150), -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.pos);
        EXPECT_EQ(m_view.getHoveredHandleIndex(), c.hovered);
    }

    // A single handle is not reached from the margin.
    m_model.curves[0] = CubicSplineCurve{{0.1, 0.5}};
    emit m_model.curveChanged(0);
    hover(QPoint(19, 104));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
    hover(QPoint(20, 104));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 0);

    // Leaving the view drops the hovered handle.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_view, &leave);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
}

// The press lands where curve 0 has a point, yet without a current curve there is neither a handle
// to grab nor a curve to add to.
TEST_F(CurveViewTest, WithoutACurrentCurveNothingIsHovered)
{
    m_view.setCurrentCurveIndex(uint(-1));
    hover(pixel(0.5, 0.5));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
    press(pixel(0.5, 0.5));
    EXPECT_EQ(m_model.adds, 0);
    EXPECT_FALSE(m_view.isDragging());
}

// No mouse event follows the change of curve, so the view has to look up the cursor itself, and
// does so while Qt marks it as under the mouse. The test sets that attribute by hand instead of
// relying on the window system. The cursor rests on curve 1's second point, at (154, 154).
TEST_F(CurveViewTest, ChangingTheCurrentCurveHitTestsAtTheCursorWhenUnderTheMouse)
{
    m_model.appendCurve(CubicSplineCurve{{0.25, 0.25}, {0.75, 0.25}});
    QCursor::setPos(m_view.mapToGlobal(pixel(0.75, 0.25)));

    m_view.setAttribute(Qt::WA_UnderMouse, true);
    m_view.setCurrentCurveIndex(1);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 1);

    m_view.setAttribute(Qt::WA_UnderMouse, false);
    m_view.setCurrentCurveIndex(0);
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
}

// On a handle the position is the point's stored value, not the pixel's. Pixel (29, 90) alone
// would give (0.125, 0.57), but the point drawn there is (0.1234, 0.5678), so the label reads
// 0.123 and 0.568.
TEST_F(CurveViewTest, CursorPositionFollowsHandlesAndTheUnitSquare)
{
    m_model.curves[0] = CubicSplineCurve{{0.1234, 0.5678}, {0.9, 0.8}};
    emit m_model.curveChanged(0);
    m_view.setCursorLabelVisible(true);
    EXPECT_EQ(m_view.getCursorPosition(), CurveView::NoPosition);

    struct Case {
        const char* name;
        QPoint pos;
        QPointF position;
        const char* text;
    };
    Case const cases[] = {
        {"on a handle: its exact value", QPoint(29, 90), {0.1234, 0.5678}, "x: 0.123\ny: 0.568"},
        {"empty space", QPoint(54, 54), {0.25, 0.75}, "x: 0.250\ny: 0.750"},
        {"outside the unit square", QPoint(2, 150), CurveView::NoPosition, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.pos);
        EXPECT_DOUBLE_EQ(m_view.getCursorPosition().x(), c.position.x());
        EXPECT_DOUBLE_EQ(m_view.getCursorPosition().y(), c.position.y());
        EXPECT_EQ(m_view.getCursorLabelText(), QString::fromUtf8(c.text));
    }

    // While a removed point is dragged outside, the value is clamped; the
    // release clears it.
    press(QPoint(104, 104));
    release(QPoint(104, 104));
    // The click added (0.5, 0.5) between the two points. The next press needs such an inner point,
    // since an outer one would be clamped and not removed.
    ASSERT_EQ(points(m_model).size(), 3u);
    press(QPoint(104, 104));
    dragTo(QPoint(300, -20));
    ASSERT_EQ(points(m_model).size(), 2u);
    EXPECT_EQ(m_view.getCursorPosition(), QPointF(1.0, 1.0));
    release(QPoint(300, -20));
    EXPECT_EQ(m_view.getCursorPosition(), CurveView::NoPosition);

    hover(QPoint(54, 54));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_view, &leave);
    EXPECT_EQ(m_view.getCursorPosition(), CurveView::NoPosition);
}

// The computed size is that of the format with 0.000 for both numbers, plus four pixels on each
// side. A size set by hand holds until the font changes, which computes it anew.
TEST_F(CurveViewTest, CursorLabelSizeAndCorner)
{
    auto expectedSize = [this](QString const& text) {
        return QFontMetrics(m_view.font()).size(0, text) + QSize(8, 8);
    };
    EXPECT_EQ(m_view.getCursorLabelFormat(), QStringLiteral("x: %1\ny: %2"));
    EXPECT_EQ(m_view.getCursorLabelSize(), expectedSize(QStringLiteral("x: 0.000\ny: 0.000")));

    m_view.setCursorLabelFormat(QStringLiteral("input %1 / output %2"));
    EXPECT_EQ(m_view.getCursorLabelSize(), expectedSize(QStringLiteral("input 0.000 / output 0.000")));

    m_view.setCursorLabelSize(QSize(50, 30));
    EXPECT_EQ(m_view.getCursorLabelSize(), QSize(50, 30));
    QFont font = m_view.font();
    // pointSize() is -1 for a font sized in pixels, so the doubling uses the unit the font has.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() * 2);
    else
        font.setPixelSize(font.pixelSize() * 2);
    m_view.setFont(font);
    EXPECT_EQ(m_view.getCursorLabelSize(), expectedSize(QStringLiteral("input 0.000 / output 0.000")));

    m_view.setCursorLabelSize(QSize(50, 30));
    QStyle* style = m_view.style();
    // The area covers pixels 4 to 203, and the label keeps the style's layout margins inside it. A
    // label 50 wide whose last column is right starts at right - 49, both ends counted.
    int const left = 4 + style->pixelMetric(QStyle::PM_LayoutLeftMargin);
    int const top = 4 + style->pixelMetric(QStyle::PM_LayoutTopMargin);
    int const right = 203 - style->pixelMetric(QStyle::PM_LayoutRightMargin);
    int const bottom = 203 - style->pixelMetric(QStyle::PM_LayoutBottomMargin);
    struct Case {
        Qt::Corner corner;
        QRect rect;
    };
    Case const cases[] = {
        {Qt::TopLeftCorner, QRect(left, top, 50, 30)},
        {Qt::TopRightCorner, QRect(right - 49, top, 50, 30)},
        {Qt::BottomLeftCorner, QRect(left, bottom - 29, 50, 30)},
        {Qt::BottomRightCorner, QRect(right - 49, bottom - 29, 50, 30)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.corner));
        m_view.setCursorLabelCorner(c.corner);
        EXPECT_EQ(m_view.getCursorLabelCorner(), c.corner);
        EXPECT_EQ(m_view.getCursorLabelRect(), c.rect);
    }
}

// Setting the same model again must not connect twice, or one edit would be handled twice. Setting
// another must disconnect the first, or its edits would still reach the view.
TEST_F(CurveViewTest, FollowsTheModelsChangesAndOnlyTheCurrentModel)
{
    // A change made elsewhere moves the handles.
    m_model.curves[0].setControlPoint(1, {0.5, 0.25});
    emit m_model.curveChanged(0);
    hover(pixel(0.5, 0.25));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 1);

    // A new curve gets handles as soon as it is counted.
    m_model.appendCurve(CubicSplineCurve{{0.3, 0.9}});
    m_view.setCurrentCurveIndex(1);
    hover(pixel(0.3, 0.9));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), 0);

    EXPECT_EQ(m_model.viewConnections(), 1);
    m_view.setModel(&m_model);
    EXPECT_EQ(m_model.viewConnections(), 1);

    TestCurveModel other;
    m_view.setModel(&other);
    EXPECT_EQ(m_view.getModel(), &other);
    EXPECT_EQ(m_model.viewConnections(), 0);
    EXPECT_EQ(other.viewConnections(), 1);
    EXPECT_EQ(m_view.getCurve(0), nullptr);
    hover(pixel(0.3, 0.9));
    EXPECT_EQ(m_view.getHoveredHandleIndex(), -1);
}

// The view does not own its model, which may be deleted in the middle of a drag. It must then drop
// both the pointer and the drag, or the later events and the painting would use a dead object.
TEST_F(CurveViewTest, ADeletedModelLeavesTheViewEmpty)
{
    auto model = std::make_unique<TestCurveModel>();
    model->appendCurve(CubicSplineCurve{{0.5, 0.5}});
    m_view.setModel(model.get());
    press(pixel(0.5, 0.5));
    ASSERT_TRUE(m_view.isDragging());
    model.reset();

    EXPECT_EQ(m_view.getModel(), nullptr);
    EXPECT_FALSE(m_view.isDragging());
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
    dragTo(pixel(0.6, 0.6));
    release(pixel(0.6, 0.6));
    press(pixel(0.2, 0.2));
    EXPECT_FALSE(m_view.grab().isNull());
}

// Painting, read back from the widget's own rendering.
class CurveViewPaintTest : public CurveViewTest
{
protected:
    // Pixels of the grabbed image match widget positions as long as the device pixel ratio is 1.
    QImage image() { return m_view.grab().toImage(); }
    QColor base() const { return m_view.palette().color(QPalette::Base); }

    static bool isRed(QColor const& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
    static bool isBlue(QColor const& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }

    // Rows of the column whose colour passes the test.
    template <typename Test>
    static int countInColumn(QImage const& img, int x, Test test)
    {
        int count = 0;
        for (int y = 0; y < img.height(); ++y)
            count += test(img.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
};

// Without a model no curve or handle can cover the lines, which lie 50 pixels apart from 4 to 204.
// Row and column 30 fall between two lines, so a probe there meets just the line under test.
TEST_F(CurveViewPaintTest, GridLinesAtQuartersOfTheArea)
{
    m_view.setModel(nullptr);
    QImage const withGrid = image();
    for (int at : {4, 54, 104, 154, 204}) {
        SCOPED_TRACE(at);
        EXPECT_NE(withGrid.pixelColor(at, 30), base());
        EXPECT_NE(withGrid.pixelColor(30, at), base());
    }
    EXPECT_EQ(withGrid.pixelColor(30, 30), base());
    EXPECT_EQ(withGrid.pixelColor(2, 30), base());

    m_view.setGridVisible(false);
    EXPECT_FALSE(m_view.isGridVisible());
    EXPECT_EQ(image().pixelColor(54, 30), base());
}

// Width marks the current curve: three rows of a column against one for the others. Column 150 is
// clear of the handles, which sit at the curves' ends, columns 4 and 204.
TEST_F(CurveViewPaintTest, CurrentCurveIsDrawnLastAndWide)
{
    // Two flat curves, red at 0.25 and blue at 0.75 (rows 154 and 54), and a
    // green one with no pen on the red one's row.
    m_view.setGridVisible(false);
    m_model.curves.clear();
    m_model.colours.clear();
    m_model.appendCurve(CubicSplineCurve{{0.0, 0.25}, {1.0, 0.25}}, Qt::red);
    m_model.appendCurve(CubicSplineCurve{{0.0, 0.75}, {1.0, 0.75}}, Qt::blue);
    m_model.appendCurve(CubicSplineCurve{{0.0, 0.75}, {1.0, 0.75}}, Qt::green);
    // Blue and green both lie at 0.75, row 54. Green has no pen, so the row stays blue although
    // green has the higher index.
    m_model.styles = {Qt::SolidLine, Qt::SolidLine, Qt::NoPen};

    m_view.setCurrentCurveIndex(0);
    QImage img = image();
    EXPECT_EQ(countInColumn(img, 150, isRed), 3);
    EXPECT_EQ(countInColumn(img, 150, isBlue), 1);
    EXPECT_TRUE(isBlue(img.pixelColor(150, 54)));

    m_view.setCurrentCurveIndex(1);
    img = image();
    EXPECT_EQ(countInColumn(img, 150, isRed), 1);
    EXPECT_EQ(countInColumn(img, 150, isBlue), 3);

    // The same curve in red under the current blue one: blue lies on top
    // whatever the order of the indexes.
    m_model.curves[0] = CubicSplineCurve{{0.0, 0.75}, {1.0, 0.75}};
    emit m_model.curveChanged(0);
    img = image();
    EXPECT_TRUE(isBlue(img.pixelColor(150, 54)));
    m_view.setCurrentCurveIndex(0);
    EXPECT_TRUE(isRed(image().pixelColor(150, 54)));

    // A curve with no pen is drawn nowhere, even as the current curve.
    m_view.setCurrentCurveIndex(2);
    img = image();
    for (int x : {50, 100, 150})
        EXPECT_EQ(countInColumn(img, x, [](QColor const& c) { return c.green() > 200 && c.red() < 80; }), 0);
}

// The middle handle's outline passes four pixels above its centre, at (104, 100). Curve 1's single
// point gives a flat line on row 64, so on row 60 just a handle's outline could show.
TEST_F(CurveViewPaintTest, HandlesOfTheCurrentCurveOnlyAndFilledWhenHovered)
{
    m_view.setGridVisible(false);
    QColor const foreground = m_view.palette().color(m_view.foregroundRole());
    m_model.appendCurve(CubicSplineCurve{{0.3, 0.7}});

    auto dark = [](QColor const& c) { return c.lightness() < 80; };
    QImage img = image();
    EXPECT_TRUE(dark(img.pixelColor(104, 100))) << "outline of the middle handle";
    EXPECT_EQ(img.pixelColor(64, 60), base()) << "curve 1's point has no handle";

    hover(pixel(0.5, 0.5));
    img = image();
    // This pixel and (23, 163) lie one up and left of the handle centres (104, 104) and (24, 164),
    // inside the outlines.
    EXPECT_EQ(img.pixelColor(103, 103), foreground);
    EXPECT_NE(img.pixelColor(23, 163), foreground) << "other handles stay hollow";
}

// A curve without points is drawn at the value 0, row 204, and one with a single point at that
// point's value, here 0.5 or row 104. Column 60 is far from the point itself at column 104, so it
// shows the line and not the handle.
TEST_F(CurveViewPaintTest, EmptyCurvesOnePointAndNoModelPaint)
{
    m_view.setGridVisible(false);
    struct Case {
        const char* name;
        std::vector<CurveControlPoint> points;
        int row; // where the flat curve lies
    };
    Case const cases[] = {
        {"no points", {}, 204},
        {"one point", {{0.5, 0.5}}, 104},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.curves[0].setControlPoints(c.points);
        m_model.colours[0] = Qt::red;
        emit m_model.curveChanged(0);
        QImage const img = image();
        EXPECT_TRUE(isRed(img.pixelColor(60, c.row)));
    }

    m_view.setModel(nullptr);
    QImage const empty = image();
    EXPECT_EQ(empty.pixelColor(60, 204), base());
    EXPECT_EQ(m_view.getCurvePath(0).elementCount(), 0);
}

// The label needs the visible flag and a cursor position, but no model. Until the pointer moves
// over the view there is no position and the rectangle keeps the base colour.
TEST_F(CurveViewPaintTest, CursorLabelShowsOnlyWithAPosition)
{
    m_view.setGridVisible(false);
    m_view.setModel(nullptr);
    m_view.setCursorLabelVisible(true);
    QRect const label = m_view.getCursorLabelRect();
    // Counts the label's pixels that differ from the background. More than half of them means a
    // filled box and not just strokes of text.
    auto labelPixels = [&](QImage const& img) {
        int count = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                count += img.pixelColor(x, y) != base() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(labelPixels(image()), 0);
    hover(QPoint(150, 150));
    EXPECT_GT(labelPixels(image()), label.width() * label.height() / 2);
    m_view.setCursorLabelVisible(false);
    EXPECT_EQ(labelPixels(image()), 0);
}

} // namespace
