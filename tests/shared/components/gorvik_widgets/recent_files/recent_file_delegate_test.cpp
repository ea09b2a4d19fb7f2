/*
 * Paints one recent-files row into a recording paint device and checks the texts, positions and
 * icon that were drawn. The fixture holds a one-row model whose item carries the name, the path
 * and, in some tests, a countdown or an icon. Each test changes the item or the delegate, calls
 * paint() and reads the recorder, which stays available in m_device afterwards.
 */
#include <gorvik_widgets/recent_files/recent_file_delegate.h>

#include <gorvik_widgets/recent_files/recent_files_model.h>

#include "qt_printers.h"
#include <text_recorder.h>

#include <gtest/gtest.h>

#include <QFileIconProvider>
#include <QFontMetricsF>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace {

// One recent-files row drawn into a 400 x 50 rectangle.
class RecentFileDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model owns the item once it is appended; m_item is kept only to change its data
        // later.
        m_item = new QStandardItem(QStringLiteral("Show.prj"));
        m_item->setData(QStringLiteral("/no/such/folder/Show.prj"), RecentFilesModel::PathRole);
        m_model.appendRow(m_item);
        m_option.rect = QRect(0, 0, 400, 50);
        m_option.font.setPointSize(10);
        // The option does not derive its metrics from its font, so they are rebuilt after the
        // point size is changed.
        m_option.fontMetrics = QFontMetrics(m_option.font);
        m_option.state = QStyle::State_Enabled;
    }

    std::vector<TextRecorder::Item> paint()
    {
        // A new recorder for every call, so a second paint() in one test does not see the first
        // one's texts and pixmaps.
        m_device = std::make_unique<TextRecorder>();
        QPainter painter(m_device.get());
        painter.setFont(m_option.font);
        m_delegate.paint(&painter, m_option, m_model.index(0, 0));
        return m_device->lines();
    }

    // The font expected for the name: the row's font, heavier and 2 points larger, 10 becoming 12.
    // The centring check measures with it, so it has to agree with what the delegate uses.
    QFont titleFont() const
    {
        QFont title = m_option.font;
        title.setWeight(75);
        title.setPointSize(12);
        return title;
    }

    QStandardItemModel m_model;
    QStandardItem* m_item = nullptr;
    QStyleOptionViewItem m_option;
    RecentFileDelegate m_delegate;
    std::unique_ptr<TextRecorder> m_device;
};

TEST_F(RecentFileDelegateTest, NameAbovePathBesideTheIcon)
{
    auto const lines = paint();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Show.prj"));
    EXPECT_EQ(lines[1].text, QStringLiteral("/no/such/folder/Show.prj"));
    // The name sits on the middle of the row, the path hangs from it.
    EXPECT_LE(lines[0].baseline.y(), 25.0);
    EXPECT_GT(lines[1].baseline.y(), 25.0);
    // Right of a 48-pixel icon and its margins: m = (50 - 48) / 2.
    EXPECT_EQ(lines[0].baseline.x(), 48 + 2 * 1);
    // The hint is 100 wide although the option's rectangle is 400 wide.
    EXPECT_EQ(m_delegate.sizeHint(m_option, m_model.index(0, 0)), QSize(100, 50));
}

TEST_F(RecentFileDelegateTest, WithoutThePathTheNameIsCentredInTheRow)
{
    m_delegate.setPathVisible(false);
    auto const lines = paint();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Show.prj"));
    QFontMetricsF const metrics(titleFont());
    // The top of centred text plus its ascent gives the baseline. A font 20 high with an ascent of
    // 16 would give 15 + 16 = 31 in the 50-pixel row. One pixel of tolerance covers rounding.
    double const centred = (50 - metrics.height()) / 2 + metrics.ascent();
    EXPECT_NEAR(lines[0].baseline.y(), centred, 1.0);
}

TEST_F(RecentFileDelegateTest, TheAutoLoadCountdownStandsAtTheRight)
{
    m_item->setData(5u, RecentFilesModel::CountdownRole);
    auto const lines = paint();
    std::vector<QString> texts;
    for (auto const& line : m_device->items())
        texts.push_back(line.text);
    // The pieces are recorded in drawing order: name, path, label, number. The indexes below rely
    // on that order.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], QStringLiteral("Auto-load in"));
    EXPECT_EQ(texts[3], QStringLiteral("5"));
    // The label over the number, both right of the name.
    auto const& items = m_device->items();
    EXPECT_LT(items[2].baseline.y(), items[3].baseline.y());
    EXPECT_GT(items[2].baseline.x(), 300.0);
}

TEST_F(RecentFileDelegateTest, TheModelsIconOrElseTheGenericFileIcon)
{
    QPixmap red(48, 48);
    red.fill(Qt::red);
    m_item->setData(QIcon(red), Qt::DecorationRole);
    paint();
    ASSERT_EQ(m_device->pixmaps().size(), 1u);
    // The 48-pixel icon in a 50-pixel row leaves a margin of (50 - 48) / 2 = 1 on the left and at
    // the top.
    EXPECT_EQ(m_device->pixmaps()[0].target.topLeft(), QPointF(1, 1));
    EXPECT_EQ(m_device->pixmaps()[0].image.pixelColor(10, 10), QColor(Qt::red));

    m_item->setData(QVariant(), Qt::DecorationRole);
    paint();
    // The generic icon comes from the platform and may be missing. In that case no pixmap must be
    // drawn at all, so the expected count depends on it.
    QPixmap const generic = QFileIconProvider().icon(QFileIconProvider::File).pixmap(48, 48);
    ASSERT_EQ(m_device->pixmaps().size(), generic.isNull() ? 0u : 1u);
    if (!generic.isNull()) {
        EXPECT_EQ(m_device->pixmaps()[0].image, generic.toImage());
    }
}

TEST_F(RecentFileDelegateTest, AnEntryWithoutAPathShowsOnlyItsText)
{
    // Path display is still on here; the second line disappears because the item has no path.
    m_item->setData(QVariant(), RecentFilesModel::PathRole);
    m_item->setText(QStringLiteral("Browse for an existing file..."));
    auto const lines = paint();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Browse for an existing file..."));
}

} // namespace
