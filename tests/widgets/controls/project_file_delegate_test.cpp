/*
 * Checks the rows of a project list drawn by the delegate: the places of the columns, the
 * shortening of names, the background colours and the date. Layout is asked from the delegate
 * directly. Drawing is checked by painting one row into an image, without any view, and then
 * reading a single pixel or comparing whole images.
 */
#include <widgets/controls/project_file_delegate.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>

namespace {

// Gives each palette role that a background may use a colour of its own, so that one pixel tells
// which role was painted.
QStyleOptionViewItem rowOption(int width, QStyle::State state = QStyle::State_Enabled | QStyle::State_Active)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, 40);
    option.state = state;
    option.palette.setColor(QPalette::Highlight, QColor(10, 20, 200));
    option.palette.setColor(QPalette::AlternateBase, QColor(60, 200, 60));
    option.palette.setColor(QPalette::Base, QColor(0, 0, 0));
    option.palette.setColor(QPalette::Text, QColor(Qt::white));
    return option;
}

QImage paintRow(ProjectFileDelegate const& delegate, QStyleOptionViewItem const& option, QModelIndex const& index)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    // A fixed start is needed because a new image has undefined pixels, which would make the
    // comparison of two images meaningless.
    image.fill(Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

} // namespace

TEST(ProjectFileDelegate, RowsAreFortyHighAndLongNamesLoseTheirMiddle)
{
    ProjectFileDelegate delegate;
    QStandardItemModel model(1, 1);
    // The hint stays 100 wide although the row is 500 wide.
    EXPECT_EQ(delegate.sizeHint(rowOption(500), model.index(0, 0)), QSize(100, 40));

    QStyleOptionViewItem const option = rowOption(400);
    QString const shortName = QStringLiteral("Stage left");
    EXPECT_EQ(delegate.displayedName(option, shortName), shortName);
    QString const longName = QStringLiteral("A very long project name that cannot possibly fit beside its date ending");
    QString const shown = delegate.displayedName(option, longName);
    EXPECT_NE(shown, longName);
    EXPECT_TRUE(shown.startsWith("A ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("ing")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // The fit is measured in bold, which usually runs wider than the normal weight, so a name that
    // fits in bold has room in both.
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(shown), delegate.columns(option).nameWidth);

    // The columns keep their places: the name after the icon square, the
    // date at the same left edge in every row, as wide as the longest date.
    ProjectFileDelegate::Columns const places = delegate.columns(option);
    EXPECT_EQ(places.name.left(), 44);
    EXPECT_EQ(places.date.right(), 399);
    EXPECT_EQ(places.date.left(), 40 + 8 + places.nameWidth);
    int const dateWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("HH:MM:SS ddd d MMM yyyy"));
    EXPECT_EQ(places.name.right(), 399 - (20 + dateWidth));
}

TEST(ProjectFileDelegate, SelectedRowsWinOverTheHoveredLook)
{
    ProjectFileDelegate delegate;
    QStandardItemModel model(1, 1);
    QModelIndex const index = model.index(0, 0);
    QStyle::State const base = QStyle::State_Enabled | QStyle::State_Active;
    // A spot near the right end and just below the top edge, meant to show background and no text.
    QPoint const background(395, 2);
    EXPECT_EQ(QColor(paintRow(delegate, rowOption(400, base | QStyle::State_MouseOver), index).pixel(background)),
              QColor(60, 200, 60));
    // No view: the inactive group's highlight, set alike here.
    QStyleOptionViewItem selected = rowOption(400, base | QStyle::State_MouseOver | QStyle::State_Selected);
    selected.palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 20, 200));
    EXPECT_EQ(QColor(paintRow(delegate, selected, index).pixel(background)), QColor(10, 20, 200));
    EXPECT_EQ(QColor(paintRow(delegate, rowOption(400, base), index).pixel(background)), QColor(Qt::black));
}

TEST(ProjectFileDelegate, ADateThatDoesNotConvertLeavesTheDateColumnEmpty)
{
    ProjectFileDelegate delegate;
    QStandardItemModel model(3, 1);
    // All three rows carry the same name and differ only in the date: none in row 0, a text that
    // is no date in row 1, a real one in row 2. Any difference between the images therefore comes
    // from the date column.
    for (int row = 0; row < 3; ++row)
        model.setData(model.index(row, 0), QStringLiteral("Show"), Qt::UserRole + 1);
    model.setData(model.index(1, 0), QStringLiteral("not a date"), Qt::UserRole + 2);
    model.setData(model.index(2, 0), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), Qt::UserRole + 2);
    QStyleOptionViewItem const option = rowOption(500);
    QImage const none = paintRow(delegate, option, model.index(0, 0));
    EXPECT_EQ(paintRow(delegate, option, model.index(1, 0)), none);
    // Guards the comparison above, which would also hold if no date were ever drawn.
    EXPECT_NE(paintRow(delegate, option, model.index(2, 0)), none);
}
