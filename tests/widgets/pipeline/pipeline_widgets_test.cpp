#include <test_pipeline_tile.h>

#include <appengine/parts/property_widget_list.h>
#include <standalone_property_widget_list.h>
#include <widgets/pipeline/pipeline_tile_group_widget.h>
#include <widgets/pipeline/pipeline_tile_widget.h>
#include <widgets/pipeline/pipeline_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>

#include <memory>

namespace PipelineWidgetsTestCases {

PropertyWidgetIdList idList(std::initializer_list<PropertyId> ids)
{
    return PropertyWidgetIdList(ids);
}

// Collects the status tips that reach a widget.
class StatusTipRecorder : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent*>(event)->tip();
        return false;
    }
    QStringList tips;
};

class PipelineWidgetsTest : public ::testing::Test
{
protected:
    PipelineTileGroup group(QString const& title, std::vector<TestPipelineTile*> const& tiles)
    {
        PipelineTileGroup result;
        result.title = [title] { return title; };
        for (TestPipelineTile* tile : tiles)
            result.tiles.emplace_back(tile);
        return result;
    }

    StandalonePropertyWidgetList m_list;
    TestPipelineTile m_scaler{m_list, PropertyId::Scaler};
    TestPipelineTile m_pattern{m_list, PropertyId::TestPattern};
    TestPipelineTile m_freeze{m_list, PropertyId::Freeze};
    MapPropertyModel m_model{QStringLiteral("Freeze")};
};

TEST_F(PipelineWidgetsTest, AWidgetWithoutATileIsHiddenAtItsMarginsAndIgnoresPresses)
{
    QWidget parent;
    auto* const widget = new PipelineTileWidget(m_list, &parent);
    widget->setTile(nullptr);
    parent.show();
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->minimumSizeHint(), QSize(8, 8));
    EXPECT_EQ(widget->sizeHint(), QSize(8, 8));
    EXPECT_EQ(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QSignalSpy changes(&m_list, &PropertyWidgetList::changed);
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0);

    widget->setTile(&m_scaler);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->minimumSizeHint(), QSize(84, 84));
}

TEST_F(PipelineWidgetsTest, PressesSelectTheTileEditorsAndControlTogglesThem)
{
    QWidget parent;
    auto* const pattern = new PipelineTileWidget(m_list, &parent);
    auto* const scaler = new PipelineTileWidget(m_list, &parent);
    pattern->setTile(&m_pattern);
    scaler->setTile(&m_scaler);
    scaler->move(100, 0);
    parent.show();

    // The pattern tile opens the pattern and the fallback frame editors.
    QTest::mousePress(pattern, Qt::LeftButton);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::TestPattern, PropertyId::FallbackFrame}));
    // Without Control the unpinned editors give way.
    QTest::mousePress(scaler, Qt::RightButton);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Scaler}));
    // With Control they are added, and taken out again when all are open.
    QTest::mousePress(pattern, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Scaler, PropertyId::TestPattern, PropertyId::FallbackFrame}));
    QTest::mousePress(pattern, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Scaler}));
    // Pressing the only open editor's tile again ends as it began.
    QSignalSpy changes(&m_list, &PropertyWidgetList::changed);
    QTest::mousePress(scaler, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Scaler}));
}

TEST_F(PipelineWidgetsTest, ADoubleClickTriggersTheTileSwitch)
{
    QAction* const action = m_model.addSwitch();
    m_freeze.setPropertyModel(&m_model);
    PipelineTileWidget widget(m_list, nullptr);
    widget.setTile(&m_freeze);
    widget.show();
    QTest::mouseDClick(&widget, Qt::LeftButton);
    EXPECT_TRUE(action->isChecked());
    action->setEnabled(false);
    QTest::mouseDClick(&widget, Qt::LeftButton);
    EXPECT_TRUE(action->isChecked());
}

TEST_F(PipelineWidgetsTest, EnteringShowsTheTileStatusTipAndLeavingClearsIt)
{
    QWidget parent;
    StatusTipRecorder recorder;
    parent.installEventFilter(&recorder);
    auto* const widget = new PipelineTileWidget(m_list, &parent);
    widget->setTile(&m_freeze);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(recorder.tips.isEmpty());
    m_freeze.statusTip = QStringLiteral("Frozen at 12:00");
    QApplication::sendEvent(widget, &enter);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(recorder.tips, QStringList({QStringLiteral("Frozen at 12:00"), QString()}));

    widget->setTile(nullptr);
    QApplication::sendEvent(widget, &enter);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(recorder.tips.size(), 3);
    EXPECT_EQ(recorder.tips.last(), QString());
}

TEST_F(PipelineWidgetsTest, TheWidgetFollowsItsTileAndHidesWhenItGoes)
{
    QWidget parent;
    auto* const widget = new PipelineTileWidget(m_list, &parent);
    auto tile = std::make_unique<TestPipelineTile>(m_list, PropertyId::Blackout, PipelineTile::Rect);
    widget->setTile(tile.get());
    widget->setTile(tile.get());
    parent.show();
    EXPECT_EQ(widget->minimumSizeHint(), QSize(114, 84));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The tile paints itself into the widget's contents.
    QImage const shot = widget->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(4 + 5, 4 + 72)), TestPipelineTile::bodyColour());
    tile.reset();
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->tile(), nullptr);
}

