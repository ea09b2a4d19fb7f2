/*
 * Feeds the failover tile with roles, processor states and video states from a model filled by
 * hand, then checks its texts, its switch picture and its source pictures. The tile shows the
 * state of the processor whose role it has, so the cases set the primary and the backup to
 * different states to tell them apart. Values are stored before the tile takes the model, and
 * later changes go through put. Switch pictures are compared by cache key, source pictures by
 * their pixels and by where they are drawn.
 */
#include "status_tile_fixture.h"

#include <widgets/pipeline/tiles/failover_tile.h>
#include <models/failover/failover_property_model.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QSignalSpy>

namespace FailoverTileTestCases {

using Failover = FailoverPropertyModel;

using Status = FailoverProcessorStatus;

class FailoverTileTest : public StatusTileTest
{
protected:
    // Stores the full state and only then sets the model, so the tile reads it all at once.
    // Offline is stored as 0 because an offline tile shows neither role nor switch.
    void attach(bool enabled, FailoverRole role, Status primary, Status backup)
    {
        model.store(Failover::OfflineProperty, 0u);
        model.store(Failover::EnabledProperty, enabled);
        model.store(Failover::RoleProperty, QVariant::fromValue(role));
        model.store(Failover::PrimaryStatusProperty, QVariant::fromValue(primary));
        model.store(Failover::BackupStatusProperty, QVariant::fromValue(backup));
        tile.setPropertyModel(&model);
    }
    static QImage picture(char const* path)
    {
        // The path goes through the scaling helper, so that the test loads the variant of the
        // picture that fits the screen's scale.
        return QPixmap(Gorvik::getDpiScaledImagePath(QString::fromLatin1(path))).toImage();
    }
    // The drawn pixmaps that show the picture, by their centres.
    static std::vector<QPointF> centresOf(TextRecorder const& recorder, QImage const& image)
    {
        std::vector<QPointF> centres;
        for (TextRecorder::DrawnPixmap const& drawn : recorder.pixmaps()) {
            if (drawn.image == image)
                centres.push_back(drawn.target.center());
        }
        return centres;
    }
    // Works out the tile's body for a 76 by 76 tile with a margin of 3, in unscaled units. The
    // switch takes 12 at the bottom; without it the margin stays. A title 14 high with a switch
    // gives a top of 17, a height of 76 - 14 - 3 - 12 = 47 and a bottom of 64. Title and switch
    // both come from the model, so call it after attaching.
    QRectF body() const
    {
        double const m = 3;
        double const header = tile.titleRect(QRectF(m, m, 70, 70), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)
                                  .height();
        double const reserve = tile.controlAction() ? 12 : m;
        return QRectF(m, header + m, 70, 76 - header - m - reserve);
    }

    StatusTileModel model{QStringLiteral("Failover")};
    // Created from the model above, so it must stay declared after it. The switch exists before
    // any test attaches the tile.
    QAction* const onOff = model.addSwitch();
    FailoverTile tile{list};
};

TEST_F(FailoverTileTest, HasItsFixedIdentityAndTheModelsName)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::Failover);
    EXPECT_EQ(tile.objectName(), QStringLiteral("failoverTile"));
    // The title is empty until a model supplies its name.
    EXPECT_EQ(tile.getTitle(), QString());
    attach(true, FailoverRole::Primary, Status::Active, Status::Standby);
    EXPECT_EQ(tile.getTitle(), QStringLiteral("Failover"));
    EXPECT_EQ(tile.controlAction(), onOff);
}

// A role, the states of both processors and the switch's checked state, with the texts and the
// switch picture they should lead to.
struct RoleCase {
    char const* name;
    FailoverRole role;
    Status primary;
    Status backup;
    bool checked;
    QString header;
    QString footer;
    QColor footerColour;
    // 0 off, 1 on, 2 blue.
    int switchPicture;
};

class FailoverTileRoleTest : public FailoverTileTest, public ::testing::WithParamInterface<RoleCase>
{
};

