/*
 * Builds a log view over a small item model and checks its look and the height of its rows, both
 * for the first font and after a change of font.
 */
#include <widgets/controls/log_view.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStandardItemModel>

namespace {

TEST(LogViewTest, ShowsPlainWhiteRowsWithoutHeadersOrGrid)
{
    QStandardItemModel model(3, 2);
    LogView view(&model);
    EXPECT_EQ(view.model(), &model);
    EXPECT_FALSE(view.showGrid());
    EXPECT_FALSE(view.wordWrap());
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);

    QHeaderView const* columns = view.horizontalHeader();
    EXPECT_TRUE(columns->isHidden());
    EXPECT_TRUE(columns->stretchLastSection());
    EXPECT_EQ(columns->sectionResizeMode(0), QHeaderView::ResizeToContents);

    QHeaderView const* rows = view.verticalHeader();
    EXPECT_TRUE(rows->isHidden());
    // The cast drops the fraction: a font height of 15.8 gives rows of 15 pixels.
    int const lineHeight = int(QFontMetricsF(view.font()).height());
    EXPECT_EQ(rows->defaultSectionSize(), lineHeight);
    EXPECT_EQ(view.rowHeight(2), lineHeight);

    // A palette keeps its colours per group, so a view styled for the active group alone would
    // change its look when its window loses focus or it is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(view.palette().color(group, QPalette::Base), QColor(Qt::transparent));
        EXPECT_EQ(view.palette().color(group, QPalette::Text), QColor(Qt::white));
    }
}

TEST(LogViewTest, ARowStaysOneLineHighWhenTheFontChangesLater)
{
    QStandardItemModel model(2, 1);
    LogView view(&model);
    QFont larger = view.font();
    larger.setPointSize(larger.pointSize() * 3);
    view.setFont(larger);
    int const lineHeight = int(QFontMetricsF(larger).height());
    EXPECT_EQ(view.verticalHeader()->defaultSectionSize(), lineHeight);
    // A header makes no section smaller than its minimum, so the minimum has to follow the font
    // along with the default size.
    EXPECT_EQ(view.verticalHeader()->minimumSectionSize(), lineHeight);
    EXPECT_EQ(view.rowHeight(1), lineHeight);
}

} // namespace
