/*
 * Exercises the genlock frame rate list and the proxy that filters it by the canvas rate. The
 * source model holds a fixed list plus at most one extra row for a canvas rate missing from it,
 * and the proxy hides the rows above a limit taken from the same canvas. Each of the two takes the
 * canvas through calls of its own, so the tests hand it to both: directly, by a change signal, or
 * by opening a project stored in a database.
 */
#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_database.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringList>

namespace {

// The rate is nominal and the flag marks its fractional form, so 60 with the flag set stands for
// 59.94 Hz.
CanvasProperties canvasAt(double rate, bool fractional)
{
    CanvasProperties properties;
    properties.capacity.frameRate = FrameRate{rate, fractional};
    return properties;
}

// Reads the rows as the model presents them, so a proxy yields its filtered and sorted view.
QStringList rowTexts(QAbstractItemModel const& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// The first count texts of the fixed list, in its order.
QStringList firstRates(int count)
{
    GenlockFrameRateModel const model;
    return rowTexts(model).mid(0, count);
}

class GenlockFrameRateModelTest : public ::testing::Test
{
protected:
    GenlockFrameRateModelTest()
    {
        m_proxy.setSourceModel(&m_model);
    }

    // Gives both models the same canvas, source first, so that an extra row is already in place
    // when the proxy sets its limit.
    void showCanvas(double rate, bool fractional)
    {
        CanvasProperties const properties = canvasAt(rate, fractional);
        m_model.refreshCanvasProperties(properties);
        m_proxy.refreshCanvasProperties(properties);
    }

    // Declared before the proxy and the testers, and so destroyed after everything that points at
    // it.
    GenlockFrameRateModel m_model;
    GenlockFrameRateProxyModel m_proxy;
    QAbstractItemModelTester m_modelTester{&m_model, QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester m_proxyTester{&m_proxy, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(GenlockFrameRateModelTest, ListsTheFixedRatesInOrder)
{
    QStringList const expected = {
        "23.976Hz", "24Hz",     "25Hz",  "29.97Hz", "30Hz",     "47.952Hz", "48Hz",     "50Hz",
        "59.94Hz",  "60Hz",     "71.928Hz", "72Hz", "75Hz",     "90Hz",     "95.904Hz", "96Hz",
        "100Hz",    "119.88Hz", "120Hz", "143.856Hz", "144Hz",  "149.85Hz", "150Hz",    "175Hz",
        "179.82Hz", "180Hz",    "191.808Hz", "192Hz", "200Hz",  "239.76Hz", "240Hz",    "250Hz",
    };
    EXPECT_EQ(rowTexts(m_model), expected);
    // Row 8 reads 59.94Hz, yet its value holds the nominal 60 with the fractional flag set.
    QVariant const value = m_model.index(8, 0).data(GenlockFrameRateModel::FrameRateRole);
    ASSERT_EQ(value.userType(), QMetaType::type("FrameRate"));
    EXPECT_EQ(value.value<FrameRate>().rate, 60.0);
    EXPECT_TRUE(value.value<FrameRate>().fractional);
}

struct CanvasRateCase {
    char const* name;
    double rate;
    bool fractional;
    // Empty: the list holds the canvas rate already.
    char const* extraRow;
    // The proxy's whole content in source order, not just the rows near the limit.
    QStringList shown;
};

TEST_F(GenlockFrameRateModelTest, CanvasRateDecidesTheExtraRowAndTheLimit)
{
    // The limit is the canvas rate but at least 60 Hz, so 30 Hz still shows ten rows, through
    // 60Hz. A fractional 120 means 119.88, the 18th text, which hides 120Hz. For 110 Hz the fixed
    // rows end with 100Hz, the 17th text, and the extra row follows.
    CanvasRateCase const cases[] = {
        {"60 Hz keeps 59.94 and 60", 60.0, false, "", firstRates(10)},
        {"59.94 Hz is raised to 60", 60.0, true, "", firstRates(10)},
        {"30 Hz is raised to 60", 30.0, false, "", firstRates(10)},
        {"119.88 Hz hides 120", 120.0, true, "", firstRates(18)},
        {"110 Hz is added and shown", 110.0, false, "110Hz", firstRates(17) << "110Hz"},
        {"250 Hz shows everything", 250.0, false, "", firstRates(32)},
    };
    // One pair of models serves the cases in turn, so the step from 110 to 250 Hz also has to take
    // the extra row away again.
    for (CanvasRateCase const& c : cases) {
        SCOPED_TRACE(c.name);
        showCanvas(c.rate, c.fractional);
        QString const extra = QString::fromLatin1(c.extraRow);
        ASSERT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount + (extra.isEmpty() ? 0 : 1));
        if (!extra.isEmpty()) {
            QModelIndex const last = m_model.index(GenlockFrameRateModel::FixedRowCount, 0);
            EXPECT_EQ(last.data().toString(), extra);
            EXPECT_EQ(last.data(GenlockFrameRateModel::FrameRateRole).value<FrameRate>().rate, c.rate);
        }
        EXPECT_EQ(rowTexts(m_proxy), c.shown);
    }
}

TEST_F(GenlockFrameRateModelTest, ExtraRowIsAddedOnceAndRemovedWhenListedOrClosed)
{
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);

    showCanvas(110.0, false);
    // A second unlisted rate rewrites the existing extra row from 110Hz to 111Hz, so no further
    // insertion is signalled.
    showCanvas(111.0, false);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount + 1);
    EXPECT_EQ(m_model.index(GenlockFrameRateModel::FixedRowCount, 0).data().toString(), QStringLiteral("111Hz"));

    showCanvas(60.0, false);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount);
    // With the extra row already gone there is nothing to remove, and a second removal signal
    // would be wrong; the repeated close below follows the same rule.
    showCanvas(60.0, false);
    EXPECT_EQ(removed.count(), 1);

    showCanvas(110.0, false);
    m_model.onProjectClosed();
    EXPECT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount);
    m_model.onProjectClosed();
    EXPECT_EQ(removed.count(), 2);
}

