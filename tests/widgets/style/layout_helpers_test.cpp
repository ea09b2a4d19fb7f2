/*
 * Checks the Layout helpers that place one rectangle inside another, turn a corner into an
 * alignment and a point, and line up label columns across grids. The geometry tests run tables of
 * results worked out by hand. The label tests build small real widgets, call alignPropertyLabels
 * on their grids and read back the indents and minimum column widths.
 */
#include <widgets/style/layout_helpers.h>

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace {

TEST(LayoutHelpersTest, AlignedRectInFloatingPoint)
{
    QRectF const outer(10, 20, 100, 50);
    QSizeF const size(20, 10);
    // Outer spans x 10 to 110 and y 20 to 70, so right alignment gives x = 110 - 20 = 90 and
    // vertical centring y = 20 + (50 - 10) / 2 = 40. Conflicting flags have a fixed winner: right
    // beats horizontal centre, and vertical centre beats bottom. With no vertical flag the result
    // sits at the top.
    struct Case {
        Qt::Alignment alignment;
        QPointF topLeft;
    } const cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, {10, 20}},
        {Qt::AlignRight | Qt::AlignHCenter, {90, 20}},
        {Qt::AlignHCenter | Qt::AlignBottom, {50, 60}},
        {Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignRight, {90, 40}},
        {Qt::AlignCenter, {50, 40}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_EQ(Layout::alignedRect(c.alignment, size, outer), QRectF(c.topLeft, size));
    }
    EXPECT_EQ(Layout::alignedRect(Qt::AlignRight | Qt::AlignBottom, QSize(20, 10), QRect(10, 20, 100, 50)),
              QRect(90, 60, 20, 10));
}

TEST(LayoutHelpersTest, CornersAndTheirAlignments)
{
    QRect const r(10, 20, 30, 40);
    QRectF const rf(10.5, 20, 30, 40);
    // The points lie on the geometric edge, not on the last pixel: the right side is 10 + 30 = 40,
    // where QRect::right() would give 39.
    struct Case {
        Qt::Corner corner;
        Qt::Alignment alignment;
        QPoint point;
        QPointF pointF;
    } const cases[] = {
        {Qt::TopLeftCorner, Qt::AlignTop | Qt::AlignLeft, {10, 20}, {10.5, 20}},
        {Qt::TopRightCorner, Qt::AlignTop | Qt::AlignRight, {40, 20}, {40.5, 20}},
        {Qt::BottomLeftCorner, Qt::AlignBottom | Qt::AlignLeft, {10, 60}, {10.5, 60}},
        {Qt::BottomRightCorner, Qt::AlignBottom | Qt::AlignRight, {40, 60}, {40.5, 60}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.corner);
        EXPECT_EQ(Layout::alignmentForCorner(c.corner), c.alignment);
        EXPECT_EQ(Layout::pointForCorner(c.corner, r), c.point);
        EXPECT_EQ(Layout::pointForCorner(c.corner, rf), c.pointF);
    }
}

// A property page section: a grid whose column 0 holds labels.
struct Section {
    explicit Section(QString const& text, int indent)
    {
        auto* grid = new QGridLayout(&widget);
        label = new QLabel(text);
        label->setIndent(indent);
        grid->addWidget(label, 0, 0);
        grid->addWidget(new QLineEdit, 0, 1);
        widget.resize(400, 40);
    }
    QGridLayout* grid() const { return static_cast<QGridLayout*>(widget.layout()); }
    QWidget widget;
    // Owned by widget, which becomes its parent when the layout is given the label.
    QLabel* label;
};

TEST(LayoutHelpersTest, PropertyLabelsShareOneIndentAndOneColumnWidth)
{
    Section narrow(QStringLiteral("X"), 2);
    Section wide(QStringLiteral("A much longer label"), 5);
    QWidget notAGrid;

    // The null pointer and the widget without a layout must be skipped, and the sections around
    // them still aligned with each other.
    Layout::alignPropertyLabels(std::vector<QWidget*>{&narrow.widget, nullptr, &notAGrid, &wide.widget}, 0);

    EXPECT_EQ(narrow.label->indent(), 5);
    EXPECT_EQ(wide.label->indent(), 5);
    int const width = Layout::maxGridColumnWidth({narrow.grid(), wide.grid()}, 0);
    EXPECT_GT(width, 0);
    EXPECT_EQ(narrow.grid()->columnMinimumWidth(0), width);
    EXPECT_EQ(wide.grid()->columnMinimumWidth(0), width);
    // A column the grid does not have measures as 0.
    EXPECT_EQ(Layout::maxGridColumnWidth({narrow.grid()}, 5), 0);
}

TEST(LayoutHelpersTest, OneLayoutEvensIndentsOnlyAndANegativeColumnDoesNothing)
{
    Section single(QStringLiteral("Name"), 3);
    // One grid has no other to match, so its minimum column width stays 0.
    Layout::alignPropertyLabels(std::vector<QGridLayout*>{single.grid()}, 0);
    EXPECT_EQ(single.label->indent(), 3);
    EXPECT_EQ(single.grid()->columnMinimumWidth(0), 0);

    Section a(QStringLiteral("A"), 1);
    Section b(QStringLiteral("B"), 7);
    // Column 0 would raise the indent of a from 1 to 7, the larger of the two; column -1 must
    // leave it alone.
    Layout::alignPropertyLabels(std::vector<QGridLayout*>{a.grid(), b.grid()}, -1);
    EXPECT_EQ(a.label->indent(), 1);
    EXPECT_EQ(a.grid()->columnMinimumWidth(0), 0);
    EXPECT_EQ(b.grid()->columnMinimumWidth(0), 0);
}

} // namespace
