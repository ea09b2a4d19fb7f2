/*
 * Runs the same checks on the freeze and blackout tiles from one table, whose rows hold a factory
 * and the identity expected of the tile it makes. The tests record a painting, pick out the icon,
 * switch and stacking pixmaps by cache key, and compare the icon's place with a body rectangle
 * that the fixture works out on its own. Another tile of this kind is covered by adding a row to
 * the table.
 */
#include "status_tile_fixture.h"

#include <widgets/pipeline/tiles/blackout_tile.h>
#include <widgets/pipeline/tiles/freeze_tile.h>
#include <models/stages/stacking_meta_types.h>

#include <gorvik_gui/dpi.h>

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace IconTilesTestCases {

struct IconTileCase {
    char const* name;
    // A factory rather than a tile, so that each pass of a test starts with a new tile on the
    // fixture's list.
    std::function<std::unique_ptr<IconTile>(PropertyWidgetList&)> make;
    PropertyId id;
    char const* objectName;
    char const* title;
    char const* picture;
};

class IconTilesTest : public StatusTileTest
{
protected:
    static std::vector<IconTileCase> cases()
    {
        return {
            {"freeze", [](PropertyWidgetList& l) { return std::make_unique<FreezeTile>(l); }, PropertyId::Freeze,
             "freezeTile", "Freeze", ":/images/tiles/freeze.png"},
            {"blackout", [](PropertyWidgetList& l) { return std::make_unique<BlackoutTile>(l); }, PropertyId::Blackout,
             "blackoutTile", "Blackout", ":/images/tiles/blackout.png"},
        };
    }
    // The room left for the icon in a 76 x 76 tile: 3 at the sides, the title and 3 above, and
    // below it 12 with a switch or 3 without. A title 20 high with a switch gives a top of 23 and
    // a height of 76 - 20 - 3 - 12 = 41. Title and switch come from the tile's present state, so
    // work it out again after a model is attached or detached.
    static QRectF body(PipelineTile const& tile)
    {
        double const m = 3;
        double const header =
            tile.titleRect(QRectF(m, m, 70, 70), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap).height();
        double const reserve = tile.controlAction() ? 12 : m;
        return QRectF(m, header + m, 70, 76 - header - m - reserve);
    }
    // Compares cache keys, not pixels: an equal picture held in a different pixmap is not found.
    // An empty result means that the pixmap was not drawn.
    static std::vector<TextRecorder::DrawnPixmap> drawnWith(TextRecorder const& recorder, qint64 cacheKey)
    {
        std::vector<TextRecorder::DrawnPixmap> result;
        for (TextRecorder::DrawnPixmap const& drawn : recorder.pixmaps()) {
            if (drawn.cacheKey == cacheKey)
                result.push_back(drawn);
        }
        return result;
    }
};

TEST_F(IconTilesTest, WithoutAModelShowTheirIconAndTitleAndNoSwitch)
{
    for (IconTileCase const& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IconTile> const tile = c.make(list);
        EXPECT_EQ(tile->getPropertyId(), c.id);
        EXPECT_EQ(tile->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(tile->getShape(), PipelineTile::Square);
        EXPECT_EQ(tile->getTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(tile->controlAction(), nullptr);
        QImage const picture = QPixmap(Gorvik::getDpiScaledImagePath(QString::fromLatin1(c.picture))).toImage();
        // Stops here if the picture did not load, as the places and pixel reads below rely on 40 x
        // 40.
        ASSERT_EQ(picture.size(), QSize(40, 40));
        EXPECT_EQ(tile->icon().toImage(), picture);

        TextRecorder recorder;
        record(*tile, recorder);
        EXPECT_EQ(texts(recorder), std::vector<QString>{QString::fromLatin1(c.title)});
        auto const icons = drawnWith(recorder, tile->icon().cacheKey());
        ASSERT_EQ(icons.size(), 1u);
        QRectF const b = body(*tile);
        // Centred: 3 + (70 - 40) / 2 = 18.
        EXPECT_EQ(icons[0].target.x(), b.x() + (b.width() - 40) / 2);
        EXPECT_NEAR(icons[0].target.y(), b.y(), 1.0) << "at the top of the body";
        EXPECT_EQ(icons[0].target.size(), QSizeF(40, 40));
        // Both switch pictures are looked for, so a switch drawn in either state would fail.
        EXPECT_TRUE(drawnWith(recorder, PipelineTile::getSwitchPixmap(false).cacheKey()).empty());
        EXPECT_TRUE(drawnWith(recorder, PipelineTile::getSwitchPixmap(true).cacheKey()).empty());

        // The picture's own pixels land where the recorder says.
        QImage const image = render(*tile);
        // The icon's left edge is the whole number 18, so the centre falls on picture column 20.
        // Its top may be off by up to a unit, so the rows 19 to 21 are all accepted.
        QPoint const centre = icons[0].target.center().toPoint();
        QColor const drawn(image.pixel(centre));
        bool found = false;
        for (int dy : {-1, 0, 1})
            found = found || drawn == QColor(picture.pixel(20, 20 + dy));
        EXPECT_TRUE(found) << qPrintable(drawn.name());
    }
}

TEST_F(IconTilesTest, TakeTheModelsNameAndSwitch)
{
    for (IconTileCase const& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IconTile> const tile = c.make(list);
        StatusTileModel model(QStringLiteral("Hold"));
        QAction* const onOff = model.addSwitch();
        QSignalSpy repaints(tile.get(), &PipelineTile::repaintRequested);
        tile->setPropertyModel(&model);
        // A lower bound, as attaching may announce several values.
        EXPECT_GE(repaints.count(), 1);
        EXPECT_EQ(tile->getTitle(), QStringLiteral("Hold"));
        EXPECT_EQ(tile->controlAction(), onOff);

        // The icon moves up with the body when the switch takes the bottom.
        TextRecorder recorder;
        record(*tile, recorder);
        auto const icons = drawnWith(recorder, tile->icon().cacheKey());
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].target.x(), body(*tile).x() + 15);
        EXPECT_NEAR(icons[0].target.y(), body(*tile).y(), 1.0);
        EXPECT_EQ(drawnWith(recorder, PipelineTile::getSwitchPixmap(false).cacheKey()).size(), 1u);

        // Drops the repaints from attaching, so that the next count is for the switch alone.
        repaints.clear();
        onOff->setChecked(true);
        EXPECT_EQ(repaints.count(), 1);
        TextRecorder on;
        record(*tile, on);
        EXPECT_EQ(penOf(on, "Hold"), QColor(Qt::white));
        EXPECT_EQ(drawnWith(on, PipelineTile::getSwitchPixmap(true).cacheKey()).size(), 1u);

        // Detaching must bring back the built-in title and drop the switch, with nothing kept from
        // the model.
        tile->setPropertyModel(nullptr);
        EXPECT_EQ(tile->controlAction(), nullptr);
        EXPECT_EQ(tile->getTitle(), QString::fromLatin1(c.title));
    }
}

TEST_F(IconTilesTest, RepaintForStackingAndDrawTheSamePixmapsEachTime)
{
    // The stacking mode travels in a QVariant, so its types are registered before a model stores
    // one.
    registerStackingMetaTypes();
    for (IconTileCase const& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IconTile> const tile = c.make(list);
        StatusTileModel model(QStringLiteral("Stage"));
        model.addSwitch();
        model.store(StackingTile::StackingModeProperty, QVariant::fromValue(StackingMode::Leader));
        tile->setPropertyModel(&model);
        QSignalSpy repaints(tile.get(), &PipelineTile::repaintRequested);
        model.put(StackingTile::StackGroupEnabledProperty, true);
        EXPECT_EQ(repaints.count(), 1);
        model.put(7, 1);
        EXPECT_EQ(repaints.count(), 1) << "no other value is drawn";

        TextRecorder first;
        TextRecorder second;
        record(*tile, first);
        record(*tile, second);
        ASSERT_EQ(first.pixmaps().size(), second.pixmaps().size());
        for (std::size_t i = 0; i < first.pixmaps().size(); ++i)
            EXPECT_EQ(first.pixmaps()[i].cacheKey, second.pixmaps()[i].cacheKey) << "pixmap " << i;
        // The leader mark is drawn once, now that the mode is stored and the group has been
        // enabled.
        EXPECT_EQ(drawnWith(first, tile->getStackingPixmap(StackingMode::Leader).cacheKey()).size(), 1u);
    }
}

} // namespace IconTilesTestCases
