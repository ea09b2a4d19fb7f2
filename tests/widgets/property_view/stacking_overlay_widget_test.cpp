/*
 * Checks the overlay that covers a widget while its stacking group is an active member, in its
 * plain, anchored and diagonally anchored forms. The fixture commits the stacking state to a
 * project database, the model picks it up, and the overlay shows or hides at once. Geometry lags
 * behind: it is brought up to date by a timer, so tests wait for an expected rectangle before they
 * paint or compare. Expected rectangles are in the coordinates of the overlay's parent, which is
 * also the parent of the covered widget.
 */
#include "stacking_model_fixture.h"

#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/stacking/diagonally_anchored_stacking_overlay.h>
#include <widgets/stacking/stacking_overlay_widget.h>

#include <process_events_until.h>

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace StackingOverlayTestCases {

// Counts the overlay's geometry changes.
class MoveCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++changes;
        // Lets the event go on to the overlay, so that counting does not alter what is counted.
        return false;
    }
    int changes = 0;
};

class StackingOverlayTest : public StackingModelFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StackingModelFixture::SetUp());
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        m_covered = new QWidget(m_window.get());
        m_covered->setGeometry(10, 10, 100, 50);
        m_window->show();
        // The overlay shows when the group is stacked as Member and the stacking is active, so
        // both commits are made before a test creates its overlay.
        stackAs(StackingMode::Member, true);
        setStacked(true);
    }
    void TearDown() override
    {
        // The window goes first and takes its overlays along, since they were given a bare pointer
        // to the model that the base TearDown resets. The flush then finishes deletions still
        // pending.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StackingModelFixture::TearDown();
    }

    template <class Overlay = StackingOverlayWidget>
    Overlay* makeOverlay()
    {
        // The overlay gets its parent through the covered widget and is owned there, so a test
        // does not delete it.
        auto* const overlay = new Overlay(*m_covered);
        overlay->setPropertyModel(m_model.get());
        return overlay;
    }

    // Lets the zero-interval relayout timer fire.
    static bool relayout(StackingOverlayWidget* overlay, QRect const& expected)
    {
        return QvTest::processEventsUntil([&] { return overlay->geometry() == expected; });
    }

    static QImage render(StackingOverlayWidget* overlay)
    {
        // The image starts transparent and the render flags leave out the window background, so
        // the alpha read back comes from the overlay's own painting.
        QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    std::unique_ptr<QWidget> m_window;
    QWidget* m_covered = nullptr;
};

TEST_F(StackingOverlayTest, CoversTheWidgetBesideItWhileAnActiveMember)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    EXPECT_EQ(overlay->parentWidget(), m_window.get());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_NoChildEventsForParent));
    EXPECT_TRUE(relayout(overlay, QRect(10, 10, 100, 50)));
    // Above its covered widget.
    EXPECT_EQ(m_window->childAt(50, 30), overlay);

    // Either condition alone hides the overlay: first the stacking goes inactive, then the mode
    // changes to Leader while the stacking stays active.
    setStacked(false);
    EXPECT_FALSE(overlay->isVisible());
    setStacked(true);
    EXPECT_TRUE(overlay->isVisible());
    stackAs(StackingMode::Leader, true);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(StackingOverlayTest, PaddingGrowsItAndMovesAreMergedIntoOneRelayout)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    overlay->setContentsPadding(QMargins(4, 0, 4, 0));
    // The padding widens 10..109 by 4 on both sides: x is 10 - 4 = 6 and the width 100 + 8 = 108.
    ASSERT_TRUE(relayout(overlay, QRect(6, 10, 108, 50)));

    MoveCounter counter;
    overlay->installEventFilter(&counter);
    m_covered->move(20, 30);
    m_covered->move(40, 60);
    m_covered->resize(120, 70);
    // Still the old rectangle, as the three changes have merely asked for a relayout that needs
    // the event loop.
    EXPECT_EQ(overlay->geometry(), QRect(6, 10, 108, 50));
    // The covered widget ended at (40, 60) with 120 x 70, so x is 36 and the width 128. A relayout
    // for the stop at (20, 30) would push the count beyond 2.
    ASSERT_TRUE(relayout(overlay, QRect(36, 60, 128, 70)));
    // Gives a surplus relayout the chance to run and be counted.
    QCoreApplication::processEvents();
    EXPECT_LE(counter.changes, 2); // one move and one resize event at most

    overlay->setContentsPadding(QMargins(-5, -5, -5, -5));
    // Negative padding shrinks the overlay: 40 + 5 = 45, 60 + 5 = 65, 120 - 10 = 110 and 70 - 10 =
    // 60.
    EXPECT_TRUE(relayout(overlay, QRect(45, 65, 110, 60)));
}

