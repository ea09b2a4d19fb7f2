#include <processor_comms/direct_connect/direct_connect_files.h>
#include <processor_comms/direct_connect/direct_connect_model.h>

#include "crafted_direct_connect_list.h"
#include "debug_capture.h"
#include "qt_printers.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace DirectConnect;

class DirectConnectModelTest : public ::testing::Test
{
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("direct_connect.json")); }

    Entries saved() const
    {
        Entries entries;
        Serialisation::load(entries, file());
        return entries;
    }

    QTemporaryDir m_dir;
};

TEST_F(DirectConnectModelTest, CellsShowAndColourEntries)
{
    Model model(nullptr, file());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(model.insertRows(0, 1));
    ASSERT_TRUE(model.insertRows(1, 1));
    ASSERT_TRUE(model.setData(model.index(1, Model::AddressColumn), 0x0A000005u));
    struct Case
    {
        char const* name;
        QVariant port;
        QString shown;
        bool portRed;
    } const cases[] = {
        {"no override", QVariant(), QStringLiteral("Default"), false},
        {"low port", 80, QStringLiteral("80"), true},
        {"first free port", 1024, QStringLiteral("1024"), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(model.setData(model.index(1, Model::PortColumn), c.port));
        EXPECT_EQ(model.index(1, Model::PortColumn).data().toString(), c.shown);
        EXPECT_EQ(model.index(1, Model::PortColumn).data(Qt::EditRole), c.port);
        EXPECT_EQ(model.index(1, Model::PortColumn).data(Qt::BackgroundRole).isValid(), c.portRed);
    }
    EXPECT_EQ(model.index(0, Model::AddressColumn).data().toString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(model.index(0, Model::AddressColumn).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::darkRed));
    EXPECT_FALSE(model.index(1, Model::AddressColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(1, Model::AddressColumn).data().toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("IP Address"));
    EXPECT_FALSE(model.headerData(1, Qt::Vertical).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
}

TEST_F(DirectConnectModelTest, RowsAreInsertedOneAtATimeAndRemovedInRange)
{
    Model model(nullptr, file());
    Entries five;
    for (quint32 i = 0; i < 5; ++i)
        five.push_back({QStringLiteral("p%1").arg(i), 0x0A000001 + i, std::nullopt});
    model.appendEntries(five);
    ASSERT_TRUE(model.insertRows(2, 1));
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.getEntry(2), model.getEntry(3));
    EXPECT_FALSE(model.insertRows(0, 2));
    EXPECT_FALSE(model.insertRows(7, 1));
    EXPECT_FALSE(model.removeRows(4, 3));
    EXPECT_FALSE(model.removeRows(-1, 1));
    ASSERT_TRUE(model.removeRows(3, 3));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.getEntry(3).has_value());
    EXPECT_EQ(model.name(NetAddress(0x0A000002, 37564)), std::optional<QString>(QStringLiteral("p1")));
    EXPECT_FALSE(model.name(NetAddress(0x0A000002, 80)).has_value());
}

TEST_F(DirectConnectModelTest, ABurstOfEditsIsWrittenOnceAfterTheDelay)
{
    Model model(nullptr, file());
    model.setSaveDelay(50);
    model.insertRows(0, 1);
    model.setData(model.index(0, Model::NameColumn), QStringLiteral("Left"));
    model.setData(model.index(0, Model::AddressColumn), 0x0A000005u);
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(model.isSavePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file()); }, 5000));
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(saved()[0].name, QStringLiteral("Left"));
}

TEST_F(DirectConnectModelTest, APendingWriteHappensAtDestructionAndLoadsBack)
{
    {
        Model model(nullptr, file());
        model.appendEntries(Entries{{QStringLiteral("Right"), 0x0A000006, 6000}});
    }
    Model again(nullptr, file());
    ASSERT_EQ(again.rowCount(), 1);
    EXPECT_EQ(again.getEntry(0)->port, std::optional<quint16>(6000));
}

} // namespace

namespace {

Entries numberedEntries(int count)
{
    Entries entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({QStringLiteral("p%1").arg(i), 0x0A000001u + quint32(i), std::nullopt});
    return entries;
}

} // namespace

