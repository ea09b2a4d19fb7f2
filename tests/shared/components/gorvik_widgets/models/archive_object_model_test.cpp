/*
 * Checks a list model that mirrors objects of a database array as rows. Each test builds a small
 * database, opens a ValueListModel on it and commits changes; the model's watcher turns a commit
 * into row removals, insertions and data changes, which signal spies record. Other tests cover
 * roles and headers, looking up an object's index through proxy models, and editing rows without
 * the database.
 */
#include <gorvik_widgets/models/archive_object_model.h>

#include <archive/archive_database.h>
#include <archive/array_transponder.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int kValues = 0;
// Serves as the id of the "None" row, as the end mark of the array list and as the database id
// before SetUp.
constexpr unsigned int NoId = 0xFFFFFFFFu;

class StoredValue : public Archive::ObjectBase
{
public:
    explicit StoredValue(int value)
        : value(value)
    {
    }
    Archive::ObjectBase* clone() const override { return new StoredValue(*this); }

    int value;
};

// Rows "v<value>" for the objects of the values array that `shown` lets
// through, after an optional "None" row.
class ValueListModel : public ArchiveObjectModel
{
public:
    ValueListModel()
        : m_watcher(kValues, 0)
    {
        // The lambda reads needsUpdate anew at each signal, so a test may set it after the model
        // was built and opened.
        connect(&m_watcher, &Archive::ArrayTransponder::arrayChanged, this,
                [this](Archive::ArrayChangeSignal const& signal) { onArrayChange(signal, &nameOf, needsUpdate); });
    }

    // An empty `shown` lets each object through. The filter applies to this initial fill and is
    // not kept for later commits.
    void open(bool noneRow, std::function<bool(unsigned int)> const& shown = {})
    {
        std::list<ObjectEntry> entries;
        if (noneRow)
            entries.push_back({NoId, QStringLiteral("None"), {}});
        auto it = Archive::getIterator(kValues, 0);
        // The iterator starts before the first object, so next() has to come before current().
        while (it.next()) {
            unsigned int const id = it.current()->getObjectId();
            if (!shown || shown(id))
                entries.push_back({id, nameOf(id), it.current()});
        }
        resetEntries(entries);
    }
    void close() { resetEntries({}); }

    // Reads the object as it is at the time of the call, so after a commit it gives the new name;
    // an id without an object gives "?".
    static QString nameOf(unsigned int objectId)
    {
        Archive::ConstObjectPtr<StoredValue> const object = Archive::get(kValues, objectId, 0);
        return object ? QStringLiteral("v%1").arg(object->value) : QStringLiteral("?");
    }

    // Receives the previous and the current object and returns whether the change is worth a
    // dataChanged. While it is empty, changes are signalled.
    UpdateFunction needsUpdate;

private:
    Archive::ArrayTransponder m_watcher;
};

// Goes through index() and data(), so it reads proxy models just as well.
QStringList names(QAbstractItemModel const& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data().toString();
    return out;
}

// "first,last" per signal, joined by ";".
QString spied(QSignalSpy const& spy, bool indexes = false)
{
    QStringList out;
    for (QList<QVariant> const& args : spy) {
        // dataChanged carries its first and last index as arguments 0 and 1. The row signals start
        // with the parent, which puts first and last at 1 and 2.
        if (indexes)
            out << QStringLiteral("%1,%2")
                       .arg(args.at(0).value<QModelIndex>().row())
                       .arg(args.at(1).value<QModelIndex>().row());
        else
            out << QStringLiteral("%1,%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
    }
    return out.join(QLatin1Char(';'));
}

class ArchiveObjectModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("model test");
        description.binarySuffix = QStringLiteral("mtb");
        description.textSuffix = QStringLiteral("mtt");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 1;
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        // The entry with NoId as its array number ends the list.
        static Archive::ArrayInitialiser const arrays[] = {
            {kValues, 0x80000000u, QStringLiteral("values"), 100},
            {NoId, 0, QString(), 0},
        };
        m_dbId = Archive::initialiseDatabase(description, arrays, NoId);
        m_db = Archive::getDb(m_dbId);
        // ValueListModel does not name a database, so the one under test has to be the current
        // one.
        Archive::setCurrentDatabase(m_dbId);
    }
    void TearDown() override { Archive::cleanupDatabase(m_dbId); }

    // Whatever `change` does is committed together, so the model sees one combined change. Call
    // add, change and remove inside it.
    void edit(std::function<void()> const& change)
    {
        m_db->createContext();
        change();
        m_db->commitContext();
    }
    void add(unsigned int id, int value)
    {
        m_db->addObject(kValues, id, Archive::ObjectPtr<Archive::ObjectBase>(new StoredValue(value)));
    }
    void change(unsigned int id, int value) { Archive::ObjectPtr<StoredValue>(m_db->getMod(kValues, id))->value = value; }
    void remove(unsigned int id) { m_db->removeObject(kValues, m_db->get(kValues, id)); }
    // Objects 0 to count - 1 with values equal to their ids.
    void addObjects(unsigned int count)
    {
        edit([&] {
            for (unsigned int id = 0; id < count; ++id)
                add(id, int(id));
        });
    }

    // Valid between SetUp and TearDown; each test gets a database of its own.
    Archive::DatabaseId m_dbId = NoId;
    Archive::Database* m_db = nullptr;
};