TEST_F(StackingOverlayTest, FollowsVisibilityAndParentOfTheCoveredWidget)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    ASSERT_TRUE(overlay->isVisible());
    m_covered->hide();
    EXPECT_FALSE(overlay->isVisible());
    overlay->show();
    EXPECT_FALSE(overlay->isVisible()); // never over nothing
    m_covered->show();
    EXPECT_TRUE(overlay->isVisible());

    auto* const frame = new QWidget(m_window.get());
    frame->setGeometry(200, 100, 300, 200);
    frame->show();
    m_covered->setParent(frame);
    // setParent hides a widget, so it has to be shown again before the overlay can appear in the
    // new parent.
    m_covered->show();
    EXPECT_EQ(overlay->parentWidget(), frame);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(relayout(overlay, QRect(10, 10, 100, 50)));

    // Raising the covered widget keeps the overlay above it.
    auto* const sibling = new QWidget(frame);
    sibling->setGeometry(0, 0, 300, 200);
    sibling->show();
    // The sibling fills the frame and was created last, so it lies on top. Raising the covered
    // widget has to bring the overlay along at once; no event loop runs before the check.
    m_covered->raise();
    EXPECT_EQ(frame->childAt(50, 30), overlay);
}

TEST_F(StackingOverlayTest, DiesWithTheCoveredWidget)
{
    QPointer<StackingOverlayWidget> const overlay = makeOverlay();
    delete m_covered;
    m_covered = nullptr;
    // The overlay is hidden at once but destroyed through a deferred deletion, so it briefly
    // outlives the widget it covers.
    ASSERT_FALSE(overlay.isNull());
    EXPECT_FALSE(overlay->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

TEST_F(StackingOverlayTest, LeftClicksAreReportedAndNoPressReachesTheControls)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    ASSERT_TRUE(relayout(overlay, QRect(10, 10, 100, 50)));
    QSignalSpy clicks(overlay, &StackingOverlayWidget::clicked);
    QTest::mousePress(overlay, Qt::RightButton);
    QTest::mousePress(overlay, Qt::MiddleButton);
    EXPECT_EQ(clicks.count(), 0);
    // clicked comes with the press itself; no release is sent here.
    QTest::mousePress(overlay, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(StackingOverlayTest, CoveredWidgetAutoEnabledFollowsTheCover)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    // Takes effect at once, because the overlay is already covering when the option is set.
    overlay->setCoveredWidgetAutoEnabled(true);
    EXPECT_FALSE(m_covered->isEnabled());
    setStacked(false);
    EXPECT_TRUE(m_covered->isEnabled());
    setStacked(true);
    EXPECT_FALSE(m_covered->isEnabled());
}

TEST_F(StackingOverlayTest, TopAnchorBelowWhichTheBandStartsFollowsMoves)
{
    m_covered->setGeometry(10, 10, 200, 200);
    auto* const label = new QWidget(m_covered);
    label->setGeometry(0, 20, 200, 30);
    label->show();
    auto* const overlay = makeOverlay<AnchoredStackingOverlay>();
    // The first argument picks the top (true) or bottom (false) anchor. The last tells which edge
    // counts: for a top anchor, false starts the band after its last row and true at its top row.
    overlay->setAnchor(true, label, false);
    overlay->updateOverlayGeometry();
    // From just below the anchor to the covered widget's last row.
    ASSERT_TRUE(relayout(overlay, QRect(10, 60, 200, 150)));

    label->move(0, 40);
    // The label now ends at window row 10 + 40 + 30 - 1 = 79, so the band starts at 80 and keeps
    // its end at row 209. The move alone triggers this, without a call to updateOverlayGeometry.
    EXPECT_TRUE(relayout(overlay, QRect(10, 80, 200, 130)));

    // Bottom anchor on its top row; a destroyed one falls back to the edge.
    auto* const footer = new QWidget(m_covered);
    footer->setGeometry(0, 150, 200, 20);
    footer->show();
    overlay->setAnchor(false, footer, true);
    overlay->updateOverlayGeometry();
    // The footer's top row is window row 160 and belongs to the band: 80 to 160 is 81 rows. Below,
    // with false, the band runs to the footer's last row 179, which is 100 rows.
    EXPECT_TRUE(relayout(overlay, QRect(10, 80, 200, 81)));
    overlay->setAnchor(false, footer, false);
    overlay->updateOverlayGeometry();
    EXPECT_TRUE(relayout(overlay, QRect(10, 80, 200, 100)));
    delete footer;
    overlay->updateOverlayGeometry();
    EXPECT_TRUE(relayout(overlay, QRect(10, 80, 200, 130)));

    // An anchor beside the covered widget maps through the window.
    auto* const beside = new QWidget(m_window.get());
    beside->setGeometry(300, 100, 50, 10);
    beside->show();
    overlay->setAnchor(true, beside, true);
    overlay->updateOverlayGeometry();
    // Just the vertical position of the anchor counts: its x of 300 leaves the band's left edge
    // and width alone.
    EXPECT_TRUE(relayout(overlay, QRect(10, 100, 200, 110)));
}

TEST_F(StackingOverlayTest, DiagonalAnchorsSpanCornerToCorner)
{
    m_covered->setGeometry(10, 10, 200, 200);
    auto* const first = new QWidget(m_covered);
    first->setGeometry(20, 30, 40, 10);
    first->show();
    auto* const last = new QWidget(m_covered);
    last->setGeometry(100, 120, 50, 20);
    last->show();
    auto* const overlay = makeOverlay<DiagonallyAnchoredStackingOverlay>();
    overlay->setAnchor(true, first, false);
    overlay->setAnchor(false, last, false);
    overlay->setContentsPadding(QMargins(2, 2, 2, 2));
    // In the window the first anchor starts at (30, 40) and the last one ends at (159, 149), which
    // spans 130 x 110. The padding of 2 on all sides gives 134 x 114 from (28, 38).
    EXPECT_TRUE(relayout(overlay, QRect(28, 38, 134, 114)));
    last->resize(60, 30);
    EXPECT_TRUE(relayout(overlay, QRect(28, 38, 144, 124)));
}

TEST_F(StackingOverlayTest, CornersRoundOnlyWhereARadiusIsSet)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    QRect const r(0, 0, 100, 50);
    QRectF const outline = overlay->overlayBackgroundPath(r).boundingRect();
    EXPECT_EQ(outline, QRectF(0, 0, 100, 50));

    overlay->setCornerRadius(Qt::BottomLeftCorner, 4);
    overlay->setCornerRadius(Qt::BottomRightCorner, 4);
    QPainterPath const path = overlay->overlayBackgroundPath(r);
    // The arc has half the radius: a point 0.8 in from the corner is inside.
    EXPECT_TRUE(path.contains(QPointF(0.8, 49.2)));
    EXPECT_FALSE(path.contains(QPointF(0.3, 49.7)));
    EXPECT_FALSE(path.contains(QPointF(99.7, 49.7)));
    EXPECT_TRUE(path.contains(QPointF(0.3, 0.3)));
    EXPECT_TRUE(path.contains(QPointF(99.7, 0.3)));

    // Painted: tiny radii still give a plain rectangle.
    ASSERT_TRUE(relayout(overlay, QRect(10, 10, 100, 50)));
    int const fullAlpha = StackingOverlayWidget::overlayColour().alpha();
    // The arc covers the corner pixel in part, so it is less opaque than the overlay colour.
    EXPECT_LT(qAlpha(render(overlay).pixel(0, 49)), fullAlpha);
    overlay->setCornerRadius(1e-13);
    EXPECT_EQ(qAlpha(render(overlay).pixel(0, 49)), fullAlpha);
    overlay->setCornerRadius(0);
    EXPECT_EQ(qAlpha(render(overlay).pixel(99, 49)), fullAlpha);
}

TEST_F(StackingOverlayTest, IconOnlyWhereItFits)
{
    StackingOverlayWidget* const overlay = makeOverlay();
    // Paints the overlay colour into the same premultiplied format that render uses, so both go
    // through the same rounding and can be compared exactly.
    QRgb const plain = [&] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(image.rect(), StackingOverlayWidget::overlayColour());
        return image.pixel(0, 0);
    }();
    struct Case
    {
        char const* name;
        QSize size;
        bool icon;
    };
    // The icon is 240 x 180 and needs 30 free pixels on every side: 240 + 60 = 300 and 180 + 60 =
    // 240. One pixel less either way drops it altogether.
    Case const cases[] = {
        {"icon and margins fit exactly", QSize(300, 240), true},
        {"one pixel too narrow", QSize(299, 240), false},
        {"one pixel too low", QSize(300, 239), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_covered->resize(c.size);
        ASSERT_TRUE(relayout(overlay, QRect(QPoint(10, 10), c.size)));
        QImage const image = render(overlay);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2) != plain, c.icon);
        // This point lies in the margin, so it shows the plain colour with or without the icon.
        EXPECT_EQ(image.pixel(2, 2), plain);
    }

    // Drawn once per width for the process.
    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("stacking_overlay_icon_240"), &cached));
    EXPECT_EQ(cached.size(), QSize(240, 180));
    // Equal cache keys mean the same pixmap was handed out again, not an equal one drawn anew.
    EXPECT_EQ(StackingOverlayWidget::overlayIconPixmap(QSizeF(240, 180)).cacheKey(), cached.cacheKey());
    // Fractional sizes are rounded up, 10.5 to 11 and 7.875 to 8.
    EXPECT_EQ(StackingOverlayWidget::overlayIconPixmap(QSizeF(10.5, 7.875)).size(), QSize(11, 8));
}

} // namespace StackingOverlayTestCases
