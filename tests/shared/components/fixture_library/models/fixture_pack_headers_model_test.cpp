/*
 * Checks the flat list of pack headers, its drag and drop, and the byte format that carries
 * dragged rows. A drag encodes the selected row numbers; a drop decodes them, works out the
 * resulting pack order and emits it as a request along with one pack id. The pack data stays as it
 * was until a receiver applies that request. A malformed payload decodes to no rows, and the drop
 * is then refused as a whole.
 */
#include <fixture_library/fixture_library_data.h>
#include <fixture_library/models/fixture_pack_headers_model.h>
#include <fixture_library/models/pack_header_payload.h>

#include "../library_test_packs.h"

#include "model_tester_failures.h"

#include <qt_printers.h>

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace LibraryTestPacks;

namespace {

QString const mime = QStringLiteral("application/pack_header.list");

// Takes ints so that a value such as 0xFF can be listed; in a list of char it could be a narrowing
// error.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Puts raw bytes under the model's format without going through encode, so malformed payloads can
// be dropped too.
std::unique_ptr<QMimeData> payload(QByteArray const& data)
{
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setData(mime, data);
    return mimeData;
}

// Eight packs p0..p7, in that order of priority.
class FixturePackHeadersModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The third argument cycles through 0, 1 and 2, which the issue column shows as A, B and
        // C.
        for (int i = 0; i < 8; ++i)
            packs.push_back(packId(i, 0x01000000 + quint32(i) * 0x10000, quint8(i % 3)));
        // Each added pack goes to the top, so adding p7 first and p0 last gives p0 the highest
        // priority. The model was built over empty data and needs no invalidate to show these
        // rows.
        for (int i = 7; i >= 0; --i)
            data.addPack(packs[size_t(i)], packInfo(packs[size_t(i)], QStringLiteral("Pack %1").arg(i), {}));
    }

    std::vector<FixturePack::Id> positions(std::vector<int> const& list) const
    {
        std::vector<FixturePack::Id> out;
        for (int p : list)
            out.push_back(packs[size_t(p)]);
        return out;
    }

    void TearDown() override { EXPECT_EQ(testerFailures.count(), 0); }

    ModelTesterFailures testerFailures;
    std::vector<FixturePack::Id> packs;
    FixtureLibraryData data;
    FixturePackHeadersModel model{data};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST(PackHeaderPayloadTest, EncodesCountThenRowsBigEndian)
{
    // The count and each row take four bytes, so two rows make 12 bytes; an empty list still
    // writes its zero count.
    EXPECT_EQ(PackHeaderPayload::encode({1, 3}), bytes({0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3}));
    EXPECT_EQ(PackHeaderPayload::encode({}), bytes({0, 0, 0, 0}));
    EXPECT_EQ(PackHeaderPayload::decode(bytes({0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3})), QVector<qint32>({1, 3}));
    // A negative row survives the round trip, so the range check belongs to the drop and not to
    // this format.
    EXPECT_EQ(PackHeaderPayload::decode(PackHeaderPayload::encode({0, 7, -2})), QVector<qint32>({0, 7, -2}));
}

TEST(PackHeaderPayloadTest, ShortOrLyingPayloadsGiveNoRows)
{
    struct Case {
        char const* name;
        QByteArray data;
    };
    // Decoding is all or nothing: a count of 2 followed by one row gives no rows, not one. The
    // huge count has a single row behind it, so a count has to be held against the data size
    // before it is used.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"short count", bytes({0, 0, 2})},
        {"one of two rows", bytes({0, 0, 0, 2, 0, 0, 0, 1})},
        {"half a row", bytes({0, 0, 0, 1, 0, 0})},
        {"huge count", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1})},
        {"zero count", bytes({0, 0, 0, 0})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PackHeaderPayload::decode(c.data).isEmpty());
    }
}

