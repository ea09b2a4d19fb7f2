/*
 * Checks the item models that present a fixture library: a tree of every pack's entries, a tree of
 * the winning entry for each key, a tree per loaded pack and a list of pack headers. The fixture
 * builds them over shared pack data, a fixture index and a template cache. A test changes the
 * library by altering those objects directly, then invalidates the models before reading them
 * again. Expected trees are written as flattened strings, expected rows as cells joined by bars.
 */
#include <fixture_library/models/all_fix_packs_model.h>
#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/fixture_library_models.h>
#include <fixture_library/models/fixture_pack_content_model.h>
#include <fixture_library/models/library_model_roles.h>

#include "library_models_fixture.h"

#include "model_tester_failures.h"

#include <qt_printers.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace LibraryModelRoles;

namespace {

class FixtureLibraryModelsTest : public LibraryModelsFixture
{
protected:
    // initialisePacks gives the packs in the order their content models; invalidateAll then
    // refreshes those together with the shared models. The testers are already attached and watch
    // both steps.
    FixtureLibraryModelsTest()
    {
        models.initialisePacks(data.packOrder());
        models.invalidateAll();
    }

    // Takes the model from the parent, so parent must be a valid index: a default QModelIndex has
    // a null model. A cell without data converts to an empty string and shows as nothing between
    // two bars.
    QString row(QModelIndex const& parent, int r, int role = Qt::DisplayRole) const
    {
        QAbstractItemModel const* model = parent.model();
        QStringList out;
        for (int c = 0; c < model->columnCount(parent); ++c)
            out << model->index(r, c, parent).data(role).toString();
        return out.join('|');
    }

    // In Warning mode a tester logs a broken model rule instead of failing the test, so the count
    // has to be checked here.
    void TearDown() override { EXPECT_EQ(testerFailures.count(), 0); }