TEST_F(ArchiveObjectModelTest, FollowsCommittedRemovalsInsertionsAndChanges)
{
    addObjects(10);
    ValueListModel model;
    // Checks the model's consistency as its signals arrive and aborts on a violation, such as a
    // row count that does not match the announced rows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.open(false);
    ASSERT_EQ(names(model), (QStringList{"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"}));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Clears the spies after reading them, so a step is compared with its own signals alone. The
    // order between the three kinds is not recorded.
    auto const takeSignals = [&] {
        QString const text = QStringLiteral("removed %1 inserted %2 changed %3")
                                 .arg(spied(removed), spied(inserted), spied(changed, true));
        removed.clear();
        inserted.clear();
        changed.clear();
        return text;
    };

    // `expected` lists row numbers, not object ids; the two drift apart as soon as a row is
    // removed.
    struct Step {
        char const* name;
        std::function<void()> commit;
        char const* expected;
        QStringList rows;
    };
    // Neighbouring rows share one signal, and later ranges count the rows already gone: ids 2 to 4
    // leave as 2,4, then id 7 sits at row 4. New objects are appended in id order, so 20 precedes
    // 30 although created after it. In the last step id 9 is reported at row 5, its place before
    // id 0 was removed, so changes are signalled ahead of removals; id 30 moves from row 7 to 6
    // before it goes.
    Step const steps[] = {
        {"rows 2, 3, 4 and 7 removed", [&] { for (unsigned int id : {7u, 2u, 3u, 4u}) remove(id); },
         "removed 2,4;4,4 inserted  changed ", {"v0", "v1", "v5", "v6", "v8", "v9"}},
        {"objects 30 and 20 created", [&] { add(30, 300); add(20, 200); },
         "removed  inserted 6,7 changed ", {"v0", "v1", "v5", "v6", "v8", "v9", "v200", "v300"}},
        {"objects 5 and 8 changed", [&] { change(8, 80); change(5, 50); },
         "removed  inserted  changed 2,2;4,4", {"v0", "v1", "v50", "v6", "v80", "v9", "v200", "v300"}},
        {"removed, changed and created at once", [&] { remove(0); change(9, 90); remove(30); add(3, 33); },
         "removed 0,0;6,6 inserted 6,6 changed 5,5", {"v1", "v50", "v6", "v80", "v90", "v200", "v33"}},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        edit(step.commit);
        EXPECT_EQ(takeSignals(), QString::fromLatin1(step.expected));
        EXPECT_EQ(names(model), step.rows);
    }
    // Object 3 was removed in the first step and created again in the last, so it now sits at the
    // end and not between 1 and 5.
    EXPECT_EQ(model.indexOf(3), 6);
    EXPECT_EQ(model.indexOf(30), -1);
    EXPECT_EQ(model.index(1, 0).data(ArchiveObjectModel::ObjectIdRole), QVariant(5u));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.close();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ArchiveObjectModelTest, ObjectsWithoutRowsOrWithoutNeedChangeQuietly)
{
    addObjects(6);
    ValueListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Only even ids get rows, so objects 1 and 3 exist in the database without being listed.
    model.open(true, [](unsigned int id) { return id % 2 == 0; });
    // Reports a change when the hundreds differ: 2 to 20 stays at 0 and is quiet, while 4 to 400
    // goes from 0 to 4.
    model.needsUpdate = [](Archive::ConstObjectPtr<Archive::ObjectBase> const& previous,
                           Archive::ConstObjectPtr<Archive::ObjectBase> const& current) {
        return Archive::ConstObjectPtr<StoredValue>(previous)->value / 100 !=
               Archive::ConstObjectPtr<StoredValue>(current)->value / 100;
    };
    ASSERT_EQ(names(model), (QStringList{"None", "v0", "v2", "v4"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Three quiet cases in one commit: a change without a row, a change that needs no update, and
    // a removal without a row.
    edit([&] {
        change(1, 10);
        change(2, 20);
        remove(3);
    });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(names(model), (QStringList{"None", "v0", "v20", "v4"})) << "renamed without a signal";
    EXPECT_EQ(Archive::ConstObjectPtr<StoredValue>(Archive::get(kValues, 2, 0))->value, 20);

    edit([&] { change(4, 400); });
    ASSERT_EQ(changed.count(), 1);
    // The "None" row takes row 0, which puts objects 0, 2 and 4 at rows 1, 2 and 3.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 3);
    EXPECT_TRUE(changed.at(0).at(2).value<QVector<int>>().isEmpty()) << "every role may have changed";
}

TEST_F(ArchiveObjectModelTest, AnswersItsRolesAndHeader)
{
    addObjects(2);
    ValueListModel model;
    model.open(true);
    QModelIndex const none = model.index(0, 0);
    QModelIndex const first = model.index(1, 0);

    QVariant const id = first.data(ArchiveObjectModel::ObjectIdRole);
    // The type matters because NoId does not fit a signed 32-bit int.
    EXPECT_EQ(id.userType(), int(QMetaType::UInt));
    EXPECT_EQ(id.toUInt(), 0u);
    EXPECT_EQ(none.data(ArchiveObjectModel::ObjectIdRole).toUInt(), NoId);
    EXPECT_EQ(first.data(Qt::DisplayRole), QVariant(QStringLiteral("v0")));
    EXPECT_FALSE(first.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), ArchiveObjectModel::ObjectIdRole).isValid());
    // There is one column, so column 1 gives an invalid index even for an existing row.
    EXPECT_FALSE(model.index(1, 1).isValid());

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowCount(first), 0) << "rows have no children";
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Name")));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // The additional role must not replace the default names, hence the check for "display".
    EXPECT_EQ(model.roleNames().value(ArchiveObjectModel::ObjectIdRole), QByteArray("objectId"));
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
}