// A list kept by a version without the bound is kept whole: no edit writes
// back fewer entries than were read. It grows no further while it holds the
// bound or more, and every way of adding takes what it is given.
TEST_F(DirectConnectModelTest, ASavedListPastTheBoundIsKeptWholeAndTakesNoNewRows)
{
    int const read = MaximumEntries + 44;
    struct Case
    {
        char const* name;
        std::function<void(Model&)> edit;
        int rows;
    } const cases[] = {
        {"a rename", [](Model& m) { m.setData(m.index(3, Model::NameColumn), QStringLiteral("renamed")); }, read},
        {"a removal", [](Model& m) { m.removeRows(0, 1); }, read - 1},
        {"an append", [](Model& m) { m.appendEntries(numberedEntries(3)); }, read + 3},
        {"a replacement", [](Model& m) { m.setEntries(numberedEntries(read + 1)); }, read + 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Serialisation::save(numberedEntries(read), file()));
        Entries kept;
        {
            Model model(nullptr, file());
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            ASSERT_EQ(model.rowCount(), read);
            EXPECT_EQ(model.getEntry(read - 1)->name, QStringLiteral("p%1").arg(read - 1));
            EXPECT_TRUE(model.isFull());
            EXPECT_FALSE(model.insertRows(model.rowCount(), 1));
            EXPECT_FALSE(model.insertRows(0, 1));
            c.edit(model);
            EXPECT_EQ(model.rowCount(), c.rows);
            kept = model.entries();
        }
        // Written when the model goes, the edit still pending.
        Entries const written = saved();
        EXPECT_EQ(int(written.size()), c.rows);
        EXPECT_TRUE(written == kept);
    }

    // Below the bound it takes rows again, up to the bound.
    Model model(nullptr, file());
    model.setEntries(numberedEntries(MaximumEntries - 1));
    EXPECT_FALSE(model.isFull());
    EXPECT_TRUE(model.insertRows(model.rowCount(), 1));
    EXPECT_TRUE(model.isFull());
    EXPECT_FALSE(model.insertRows(model.rowCount(), 1));
}