    ModelTesterFailures testerFailures;
    FixtureLibraryModels models{data, index, cache};
    AllFixPacksModel& all = models.allFixPacksModel();
    QAbstractItemModelTester allTester{&all, QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester libraryTester{
        &models.libraryModel(), QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(FixtureLibraryModelsTest, AllPacksTreeShowsEveryEntryInIndexOrder)
{
    // Inside a manufacturer the entries of one key stand together by pack rank: Gold, Trial, Extra
    // for K1. Names play no part, so Panel 10 comes before Panel 9.
    EXPECT_EQ(flatten(all),
        "Zeta Panels[Panel 10,Panel 10,Panel 10,Panel 9,panel 2];alpha works[Wall,Wall];Mid Co[Mid,Mid];Lost Ltd[Gone]");

    QModelIndex const zeta = all.index(0, 0);
    EXPECT_EQ(row(zeta, 0), "Panel 10|3.2.1|Golden|1.4 r7|Gold|64x32|60.00Hz");
    EXPECT_EQ(row(zeta, 1), "Panel 10|Missing|Testing|N/A|Trial|64x32|60.00Hz");
    EXPECT_EQ(row(zeta, 2), "Panel 10|2.0|N/A|1.4 r7+|Extra|64x32|60.00Hz");
    // No columns, no rows, no rate: those cells stay empty.
    EXPECT_EQ(row(zeta, 3), "Panel 9|Missing|Testing|N/A|Trial||");
    // A sub-device shows N/A as firmware although its pack has version 3.2.1. It was cached as
    // 8x0, and one zero dimension is enough to leave the resolution empty.
    EXPECT_EQ(row(zeta, 4), "panel 2|N/A|Golden|1.4 r7|Gold||25.50Hz");
    // The row text cannot tell an empty string from a missing value; this shows that the cell has
    // no value at all.
    EXPECT_FALSE(all.index(3, 5, zeta).data().isValid());

    QStringList headers;
    // Column 7 is one past the last, and its empty answer leaves the bar at the end.
    for (int c = 0; c < 8; ++c)
        headers << all.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join('|'), "Type|Firmware|Status|Config Version|Source Pack|Resolution|Maximum Frame Rate|");
    EXPECT_FALSE(all.headerData(0, Qt::Vertical).isValid());

    // The manufacturer row answers its name and its wildcard key only.
    EXPECT_EQ(zeta.data().toString(), "Zeta Panels");
    for (int c = 1; c < 7; ++c)
        EXPECT_FALSE(all.index(0, c).data().isValid());
    EXPECT_EQ(all.index(0, 4).data(keyRole).value<FixTemplateKey>(), FixTemplateKey(0x0100, 0xFF, 0xFF));
    EXPECT_FALSE(zeta.data(packIdRole).isValid());
    EXPECT_FALSE(zeta.data(Qt::ForegroundRole).isValid());
    // A child of the first manufacturer carries id 0, so the marker for manufacturer rows must
    // differ from it or the two levels could not be told apart.
    EXPECT_EQ(zeta.internalId(), AllFixPacksModel::manufacturerRowId);
    EXPECT_EQ(all.index(2, 0, zeta).internalId(), quintptr(0));

    EXPECT_EQ(all.flags(all.index(0, 1, zeta)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(all.flags(all.index(0, 0, zeta)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Children hang below column 0 only, and entries have none of their own.
    EXPECT_EQ(all.rowCount(all.index(0, 1)), 0);
    EXPECT_EQ(all.rowCount(all.index(0, 0, zeta)), 0);
}

TEST_F(FixtureLibraryModelsTest, EntryRolesAndLosersInGrey)
{
    QModelIndex const zeta = all.index(0, 0);
    struct Case {
        int row;
        FixturePack::Id pack;
        FixTemplateKey key;
        FixtureClass fixtureClass;
        bool wins;
    };
    Case const cases[] = {
        {0, gold, k1, FixtureClass::Fixture, true},
        {1, trial, k1, FixtureClass::Fixture, false},
        {2, extra, k1, FixtureClass::Fixture, false},
        {3, trial, k2, FixtureClass::Fixture, true},
        {4, gold, k3, FixtureClass::Subdevice, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.row);
        // The first and the last column must give the same answers, as these roles describe the
        // entry and not the cell.
        for (int column : {0, 6}) {
            QModelIndex const entry = all.index(c.row, column, zeta);
            EXPECT_EQ(entry.data(keyRole).value<FixTemplateKey>(), c.key);
            EXPECT_EQ(entry.data(packIdRole).value<FixturePack::Id>(), c.pack);
            EXPECT_EQ(entry.data(fixtureClassRole).value<FixtureClass>(), c.fixtureClass);
            QVariant const foreground = entry.data(Qt::ForegroundRole);
            if (c.wins) {
                EXPECT_FALSE(foreground.isValid());
            } else {
                EXPECT_EQ(foreground.value<QBrush>(), QBrush(Qt::gray));
            }
            EXPECT_FALSE(entry.data(Qt::ToolTipRole).isValid());
        }
    }
    // Looking up a type by name gives 0 unless the name was registered, so equality shows that
    // lookups by string work.
    EXPECT_EQ(QMetaType::type("FixTemplateKey"), qMetaTypeId<FixTemplateKey>());
    EXPECT_EQ(QMetaType::type("FixtureClass"), qMetaTypeId<FixtureClass>());
    EXPECT_EQ(QMetaType::type("FixturePack::Id"), qMetaTypeId<FixturePack::Id>());

    // An entry whose pack has no record answers nothing.
    data.removePack(extra);
    // The index still holds Extra's K1 entry; only the pack record it refers to is gone.
    all.invalidate();
    EXPECT_FALSE(all.index(2, 0, zeta).data().isValid());
    EXPECT_FALSE(all.index(2, 0, zeta).data(keyRole).isValid());
}

TEST_F(FixtureLibraryModelsTest, IndexesForKey)
{
    QList<QModelIndex> const k1Rows = all.indexesForKey(k1, 3);
    ASSERT_EQ(k1Rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(k1Rows[i], all.index(i, 3, all.index(0, 0)));
    }
    // In the by-key order of the sources (here the order they were added),
    // each at its ranked row.
    QList<QModelIndex> const k5Rows = all.indexesForKey(k5, 0);
    // K5 was added for Extra before Gold, but Gold ranks higher, so the first result points to row
    // 1 and the second to row 0.
    ASSERT_EQ(k5Rows.size(), 2);
    EXPECT_EQ(k5Rows[0], all.index(1, 0, all.index(2, 0)));
    EXPECT_EQ(k5Rows[0].data(packIdRole).value<FixturePack::Id>(), extra);
    EXPECT_EQ(k5Rows[1], all.index(0, 0, all.index(2, 0)));
    EXPECT_EQ(k5Rows[1].data(packIdRole).value<FixturePack::Id>(), gold);

    // A wildcard key finds the manufacturer's own row, and a wildcard in the last part alone is
    // enough.
    EXPECT_EQ(all.indexesForKey(FixTemplateKey(0x0200, 0xFF, 0xFF), 2), QList<QModelIndex>({all.index(1, 2)}));
    EXPECT_EQ(all.indexesForKey(FixTemplateKey(0x0300, 3, 0xFF), 0), QList<QModelIndex>({all.index(2, 0)}));
    EXPECT_TRUE(all.indexesForKey(FixTemplateKey(0x0900, 1, 1), 0).isEmpty());
    // A known manufacturer does not stand in for a key it lacks: the result is empty, not its row.
    EXPECT_TRUE(all.indexesForKey(FixTemplateKey(0x0100, 9, 9), 0).isEmpty());
}

TEST_F(FixtureLibraryModelsTest, LibraryModelShowsWinnersInNaturalOrder)
{
    FixtureLibraryModel const& library = models.libraryModel();
    // Ordering ignores case and compares digits as numbers, where plain character order would put
    // Panel 10 first. Lost Ltd is absent because K6 prefers a pack that is not loaded, which
    // leaves it without a winner.
    EXPECT_EQ(flatten(library), "alpha works[Wall];Mid Co[Mid];Zeta Panels[panel 2,Panel 9,Panel 10]");
    EXPECT_EQ(library.columnCount(), 7);
    QModelIndex const zeta = library.index(2, 0);
    EXPECT_EQ(row(zeta, 2), "Panel 10|3.2.1|Golden|1.4 r7|Gold|64x32|60.00Hz");
    EXPECT_TRUE(library.isManufacturerVisible(0x0100));
    EXPECT_FALSE(library.isManufacturerVisible(0x0400));

    QModelIndex const found = library.indexForKey(k1, 4);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.column(), 4);
    EXPECT_EQ(found.data(packIdRole).value<FixturePack::Id>(), gold);
    EXPECT_EQ(found.parent(), zeta);
    EXPECT_EQ(library.indexForKey(FixTemplateKey(0x0100, 0xFF, 0xFF), 0), zeta);
    EXPECT_FALSE(library.indexForKey(k6, 0).isValid());
    EXPECT_FALSE(library.indexForKey(FixTemplateKey(0x0400, 0xFF, 0xFF), 0).isValid());
    EXPECT_FALSE(library.indexForKey(FixTemplateKey(0x0900, 1, 1), 0).isValid());
}

TEST_F(FixtureLibraryModelsTest, WinnersFollowTheLibraryAcrossResets)
{
    FixtureLibraryModel& library = models.libraryModel();
    QSignalSpy resets(&library, &QAbstractItemModel::modelReset);

    // A preference hands K1 to Extra and frees K6 by dropping its preference.
    data.setPackPreferredVersion(k1, extra);
    data.clearPackPreferredVersion(k6);
    models.invalidateAll();
    EXPECT_GE(resets.count(), 1);
    // K1 keeps its name under the new winner, so the text changes only by Lost Ltd; the pack id
    // shows the switch.
    EXPECT_EQ(flatten(library), "alpha works[Wall];Lost Ltd[Gone];Mid Co[Mid];Zeta Panels[panel 2,Panel 9,Panel 10]");
    EXPECT_EQ(library.indexForKey(k1, 0).data(packIdRole).value<FixturePack::Id>(), extra);

    // A pack leaving takes its only manufacturer with it.
    index.removeFixEntries(extra);
    data.removePack(extra);
    models.removePack(extra);
    models.invalidateAll();
    EXPECT_EQ(flatten(library), "alpha works[Wall];Mid Co[Mid];Zeta Panels[panel 2,Panel 9,Panel 10]");
    // K1 falls back to Gold although its preference named Extra, unlike K6 at the start, whose
    // preference for an absent pack left it without a winner.
    EXPECT_EQ(library.indexForKey(k1, 0).data(packIdRole).value<FixturePack::Id>(), gold);
}

TEST_F(FixtureLibraryModelsTest, PackContentModelsShowOnePackWinOrLose)
{
    FixturePackContentModel* content = models.packModel(extra);
    ASSERT_NE(content, nullptr);
    QAbstractItemModelTester tester(content, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Extra loses K1, K4 and K5 to other packs and K6 has no winner, yet each is listed.
    EXPECT_EQ(flatten(*content), "alpha works[Wall];Lost Ltd[Gone];Mid Co[Mid];Zeta Panels[Panel 10]");
    ASSERT_EQ(content->columnCount(), 3);
    EXPECT_EQ(row(content->index(3, 0), 0), "Panel 10|N/A|1.4 r7+");
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << content->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join('|'), "Type|Status|Config Version");

    EXPECT_EQ(flatten(*models.packModel(gold)), "Mid Co[Mid];Zeta Panels[panel 2,Panel 10]");
    EXPECT_EQ(flatten(*models.packModel(trial)), "alpha works[Wall];Zeta Panels[Panel 9,Panel 10]");
    EXPECT_EQ(models.packModel(notLoaded), nullptr);

    // Adding a loaded pack again keeps the model views hold.
    models.addPack(extra);
    EXPECT_EQ(models.packModel(extra), content);

    models.removePack(gold);
    EXPECT_EQ(models.packModel(gold), nullptr);
    // A second removal finds no model and must have no effect.
    models.removePack(gold);

    // The new list replaces the old set: Extra loses its model, and Trial's is filled without a
    // separate invalidation.
    models.initialisePacks({trial});
    EXPECT_EQ(models.packModel(extra), nullptr);
    ASSERT_NE(models.packModel(trial), nullptr);
    EXPECT_EQ(flatten(*models.packModel(trial)), "alpha works[Wall];Zeta Panels[Panel 9,Panel 10]");
    models.clear();
    EXPECT_EQ(models.packModel(trial), nullptr);
}

TEST_F(FixtureLibraryModelsTest, InvalidateAllResetsEveryModel)
{
    FixturePackContentModel* content = models.packModel(gold);
    QSignalSpy allResets(&all, &QAbstractItemModel::modelReset);
    QSignalSpy libraryResets(&models.libraryModel(), &QAbstractItemModel::modelReset);
    QSignalSpy contentResets(content, &QAbstractItemModel::modelReset);
    QSignalSpy headerResets(&models.packHeadersModel(), &QAbstractItemModel::modelReset);

    models.invalidateAll();
    // The full tree and the header list must reset exactly once per call; the winner tree and the
    // content model are held only to a minimum.
    EXPECT_EQ(allResets.count(), 1);
    EXPECT_GE(libraryResets.count(), 1);
    EXPECT_GE(contentResets.count(), 1);
    EXPECT_EQ(headerResets.count(), 1);
    EXPECT_EQ(models.packHeadersModel().rowCount(), 3);
}

} // namespace