TEST_F(PipelineWidgetsTest, AGroupShowsItsTitleAndSelectsAllItsTiles)
{
    PipelineTileGroupWidget widget(m_list, nullptr);
    TestPipelineTile none(m_list, PropertyId::None);
    widget.setTileGroup(group(QStringLiteral("Processing"), {&m_scaler, &m_pattern, &none}));
    widget.show();
    EXPECT_EQ(widget.titleLabel()->text(), QStringLiteral("Processing"));
    EXPECT_EQ(widget.titleLabel()->font().capitalization(), QFont::AllUppercase);
    EXPECT_EQ(widget.font().family(), QStringLiteral("FreeSans"));
    QList<PipelineTileWidget*> const tiles = widget.findChildren<PipelineTileWidget*>();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles.at(0)->objectName(), m_scaler.objectName());

    m_list.push(PropertyId::Freeze);
    m_list.setPinned(PropertyId::Freeze, true);
    m_list.push(PropertyId::Blackout);
    // The title takes the press: the tiles' own ids, in group order.
    QTest::mousePress(widget.titleLabel(), Qt::LeftButton);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Freeze, PropertyId::Scaler, PropertyId::TestPattern}));
    QTest::mousePress(widget.titleLabel(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Freeze}));
    m_list.push(PropertyId::Scaler);
    QTest::mousePress(widget.titleLabel(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Freeze, PropertyId::Scaler, PropertyId::TestPattern}));

    widget.clearTileGroup();
    EXPECT_TRUE(widget.findChildren<PipelineTileWidget*>().isEmpty());
    EXPECT_EQ(widget.titleLabel()->text(), QString());
    QSignalSpy changes(&m_list, &PropertyWidgetList::changed);
    QTest::mousePress(&widget, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PipelineWidgetsTest, AVanishedTileGivesAHiddenWidget)
{
    PipelineTileGroupWidget widget(m_list, nullptr);
    PipelineTileGroup const tiles = [this] {
        auto gone = std::make_unique<TestPipelineTile>(m_list, PropertyId::Blackout);
        return group(QStringLiteral("Output"), {&m_freeze, gone.get()});
    }();
    widget.setTileGroup(tiles);
    widget.show();
    QList<PipelineTileWidget*> const children = widget.findChildren<PipelineTileWidget*>();
    ASSERT_EQ(children.size(), 2);
    EXPECT_TRUE(children.at(0)->isVisible());
    EXPECT_FALSE(children.at(1)->isVisible());
    EXPECT_EQ(children.at(1)->objectName(), QString());
    QTest::mousePress(&widget, Qt::LeftButton);
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Freeze}));
}

TEST_F(PipelineWidgetsTest, GroupsAreSeparatedByArrowsAndTheBarBackgroundClears)
{
    PipelineWidget bar(m_list, nullptr);
    bar.setTileGroups({group(QStringLiteral("Inputs"), {&m_scaler})});
    EXPECT_EQ(bar.findChildren<PipelineTileGroupWidget*>().size(), 1);
    EXPECT_TRUE(bar.findChildren<QLabel*>(QStringLiteral("pipelineArrowSeparator")).isEmpty());
    bar.setTileGroups({group(QStringLiteral("Inputs"), {&m_scaler}), group(QStringLiteral("Override"), {&m_pattern}),
                       group(QStringLiteral("Output"), {&m_freeze})});
    EXPECT_EQ(bar.findChildren<PipelineTileGroupWidget*>().size(), 3);
    EXPECT_EQ(bar.findChildren<QLabel*>(QStringLiteral("pipelineArrowSeparator")).size(), 2);
    EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    bar.resize(1000, 120);
    bar.show();

    m_list.push(PropertyId::Scaler);
    m_list.push(PropertyId::Freeze);
    m_list.setPinned(PropertyId::Freeze, true);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Scaler, PropertyId::Freeze}));
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(m_list.ids(), idList({PropertyId::Freeze}));

    bar.clearTileGroups();
    EXPECT_TRUE(bar.findChildren<PipelineTileGroupWidget*>().isEmpty());
    EXPECT_TRUE(bar.findChildren<QLabel*>().isEmpty());
}

TEST_F(PipelineWidgetsTest, TheArrowIsDrawnOncePerSize)
{
    QPixmapCache::clear();
    QPixmap const first = PipelineWidget::getArrowSeparatorPixmap();
    EXPECT_EQ(first.size(), QSize(18, 84));
    QPixmap cached;
    ASSERT_TRUE(QPixmapCache::find(QStringLiteral("pipeline_arrow_separator_18x84"), &cached));
    EXPECT_EQ(cached.cacheKey(), first.cacheKey());

    // A second bar takes the same picture.
    PipelineWidget bar(m_list, nullptr);
    bar.setTileGroups({group(QStringLiteral("A"), {&m_scaler}), group(QStringLiteral("B"), {&m_freeze})});
    QList<QLabel*> const arrows = bar.findChildren<QLabel*>(QStringLiteral("pipelineArrowSeparator"));
    ASSERT_EQ(arrows.size(), 1);
    EXPECT_EQ(arrows.at(0)->pixmap(Qt::ReturnByValue).cacheKey(), first.cacheKey());

    // The shaft is drawn across the middle row, the head at the right.
    QImage const image = first.toImage();
    EXPECT_EQ(qAlpha(image.pixel(3, 84 / 2)), 0xff);
    EXPECT_EQ(qAlpha(image.pixel(9, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 84 / 2 - 6)), 0);
    EXPECT_EQ(qAlpha(image.pixel(14, 84 / 2)), 0xff);
    EXPECT_EQ(QColor(image.pixel(3, 84 / 2)), HalcyteColours::lightestGrey);
}

} // namespace PipelineWidgetsTestCases