TEST_P(FailoverTileRoleTest, ShowsTheRoleTheStateAndTheSwitch)
{
    RoleCase const& c = GetParam();
    attach(true, c.role, c.primary, c.backup);
    // Checked after attaching, so the tile has to follow the action itself and not a state copied
    // at the start.
    onOff->setChecked(c.checked);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, c.header), HalcyteColours::white);
    EXPECT_EQ(penOf(recorder, c.footer), c.footerColour);
    EXPECT_FALSE(hasText(recorder, "Disabled"));
    qint64 const expected = c.switchPicture == 2 ? tile.blueSwitchPixmap().cacheKey()
                                                 : PipelineTile::getSwitchPixmap(c.switchPicture == 1).cacheKey();
    EXPECT_EQ(tile.getSwitchPixmap().cacheKey(), expected);
    bool drawn = false;
    for (TextRecorder::DrawnPixmap const& pixmap : recorder.pixmaps())
        drawn = drawn || pixmap.cacheKey == expected;
    EXPECT_TRUE(drawn);
    // If the blue and the on picture were the same pixmap, the comparison above couldn't tell
    // standby from active.
    EXPECT_NE(tile.blueSwitchPixmap().cacheKey(), PipelineTile::getSwitchPixmap(true).cacheKey());
    EXPECT_FALSE(tile.blueSwitchPixmap().isNull());
}

// The footer follows the processor's own state: a backup reads the backup status and a primary the
// primary one. Standby gives the blue switch even when the action is unchecked, as the last case
// shows, while the active cases are checked and show the on picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailoverTileRoleTest,
    ::testing::Values(RoleCase{"backupStandingBy", FailoverRole::Backup, Status::Active, Status::Standby, true, "Backup",
                               "Standby", HalcyteColours::lightBlue, 2},
                      RoleCase{"backupActive", FailoverRole::Backup, Status::Standby, Status::Active, true, "Backup",
                               "Active", HalcyteColours::white, 1},
                      RoleCase{"primaryActive", FailoverRole::Primary, Status::Active, Status::Lost, true, "Primary",
                               "Active", HalcyteColours::white, 1},
                      RoleCase{"primaryStandingByUnchecked", FailoverRole::Primary, Status::Standby, Status::Active,
                               false, "Primary", "Standby", HalcyteColours::lightBlue, 2}),
    [](::testing::TestParamInfo<RoleCase> const& info) { return std::string(info.param.name); });

TEST_F(FailoverTileTest, DisabledShowsDisabledAtTheBottomAndTheSwitchOff)
{
    attach(false, FailoverRole::Primary, Status::None, Status::None);
    // The action is checked on purpose, so the off picture can only come from failover being
    // disabled.
    onOff->setChecked(true);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, "Disabled"), HalcyteColours::lightestGrey);
    EXPECT_FALSE(hasText(recorder, "Primary"));
    EXPECT_EQ(tile.getSwitchPixmap().cacheKey(), PipelineTile::getSwitchPixmap(false).cacheKey());
    for (TextRecorder::Item const& item : recorder.items()) {
        if (item.text == "Disabled") {
            // The text stands on the bottom edge of the body; 5 leaves room for the font's
            // descent.
            EXPECT_NEAR(item.baseline.y(), body().bottom(), 5.0);
        }
    }
}

