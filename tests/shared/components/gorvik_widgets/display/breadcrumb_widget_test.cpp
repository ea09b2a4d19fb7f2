/*
 * Checks the layout, clicks, crumb data and drag handling of a breadcrumb bar. A delegate with
 * fixed crumb sizes takes fonts and styles out of the arithmetic, so positions and widths can be
 * worked out from two constants. The fixture fills the bar with five crumbs, Level 0 to Level 4,
 * and waits until it is exposed before a test resizes it or sends it events.
 */
#include <gorvik_widgets/display/breadcrumb_widget.h>
#include <gorvik_widgets/display/breadcrumb_widget_delegate.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

namespace {

int const kCrumbWidth = 80;
int const kStep = kCrumbWidth + 4; // a crumb and the plain separator

// Crumbs of a fixed size; the separator keeps the plain width.
class FixedSizeDelegate : public BreadcrumbWidgetDelegate
{
public:
    void paintBreadcrumb(QPainter& painter, QRect const& rect, QString const& text, QIcon const&,
                         BreadcrumbWidget::CrumbType, QStyle::State, BreadcrumbWidget const*) const override
    {
        painter.drawText(rect, Qt::AlignCenter, text);
    }
    void paintSeparator(QPainter&, QRect const&, BreadcrumbWidget const*) const override {}
    QSize breadcrumbSizeHint(QString const&, QIcon const&, BreadcrumbWidget const*) const override
    {
        return QSize(kCrumbWidth, 20);
    }
    // An invalid size makes the widget fall back to its own separator width, the 4 pixels counted
    // in kStep.
    QSize separatorSizeHint(BreadcrumbWidget const*) const override { return QSize(-1, -1); }
    // Records each call so that a test can see which crumbs the widget passed on to the delegate.
    void dragMoveOverBreadcrumb(int index, int lastIndex) override { moves.emplace_back(index, lastIndex); }

    std::vector<std::pair<int, int>> moves;
};

class BreadcrumbWidgetTest : public ::testing::Test
{
protected:
    // Done here and not in a constructor because ASSERT_TRUE needs a function that returns void.
    void SetUp() override
    {
        m_delegate.acceptedDragFormats = QStringList{QStringLiteral("application/x-panel-id")};
        m_crumbs.setDelegate(&m_delegate);
        for (int i = 0; i < 5; ++i)
            m_crumbs.append(QStringLiteral("Level %1").arg(i), i);
        // Five crumbs and four separators need 5 * 80 + 4 * 4 = 416 pixels, so at 500 no crumb is
        // collapsed.
        m_crumbs.resize(500, 20);
        m_crumbs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_crumbs));
    }

    // Lists the indices of the collapsed crumbs in ascending order, so a whole layout can be
    // compared at once.
    std::vector<int> elided() const
    {
        std::vector<int> result;
        for (int i = 0; i < m_crumbs.count(); ++i) {
            if (m_crumbs.isElided(i))
                result.push_back(i);
        }
        return result;
    }

    // Declared before the widget, so it is destroyed after it and the widget's delegate pointer
    // stays valid for the widget's whole life.
    FixedSizeDelegate m_delegate;
    BreadcrumbWidget m_crumbs;
};