TEST_F(FixturePackHeadersModelTest, ShowsEachPacksHeaderInOrder)
{
    FixturePackInfo golden = packInfo(packs[0], QStringLiteral("Main"), {});
    golden.type = FixturePack::Golden;
    golden.firmwareVersion = SoftwareVersion(3, 2, 0, 0);
    golden.organisation = QStringLiteral("Works");
    golden.author = QStringLiteral("Ann");
    golden.creationDate = QStringLiteral("2024-05-06T07:08:09");
    golden.creationNote = QStringLiteral("first");
    FixturePackInfo testing = golden;
    testing.id = packs[1];
    testing.type = FixturePack::Testing;
    testing.firmwareVersion = SoftwareVersion(1, 0, 4, 0);
    FixturePackInfo other = golden;
    other.id = packs[2];
    other.type = FixturePack::Type(5);
    data.clear();
    for (int i = 7; i >= 3; --i)
        data.addPack(packs[size_t(i)], packInfo(packs[size_t(i)], QStringLiteral("Pack %1").arg(i), {}));
    data.addPack(packs[2], other);
    data.addPack(packs[1], testing);
    data.addPack(packs[0], golden);

    auto row = [&](int r) {
        QStringList out;
        for (int c = 0; c < model.columnCount(); ++c)
            out << model.index(r, c).data().toString();
        return out.join('|');
    };
    ASSERT_EQ(model.rowCount(), 8);
    EXPECT_EQ(row(0), "Main|3.2|A|Golden|Works|2024-05-06T07:08:09|first");
    EXPECT_EQ(row(1), "Main|1.0.4|B|Testing|Ann|2024-05-06T07:08:09|first");
    EXPECT_EQ(row(2), "Main|3.2|C|N/A|Ann|2024-05-06T07:08:09|first");

    QStringList headers;
    for (int c = 0; c < 8; ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join('|'), "Pack Name|Firmware Version|Issue|Status|Source|Creation Date|Pack Comment|");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(model.index(4, c).data(Qt::UserRole).value<FixturePack::Id>(), packs[4]);
    EXPECT_EQ(QMetaType::type("FixturePack::Id"), qMetaTypeId<FixturePack::Id>());
    EXPECT_FALSE(model.index(4, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.index(8, 0).isValid());
    EXPECT_FALSE(model.index(0, 7).isValid());
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);

    // Rows can be dragged but are not drop targets. Only the invalid root index accepts drops, so
    // a drop lands between rows or in the empty area.
    EXPECT_EQ(model.flags(model.index(3, 2)), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
}

TEST_F(FixturePackHeadersModelTest, RowWithoutRecordShowsNothing)
{
    std::vector<FixturePack::Id> order = data.packOrder();
    order.push_back(packId(42, 0x02000000));
    ASSERT_TRUE(data.setPackOrder(order, true));
    model.invalidate();
    // The order alone decides the row count: eight packs and the id without a record make nine,
    // and the last row stays blank instead of being skipped.
    ASSERT_EQ(model.rowCount(), 9);
    EXPECT_FALSE(model.index(8, 0).data().isValid());
    EXPECT_FALSE(model.index(8, 0).data(Qt::UserRole).isValid());
}

TEST_F(FixturePackHeadersModelTest, DragCarriesTheSelectedRowsOnceInAscendingOrder)
{
    // Row 3 goes in before row 1, each with seven columns, so 14 indexes have to shrink to two
    // sorted rows.
    QModelIndexList selection;
    for (int c = 0; c < 7; ++c)
        selection << model.index(3, c) << model.index(1, c);
    std::unique_ptr<QMimeData> dragged(model.mimeData(selection));
    EXPECT_EQ(model.mimeTypes(), QStringList({mime}));
    EXPECT_EQ(dragged->data(mime), bytes({0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3}));

    // Only a cell in column 0 stands for its row; without one the format is present but its data
    // is empty, which a drop refuses.
    std::unique_ptr<QMimeData> noColumnZero(model.mimeData({model.index(2, 1)}));
    EXPECT_TRUE(noColumnZero->hasFormat(mime));
    EXPECT_TRUE(noColumnZero->data(mime).isEmpty());

    EXPECT_EQ(model.supportedDragActions(), Qt::MoveAction);
    EXPECT_EQ(model.supportedDropActions(), Qt::MoveAction);
}

TEST_F(FixturePackHeadersModelTest, DropAsksForTheMovedOrder)
{
    struct Case {
        char const* name;
        std::vector<int> rows;
        int row;
        std::vector<int> order;
    };
    // The dragged rows leave the list and go in before the first undragged row at or below the
    // drop row. Rows 2, 3 and 6 dropped at 2 pass over 2 and 3 to row 4, giving 0 1 2 3 6 4 5 7.
    // With no such row, as for 6 and 7 dropped at 6, they go to the end. Row -1 puts them at the
    // top.
    Case const cases[] = {
        {"two rows between 4 and 5", {1, 3}, 5, {0, 2, 4, 1, 3, 5, 6, 7}},
        {"below the last row", {2, 5}, 8, {0, 1, 3, 4, 6, 7, 2, 5}},
        {"far below the last row", {0}, 99, {1, 2, 3, 4, 5, 6, 7, 0}},
        {"empty area", {4, 6}, -1, {4, 6, 0, 1, 2, 3, 5, 7}},
        {"empty area, first pack dragged", {0, 3}, -1, {0, 3, 1, 2, 4, 5, 6, 7}},
        {"just above itself", {2}, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"just below itself", {2}, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"block onto its own middle", {2, 3, 4}, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"last rows above themselves", {6, 7}, 6, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"anchor dragged, next one free", {2, 3, 6}, 2, {0, 1, 2, 3, 6, 4, 5, 7}},
        {"row listed twice", {5, 5}, 0, {5, 0, 1, 2, 3, 4, 6, 7}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(&model, &FixturePackHeadersModel::reorderPacksRequest);
        QVector<qint32> rows(c.rows.begin(), c.rows.end());
        auto mimeData = payload(PackHeaderPayload::encode(rows));
        EXPECT_TRUE(model.canDropMimeData(mimeData.get(), Qt::MoveAction, c.row, 0, QModelIndex()));
        ASSERT_TRUE(model.dropMimeData(mimeData.get(), Qt::MoveAction, c.row, 0, QModelIndex()));
        // A request is sent even when the order comes out unchanged.
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0][0].value<FixturePackIdVec>(), positions(c.order));
        // The id sent along belongs to the topmost dragged row.
        EXPECT_EQ(spy[0][1].value<FixturePack::Id>(), packs[size_t(*std::min_element(rows.begin(), rows.end()))]);
        // The model leaves the order to whoever applies the request.
        EXPECT_EQ(data.packOrder(), positions({0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

TEST_F(FixturePackHeadersModelTest, RefusesForeignOrStaleDrops)
{
    struct Case {
        char const* name;
        QByteArray data;
    };
    // Valid rows are 0 to 7, and one bad row refuses the whole drop: with 1 and 8, row 1 is not
    // moved either. The huge count times four bytes does not fit in 32 bits, so a size check in
    // that width would overflow.
    Case const cases[] = {
        {"no rows", PackHeaderPayload::encode({})},
        {"zero bytes", QByteArray()},
        {"row past the order", PackHeaderPayload::encode({1, 8})},
        {"negative row", PackHeaderPayload::encode({-1, 2})},
        {"truncated", bytes({0, 0, 0, 2, 0, 0, 0, 1})},
        {"huge count", bytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1})},
    };
    QSignalSpy spy(&model, &FixturePackHeadersModel::reorderPacksRequest);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto mimeData = payload(c.data);
        EXPECT_FALSE(model.dropMimeData(mimeData.get(), Qt::MoveAction, 2, 0, QModelIndex()));
    }

    QMimeData text;
    text.setText(QStringLiteral("1 3"));
    EXPECT_FALSE(model.canDropMimeData(&text, Qt::MoveAction, 2, 0, QModelIndex()));
    EXPECT_FALSE(model.dropMimeData(&text, Qt::MoveAction, 2, 0, QModelIndex()));
    // The ignore action is accepted whatever the format, and no request follows.
    EXPECT_TRUE(model.canDropMimeData(&text, Qt::IgnoreAction, 2, 0, QModelIndex()));
    EXPECT_TRUE(model.dropMimeData(&text, Qt::IgnoreAction, 2, 0, QModelIndex()));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FixturePackHeadersModelTest, InvalidateResetsOnce)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    data.removePack(packs[3]);
    // Removing the pack causes no reset of its own; the single one counted comes with invalidate.
    model.invalidate();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.index(3, 0).data().toString(), "Pack 4");
}

} // namespace