namespace {

QByteArray directConnectModelFileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeDirectConnectModelFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// A saved list that could not be read may be all the operator has: the model
// says why in the log, takes no edit by any way and never writes the file,
// not even when it goes. A new list first keeps the file beside it under the
// next free name, and is then saved as any other.
TEST_F(DirectConnectModelTest, AListThatCannotBeReadIsNeverWrittenUntilANewListKeepsIt)
{
    QByteArray const unreadable = craftedUnreadableDirectConnectLists(MaximumFileSize).at(1).bytes;
    writeDirectConnectModelFile(file(), unreadable);
    QString const taken = m_dir.filePath(QStringLiteral("direct_connect.unreadable-1.json"));
    writeDirectConnectModelFile(taken, "another file");
    {
        LogCapture log;
        Model model(nullptr, file());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_TRUE(log.contains(QStringLiteral("The saved direct-connect list %1 could not be read: it is a version 2 "
                                                "list, written by a newer version of this software. It is kept as it "
                                                "is and not written until a new list is started.")
                                     .arg(file())
                                     .toStdString()));
        EXPECT_TRUE(model.isUnreadable());
        model.setSaveDelay(0);
        EXPECT_FALSE(model.insertRows(0, 1));
        model.appendEntries(numberedEntries(2));
        model.setEntries(numberedEntries(3));
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_FALSE(model.isSavePending());
    }
    EXPECT_EQ(directConnectModelFileBytes(file()), unreadable);

    QString const kept = m_dir.filePath(QStringLiteral("direct_connect.unreadable-2.json"));
    {
        Model model(nullptr, file());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        EXPECT_EQ(model.startNewList(), QString());
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(model.keptUnreadableFile(), kept);
        EXPECT_EQ(directConnectModelFileBytes(kept), unreadable);
        EXPECT_EQ(directConnectModelFileBytes(taken), QByteArray("another file"));
        EXPECT_FALSE(QFileInfo::exists(file()));
        EXPECT_FALSE(model.isUnreadable());
        ASSERT_TRUE(model.insertRows(0, 1));
        ASSERT_TRUE(model.setData(model.index(0, Model::NameColumn), QStringLiteral("Stage")));
        EXPECT_TRUE(model.isSavePending());
        // Once started, the new list stays: a second start changes nothing.
        EXPECT_EQ(model.startNewList(), QString());
        EXPECT_EQ(model.rowCount(), 1);
    }
    // Written when the model goes, the edit still pending.
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(saved()[0].name, QStringLiteral("Stage"));
    EXPECT_EQ(directConnectModelFileBytes(kept), unreadable);
}

namespace {

QByteArray namedEntryText(QByteArray const& name, QByteArray const& address)
{
    return R"({"name":")" + name + R"(","address":")" + address + R"("})";
}

// A list of one entry with the name given and then entries without a name,
// as a hand or another program keeps them, filling the reader's bound.
QByteArray listAtTheBound(QByteArray const& nameByte, int nameless)
{
    QByteArray tail;
    for (int i = 0; i < nameless; ++i)
        tail += R"(,{"address":"10.0.1.)" + QByteArray::number(i % 250) + R"("})";
    tail += "]}";
    QByteArray const head(R"({"version":1,"entries":[)");
    int const nameLength = int(MaximumFileSize) - head.size() - tail.size() - namedEntryText("", "10.0.0.1").size();
    return head + namedEntryText(nameByte.repeated(nameLength), "10.0.0.1") + tail;
}

Entries readBack(QString const& path)
{
    Entries read;
    EXPECT_EQ(readEntriesFile(read, path), QString());
    return read;
}

} // namespace

// A list read at the bound, with entries that have no name, is written back
// within it after a Remove, and read back whole.
TEST_F(DirectConnectModelTest, AListReadAtTheBoundIsWrittenBackWithinIt)
{
    QByteArray const atTheBound = listAtTheBound("a", 1000);
    ASSERT_EQ(atTheBound.size(), MaximumFileSize);
    writeDirectConnectModelFile(file(), atTheBound);
    Entries kept;
    {
        Model model(nullptr, file());
        ASSERT_FALSE(model.isUnreadable()) << model.unreadableReason().toStdString();
        ASSERT_EQ(model.rowCount(), 1001);
        ASSERT_TRUE(model.removeRows(500, 1));
        kept = model.entries();
    }
    // Written when the model goes, the removal still pending.
    Entries const read = readBack(file());
    EXPECT_EQ(read.size(), kept.size());
    EXPECT_TRUE(read == kept);
}

// Near the bound, every way of changing the list that would write it past
// the bound is refused and says why, and the list and its file stay as they
// were; a change that ends at the bound is made. A list read from text
// shorter than it is written as (control characters in a name, which are
// written escaped) takes no change that leaves it past the bound, not even a
// removal, and takes one that brings it within.
TEST_F(DirectConnectModelTest, AChangeThatWouldWriteTheListPastTheBoundIsRefused)
{
    // 200 entries with long names, written two bytes short of the bound.
    Entries nearly;
    for (int i = 0; i < 200; ++i)
        nearly.push_back({QString(83000, QLatin1Char('a' + i % 26)), 0x0A000001u + quint32(i), std::nullopt});
    qint64 const short2 = MaximumFileSize - 2
                          - QJsonDocument(Serialisation::serialise(nearly)).toJson(QJsonDocument::Compact).size();
    nearly.modify(nearly.begin(), [&](Entry& e) { e.name += QString(int(short2), QLatin1Char('z')); });
    ASSERT_TRUE(Serialisation::save(nearly, file()));
    ASSERT_EQ(QFileInfo(file()).size(), MaximumFileSize - 2);
    QByteArray const bytes = directConnectModelFileBytes(file());
    QString const refusal = QStringLiteral("the connection list would be saved larger than 16 MiB, too large to be "
                                           "read back");
    struct Case
    {
        char const* name;
        std::function<bool(Model&)> change;
    } const cases[] = {
        {"a rename three letters longer",
         [](Model& m) { return m.setData(m.index(1, Model::NameColumn), m.getEntry(1)->name + QStringLiteral("abc")); }},
        {"an added row", [](Model& m) { return m.insertRows(m.rowCount(), 1); }},
        {"a duplicated row", [](Model& m) { return m.insertRows(3, 1); }},
        {"an address three digits longer",
         [](Model& m) { return m.setData(m.index(0, Model::AddressColumn), 0x640000FFu); }},
        {"an append", [](Model& m) { return m.appendEntries(Entries{{QString(), 0x0A000001, std::nullopt}}); }},
        {"a replacement",
         [&](Model& m) {
             Entries more = nearly;
             more.push_back({QString(), 0x0A000001, std::nullopt});
             return m.setEntries(more);
         }},
    };
    {
        Model model(nullptr, file());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_EQ(model.rowCount(), 200);
        model.setSaveDelay(0);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(c.change(model));
            EXPECT_EQ(model.sizeRefusal(), refusal);
            EXPECT_TRUE(model.entries() == nearly);
            EXPECT_FALSE(model.isSavePending());
        }
        // Two digits more end at the bound.
        ASSERT_TRUE(model.setData(model.index(0, Model::AddressColumn), 0x0A000064u));
        EXPECT_EQ(model.sizeRefusal(), QString());
        EXPECT_EQ(model.writtenSize(), MaximumFileSize);
        EXPECT_EQ(directConnectModelFileBytes(file()), bytes);
    }
    Entries const read = readBack(file());
    ASSERT_EQ(read.size(), 200u);
    EXPECT_EQ(read[0].ip, 0x0A000064u);

    QByteArray const longer = listAtTheBound("\x01", 2);
    writeDirectConnectModelFile(file(), longer);
    {
        Model model(nullptr, file());
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_GT(model.writtenSize(), MaximumFileSize);
        model.setSaveDelay(0);
        EXPECT_FALSE(model.removeRows(2, 1));
        EXPECT_EQ(model.sizeRefusal(), refusal);
        EXPECT_FALSE(model.isSavePending());
    }
    EXPECT_EQ(directConnectModelFileBytes(file()), longer);
    {
        Model model(nullptr, file());
        EXPECT_TRUE(model.removeRows(0, 1));
        EXPECT_EQ(model.sizeRefusal(), QString());
    }
    EXPECT_EQ(readBack(file()).size(), 2u);
}