TEST_F(BreadcrumbWidgetTest, MiddleCrumbsCollapseFromTheLeftToFit)
{
    EXPECT_EQ(m_crumbs.sizeHint(), QSize(5 * kCrumbWidth + 4 * 4, 20));
    // The smallest layout keeps the first and last crumbs at full width and shrinks the three
    // between them to 25 pixels each: 160 + 75 = 235.
    EXPECT_EQ(m_crumbs.minimumSizeHint(), QSize(2 * kCrumbWidth + 3 * 25, 20));
    struct Case {
        int width;
        std::vector<int> elided;
    };
    // The fit adds up crumb widths without separators, so 400 holds all five. Each collapsed crumb
    // saves 55 pixels: one collapsed needs 345, two need 290 and three need 235. That is why 344
    // and 289 each collapse one more. At 100 even three are not enough, but the first and last
    // crumbs are never collapsed.
    Case const cases[] = {
        {300, {1, 2}}, {400, {}}, {290, {1, 2}}, {289, {1, 2, 3}}, {100, {1, 2, 3}}, {344, {1, 2}}, {345, {1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        m_crumbs.resize(c.width, 20);
        EXPECT_EQ(elided(), c.elided);
    }
    m_crumbs.resize(300, 20);
    m_crumbs.popBack();
    EXPECT_EQ(elided(), std::vector<int>{1}); // 80 + 25 + 80 + 80 fits
    // Five crumbs again need 290 with two collapsed. The layout has to follow each added or
    // removed crumb without a resize in between.
    m_crumbs.append(QStringLiteral("Back"), QVariant());
    EXPECT_EQ(elided(), (std::vector<int>{1, 2}));
}

TEST_F(BreadcrumbWidgetTest, AClickNeedsPressAndReleaseOnTheSameCrumb)
{
    struct Case {
        const char* name;
        int pressX;
        int releaseX;
        Qt::MouseButton button;
        int clicked; // -1 for no signal
    };
    // Crumb i starts at i * 84. In the separator case the press at x = 82 is past the 80 pixels of
    // crumb 0 and already counts for crumb 1, where the release at 89 also falls. The last crumb
    // ends at 416, so x = 430 hits nothing.
    Case const cases[] = {
        {"same crumb", 2 * kStep + 40, 2 * kStep + 10, Qt::LeftButton, 2},
        {"moved on", 2 * kStep + 40, 3 * kStep + 40, Qt::LeftButton, -1},
        {"right button", 2 * kStep + 40, 2 * kStep + 40, Qt::RightButton, -1},
        {"separator belongs to the next crumb", kStep - 2, kStep + 5, Qt::LeftButton, 1},
        {"past the last crumb", 5 * kStep + 10, 5 * kStep + 10, Qt::LeftButton, -1},
        {"first crumb", 0, 79, Qt::LeftButton, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicked(&m_crumbs, &BreadcrumbWidget::breadcrumbClicked);
        QTest::mousePress(&m_crumbs, c.button, Qt::NoModifier, QPoint(c.pressX, 10));
        QTest::mouseRelease(&m_crumbs, c.button, Qt::NoModifier, QPoint(c.releaseX, 10));
        if (c.clicked < 0) {
            EXPECT_EQ(clicked.count(), 0);
        } else {
            ASSERT_EQ(clicked.count(), 1);
            EXPECT_EQ(clicked.at(0).at(0).toInt(), c.clicked);
        }
    }
    EXPECT_EQ(m_crumbs.hitTest(QPoint(40, -1)), -1);
    EXPECT_EQ(m_crumbs.hitTest(QPoint(40, 20)), -1);
    // Heights outside the bar hit nothing, but a position left of the bar counts as the first
    // crumb.
    EXPECT_EQ(m_crumbs.hitTest(QPoint(-5, 0)), 0);
}

TEST_F(BreadcrumbWidgetTest, RemovingCrumbs)
{
    EXPECT_EQ(m_crumbs.getUserData(3), QVariant(3));
    // An index outside the crumbs gives an invalid QVariant rather than an error, on both sides of
    // the range.
    EXPECT_FALSE(m_crumbs.getUserData(5).isValid());
    EXPECT_FALSE(m_crumbs.getUserData(-1).isValid());
    m_crumbs.setUserData(3, QStringLiteral("three"));
    m_crumbs.setUserData(7, QStringLiteral("ignored"));
    EXPECT_EQ(m_crumbs.getUserData(3), QVariant(QStringLiteral("three")));

    m_crumbs.popBack();
    EXPECT_EQ(m_crumbs.count(), 4);
    EXPECT_EQ(m_crumbs.sizeHint().width(), 4 * kCrumbWidth + 3 * 4);
    m_crumbs.clear();
    EXPECT_TRUE(m_crumbs.empty());
    // Removing from an empty bar must leave the count at 0 and not take it below.
    m_crumbs.popBack();
    EXPECT_EQ(m_crumbs.count(), 0);
    // With no crumbs the hint is empty apart from the application's global minimum size for
    // widgets, so the test uses that instead of assuming 0.
    EXPECT_EQ(m_crumbs.sizeHint(), QSize(0, 0).expandedTo(QApplication::globalStrut()));
    m_crumbs.append(QStringLiteral("Only"), QVariant());
    EXPECT_EQ(m_crumbs.sizeHint(), QSize(kCrumbWidth, 20));
}

TEST_F(BreadcrumbWidgetTest, DragsAreTakenOverEveryCrumbButTheLast)
{
    m_crumbs.setAcceptDrops(true);
    QMimeData panel;
    panel.setData(QStringLiteral("application/x-panel-id"), "7");
    QMimeData text;
    text.setText(QStringLiteral("7"));

    // Sends the event straight to the widget, with no real drag running, and returns whether the
    // widget took it. A drag is taken when its data has the format listed in the delegate's
    // acceptedDragFormats; plain text does not.
    auto const enter = [&](QMimeData const& data) {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_crumbs, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(enter(text));
    EXPECT_TRUE(enter(panel));

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QDragMoveEvent event(QPoint(i * kStep + 40, 10), Qt::CopyAction, &panel, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only be the result of the widget's own
        // handling.
        event.setAccepted(false);
        QApplication::sendEvent(&m_crumbs, &event);
        EXPECT_EQ(event.isAccepted(), i < 4);
    }
    // All five moves reach the delegate, including the refused one over the last crumb. That one
    // is recorded as index 4 together with 4, the index of the last crumb.
    ASSERT_EQ(m_delegate.moves.size(), 5u);
    EXPECT_EQ(m_delegate.moves.back(), std::make_pair(4, 4));

    // Without a delegate nothing is taken.
    m_crumbs.setDelegate(nullptr);
    EXPECT_FALSE(enter(panel));
    // With drops switched off, putting the delegate back is not enough: both are needed before a
    // drag is taken.
    m_crumbs.setAcceptDrops(false);
    m_crumbs.setDelegate(&m_delegate);
    EXPECT_FALSE(enter(panel));
}

} // namespace