TEST_F(GenlockFrameRateModelTest, SortingOrdersByEffectiveRate)
{
    showCanvas(110.0, false);
    // Compared as text, 100Hz would come before 23.976Hz, so the first row below shows that the
    // rates are compared as numbers.
    m_proxy.sort(0);
    QStringList const shown = rowTexts(m_proxy);
    // 17 fixed rates up to 100Hz plus the extra 110Hz, so positions 15 to 17 are the last three.
    ASSERT_EQ(shown.size(), 18);
    EXPECT_EQ(shown.mid(15), (QStringList{"96Hz", "100Hz", "110Hz"}));
    EXPECT_EQ(shown.first(), QStringLiteral("23.976Hz"));
}

TEST_F(GenlockFrameRateModelTest, RowWithoutARateCountsAsSixtyHertz)
{
    QStandardItemModel source;
    source.appendRow(new QStandardItem(QStringLiteral("no rate")));
    GenlockFrameRateProxyModel proxy;
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.rowCount(), 1);
    // A 30 Hz canvas leaves the limit at 60, and a row counted as 60 just meets it; a higher
    // assumed rate would hide the row.
    proxy.refreshCanvasProperties(canvasAt(30.0, false));
    EXPECT_EQ(proxy.rowCount(), 1);
}

TEST_F(GenlockFrameRateModelTest, ChangeSignalCarriesTheNewCanvas)
{
    auto* properties = new CanvasProperties(canvasAt(110.0, false));
    // The fourth argument is the new object that both handlers read; the fifth stays empty.
    Archive::ObjectChangeSignal const signal(0, 0, 0, Archive::PointerBase(properties), Archive::PointerBase());
    m_model.onCanvasPropertiesChange(signal);
    m_proxy.onCanvasPropertiesChange(signal);
    EXPECT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount + 1);
    EXPECT_EQ(rowTexts(m_proxy).last(), QStringLiteral("110Hz"));

    // A removal carries no object: nothing changes.
    Archive::ObjectChangeSignal const removal(0, 0, 0, Archive::PointerBase(), Archive::PointerBase());
    m_model.onCanvasPropertiesChange(removal);
    EXPECT_EQ(m_model.rowCount(), GenlockFrameRateModel::FixedRowCount + 1);
}

class GenlockFrameRateProjectTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable());
    }
};

TEST_F(GenlockFrameRateProjectTest, ProjectOpenedReadsTheCanvasProperties)
{
    m_db->createContext();
    unsigned int objectId = Halcyte::canvasPropertiesTag.getObjId();
    // Stored under the tag's own array and id and committed before the models open, because that
    // is where onProjectOpened() has to find it.
    m_db->addObject(Halcyte::canvasPropertiesTag.getArrayId(), objectId,
                    Archive::ObjectPtr<Archive::ObjectBase>(new CanvasProperties(canvasAt(120.0, true))));
    m_db->commitContext();

    GenlockFrameRateModel model;
    GenlockFrameRateProxyModel proxy;
    proxy.setSourceModel(&model);
    model.onProjectOpened();
    proxy.onProjectOpened();
    EXPECT_EQ(model.rowCount(), GenlockFrameRateModel::FixedRowCount);
    // The limit keeps the nominal rate and the flag apart: 120 with the flag set means 119.88 Hz,
    // which leaves the first 18 rows.
    EXPECT_EQ(proxy.limit().rate, 120.0);
    EXPECT_TRUE(proxy.limit().fractional);
    EXPECT_EQ(proxy.rowCount(), 18);
}

} // namespace
