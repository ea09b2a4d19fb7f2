/*
 * Tests the models behind the port dialog without any widgets. One holds a port's devices and
 * enforces its device and pixel limits, one lists the types a template supports, and a filter
 * narrows that list to a group. They meet in commonGroup(): the port's shared group is handed to
 * the filter, which then offers only matching types.
 */
#include "root_node_types_database.h"

#include <widgets/root_node/root_node_sub_devices_model.h>
#include <widgets/root_node/supported_sub_devices_filter_model.h>
#include <widgets/root_node/supported_sub_devices_model.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class RootNodeModelsTest : public RootNodeTypesDatabaseTest
{
protected:
    // A port of 10 devices and 1000 pixels. Not under the model tester: a
    // row's text carries its number, which a removal above it changes.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RootNodeTypesDatabaseTest::SetUp());
        m_port.setMaximumDevices(10);
        m_port.setMaximumPixels(1000);
    }

    // Reads the display text of column 0 in row order, for the plain models and the filter alike.
    QStringList texts(QAbstractItemModel const& model) const
    {
        QStringList result;
        for (int r = 0; r < model.rowCount(); ++r)
            result << model.index(r, 0).data().toString();
        return result;
    }

    RootNodeSubDevicesModel m_port;
};

// The count is requested in a single call after the earlier devices are in; the last two fields
// are totals for the whole port, not increases.
struct AddCase {
    char const* name;
    unsigned int before;  // 16 x 16 devices already there (256 pixels each)
    FixTemplateKey key;
    unsigned int count;
    int rowsAfter;
    unsigned int pixelsAfter;
};

} // namespace

// All or nothing against both limits, and a type without pixels takes none.
TEST_F(RootNodeModelsTest, AdditionsAreAllOrNothing)
{
    // Three tiles use 768 pixels, so one more would need 1024 of 1000. Ten strips at 32 pixels use
    // 320 and meet the device limit exactly, whereas eleven are refused outright.
    AddCase const cases[] = {
        {"fits", 0, tileKey, 3, 3, 768},
        {"pixels exceeded", 3, tileKey, 1, 3, 768},
        {"devices exceeded", 0, stripKey, 11, 0, 0},
        {"devices exactly", 0, stripKey, 10, 10, 320},
        {"unknown type", 0, unknownKey, 1, 0, 0},
        {"no pixels never limited by pixels", 3, beaconKey, 7, 10, 768},
    };
    for (AddCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the port but keeps its limits, so the cases do not affect each other.
        m_port.clear();
        m_port.addDevices(c.before, tileKey, 1);
        m_port.addDevices(c.count, c.key, 1);
        EXPECT_EQ(m_port.rowCount(), c.rowsAfter);
        EXPECT_EQ(m_port.usedPixels(), c.pixelsAfter);
    }

    // The Part's case: 700 of 1000 pixels used, 3 x 256 refused, 1 taken (956).
    m_port.clear();
    m_port.addDevices(7, spotKey, 2);
    ASSERT_EQ(m_port.usedPixels(), 700u);
    // One tile would have fitted, yet asking for three adds none: 700 + 768 = 1468 is over the
    // limit.
    m_port.addDevices(3, tileKey, 1);
    EXPECT_EQ(m_port.rowCount(), 7);
    m_port.addDevices(1, tileKey, 1);
    EXPECT_EQ(m_port.rowCount(), 8);
    EXPECT_EQ(m_port.usedPixels(), 956u);
}

TEST_F(RootNodeModelsTest, RemovingFreesExactlyTheRowsPixelsAndRenumbers)
{
    m_port.addDevices(2, tileKey, 1);
    m_port.addDevices(2, stripKey, 1);
    EXPECT_EQ(texts(m_port), QStringList({"1: Tile", "2: Tile", "3: Strip", "4: Strip"}));
    m_port.addDevices(2, tileKey, 1);
    EXPECT_EQ(m_port.rowCount(), 4) << "1088 pixels would exceed 1000";

    // Removing the first row changes the number in the three rows left, and a single dataChanged
    // is to cover them all.
    QSignalSpy renumbered(&m_port, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(m_port.removeRows(0, 1));
    EXPECT_EQ(renumbered.count(), 1);
    EXPECT_EQ(m_port.usedPixels(), 256u + 64u);
    EXPECT_EQ(texts(m_port), QStringList({"1: Tile", "2: Strip", "3: Strip"}));
    // The request refused before now fits, 320 + 512 = 832, which shows that the removed tile's
    // pixels were given back.
    m_port.addDevices(2, tileKey, 1);
    EXPECT_EQ(m_port.rowCount(), 5);
    EXPECT_EQ(m_port.index(0).data(RootNodeSubDevicesModel::keyRole).value<FixTemplateKey>(), tileKey);
    EXPECT_FALSE(m_port.index(0).data(Qt::DecorationRole).isValid());
}

TEST_F(RootNodeModelsTest, CommonGroupAndTheFilter)
{
    SupportedSubDevicesModel supported;
    // Attached before the template is set so that it watches that change too; in Fatal mode an
    // inconsistent model aborts the test.
    QAbstractItemModelTester supportedTester(&supported, QAbstractItemModelTester::FailureReportingMode::Fatal);
    supported.setFixtureTemplate(type(hubKey));
    // In key order, the unknown type skipped.
    EXPECT_EQ(texts(supported), QStringList({"Tile", "Strip", "Spot", "Beacon"}));
    EXPECT_EQ(supported.index(2, 0).data(SupportedSubDevicesModel::groupRole).toUInt(), 2u);
    EXPECT_EQ(supported.index(2, 0).data(SupportedSubDevicesModel::keyRole).value<FixTemplateKey>(), spotKey);
    // A second template replaces the entries rather than appending.
    supported.setFixtureTemplate(type(hubKey));
    EXPECT_EQ(supported.rowCount(), 4);

    SupportedSubDevicesFilterModel filter;
    filter.setSourceModel(&supported);
    filter.setGroup(2);
    EXPECT_EQ(texts(filter).size(), 4) << "the filter starts switched off";
    filter.setFilterEnabled(true);
    EXPECT_EQ(texts(filter), QStringList({"Spot", "Beacon"}));

    m_port.addDevices(1, tileKey, 1);
    m_port.addDevices(1, stripKey, 1);
    EXPECT_EQ(m_port.commonGroup(), 1);
    m_port.addDevices(1, spotKey, 2);
    EXPECT_EQ(m_port.commonGroup(), -1);
    // Cast to unsigned, -1 becomes the largest value, which matches neither group 1 nor group 2.
    filter.setGroup(unsigned(m_port.commonGroup()));
    EXPECT_EQ(filter.rowCount(), 0) << "a port of mixed groups offers nothing";
    m_port.removeRows(0, 2);
    EXPECT_EQ(m_port.commonGroup(), 2);
    m_port.clear();
    // An empty port gives -1 just like a mixed one, so the value alone does not tell them apart;
    // the dialog offers every type for an empty port.
    EXPECT_EQ(m_port.commonGroup(), -1);
}