TEST_F(FailoverTileTest, ShowsTheSourceOfEachProcessorThatTakesPart)
{
    // The video states differ, so each processor has a different picture and a swap of sides would
    // show.
    model.store(Failover::PrimaryVideoStatusProperty, QVariant::fromValue(Status::Active));
    model.store(Failover::BackupVideoStatusProperty, QVariant::fromValue(Status::Lost));
    attach(true, FailoverRole::Primary, Status::Active, Status::Standby);
    QImage const present = picture(":/images/tiles/failover_source_ok.png");
    QImage const missing = picture(":/images/tiles/failover_source_missing.png");
    ASSERT_EQ(present.size(), QSize(22, 13));
    // centresOf finds pictures by their pixels, so two equal pictures would be counted as each
    // other.
    ASSERT_NE(present, missing);
    TextRecorder recorder;
    record(tile, recorder);
    QRectF const area = body();
    auto const presentAt = centresOf(recorder, present);
    auto const missingAt = centresOf(recorder, missing);
    ASSERT_EQ(presentAt.size(), 1u);
    ASSERT_EQ(missingAt.size(), 1u);
    // The pictures are centred in the left and right halves of the body. With a body 70 wide that
    // starts at 3, the centres are at 20.5 and 55.5.
    EXPECT_NEAR(presentAt[0].x(), area.x() + area.width() * 0.25, 1.0);
    EXPECT_NEAR(missingAt[0].x(), area.x() + area.width() * 0.75, 1.0);
    EXPECT_NEAR(presentAt[0].y(), area.center().y(), 1.0);

    // In these three states the backup takes no part, so its source picture goes although its
    // video state is still Lost. The primary keeps its own.
    for (Status status : {Status::Offline, Status::Lost, Status::None}) {
        model.put(Failover::BackupStatusProperty, QVariant::fromValue(status));
        TextRecorder without;
        record(tile, without);
        EXPECT_TRUE(centresOf(without, missing).empty()) << int(status);
        EXPECT_EQ(centresOf(without, present).size(), 1u);
    }
}

TEST_F(FailoverTileTest, OfflineHasNoSwitchAndShowsOffline)
{
    model.store(Failover::OfflineProperty, 1u);
    model.store(Failover::EnabledProperty, true);
    tile.setPropertyModel(&model);
    // The model still has its switch; being offline is what keeps the tile from offering it.
    EXPECT_EQ(tile.controlAction(), nullptr);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_TRUE(hasText(recorder, "Offline"));
    EXPECT_FALSE(hasText(recorder, "Primary"));
}

TEST_F(FailoverTileTest, WithoutAModelKeepsItsValuesAndDropsTheSwitch)
{
    attach(true, FailoverRole::Backup, Status::Active, Status::Standby);
    QSignalSpy repaints(&tile, &FailoverTile::repaintRequested);
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.controlAction(), nullptr);
    // Dropping the model repaints the tile once, as its switch disappears.
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_TRUE(tile.isFailoverEnabled());
    EXPECT_EQ(tile.role(), FailoverRole::Backup);
    // The kept role is Backup, so the tile's own state is the backup's Standby and not the
    // primary's Active.
    EXPECT_EQ(tile.ownStatus(), Status::Standby);
}

TEST_F(FailoverTileTest, StoresConvertedValuesAndRepaintsOnlyOnAChange)
{
    attach(true, FailoverRole::Primary, Status::Active, Status::Standby);
    QSignalSpy repaints(&tile, &FailoverTile::repaintRequested);
    // A plain number is converted to the role; 1 is Backup.
    model.put(Failover::RoleProperty, 1u);
    EXPECT_EQ(tile.role(), FailoverRole::Backup);
    EXPECT_EQ(repaints.count(), 1);
    // The same role in its own type equals the stored one, so nothing is repainted.
    model.put(Failover::RoleProperty, QVariant::fromValue(FailoverRole::Backup));
    EXPECT_EQ(repaints.count(), 1);
    // 3 is converted to Active. The tile has become the backup, so this is its own state and makes
    // it the active processor.
    model.put(Failover::BackupStatusProperty, 3u);
    EXPECT_TRUE(tile.isActiveProcessor());
    EXPECT_EQ(repaints.count(), 2);
    // Text doesn't convert and gives None, which differs from Active and so repaints.
    model.put(Failover::BackupStatusProperty, QStringLiteral("active"));
    EXPECT_EQ(tile.ownStatus(), Status::None);
    EXPECT_EQ(repaints.count(), 3);
    // A property that the tile doesn't show leaves it alone.
    model.put(11, 5u);
    EXPECT_EQ(repaints.count(), 3);
    // Toggling the action repaints the tile without any property change, since the switch picture
    // depends on it.
    onOff->toggle();
    EXPECT_EQ(repaints.count(), 4);
}

} // namespace FailoverTileTestCases