TEST_F(ArchiveObjectModelTest, FindsAnObjectsIndexThroughProxies)
{
    addObjects(5);
    ValueListModel model;
    model.open(false);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    // Descending order lists v4, v3, v2, v1, v0, so object 3 is at row 1; the filter on top leaves
    // just v3, at row 0.
    sorted.sort(0, Qt::DescendingOrder);
    QSortFilterProxyModel filtered;
    filtered.setSourceModel(&sorted);
    filtered.setFilterFixedString(QStringLiteral("v3"));
    // Has three rows but does not come from an ArchiveObjectModel, so no object id can be found in
    // it.
    QStandardItemModel foreign(3, 1);

    struct Case {
        char const* name;
        QAbstractItemModel const* model;
        unsigned int objectId;
        int row;
    };
    // A row of -1 is what an invalid QModelIndex reports, and stands here for "not found".
    Case const cases[] = {
        {"own model", &model, 3, 3},
        {"missing id", &model, 9, -1},
        {"sorted", &sorted, 3, 1},
        {"sorted and filtered", &filtered, 3, 0},
        {"filtered out", &filtered, 4, -1},
        {"another kind of model", &foreign, 0, -1},
        {"no model", nullptr, 0, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QModelIndex const index = ArchiveObjectModel::getIndex(c.model, c.objectId);
        EXPECT_EQ(index.row(), c.row);
        if (c.row >= 0) {
            // The index has to belong to the model that was asked, not to the source beneath it,
            // or it could not be used with a proxy's view.
            EXPECT_EQ(index.model(), c.model);
            EXPECT_EQ(index.data(ArchiveObjectModel::ObjectIdRole).toUInt(), c.objectId);
        }
    }
}

TEST_F(ArchiveObjectModelTest, RemovesAndAddsRowsDirectly)
{
    addObjects(6);
    ValueListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.open(false);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Bit i stands for row i, so the size matches the six rows.
    bitvector rows(6);
    rows.set(0);
    rows.set(4);
    rows.set(5);
    // Row 0 goes first, after which the former rows 4 and 5 are rows 3 and 4, giving "0,0;3,4".
    model.removeRows(rows);
    // With no bit set there is nothing to remove and no signal may follow; the same holds for the
    // empty list given to addEntries below.
    model.removeRows(bitvector(6));
    EXPECT_EQ(spied(removed), QStringLiteral("0,0;3,4"));
    EXPECT_EQ(names(model), (QStringList{"v1", "v2", "v3"}));

    model.addEntries({});
    // Objects 40 and 41 are not in the database; the rows are added from the given id and name
    // alone, and both arrive in one signal.
    model.addEntries({{40, QStringLiteral("forty"), {}}, {41, QStringLiteral("forty-one"), {}}});
    EXPECT_EQ(spied(inserted), QStringLiteral("3,4"));
    EXPECT_EQ(names(model), (QStringList{"v1", "v2", "v3", "forty", "forty-one"}));
    EXPECT_EQ(model.indexOf(41), 4);
}

} // namespace
