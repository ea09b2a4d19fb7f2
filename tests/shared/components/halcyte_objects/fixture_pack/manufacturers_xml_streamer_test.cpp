/*
 * Tests saving a manufacturer table as XML and loading it back, including how ids are parsed,
 * which entries are dropped and which error a malformed document gives. The helpers turn tables
 * into plain lists of pairs, which compare easily, and run the streamer over in-memory buffers.
 * Most load tests supply only the elements inside the root and let a helper wrap them, while the
 * malformed cases pass whole documents.
 */
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<quint32, QString>>;

Pairs pairsOf(ManufacturerMap const& table)
{
    // Walks the table from its id side, so the pairs come out in ascending id order however they
    // were inserted.
    Pairs pairs;
    for (auto const& pair : table.left)
        pairs.emplace_back(pair.first, pair.second);
    return pairs;
}

ManufacturerMap tableOf(Pairs const& pairs)
{
    // A pair whose id or name is already present is silently skipped, so the table can be smaller
    // than the list.
    ManufacturerMap table;
    for (auto const& [id, name] : pairs)
        table.insert(ManufacturerMap::value_type(id, name));
    return table;
}

QByteArray saved(ManufacturerMap const& table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ManufacturersXmlStreamer streamer(60);
    // A non-fatal check is needed here, because the ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_TRUE(streamer.save(&buffer, table));
    return bytes;
}

// Takes the document by value because QBuffer needs a modifiable array that outlives the read. The
// pairs go into the table, and the result holds success and the error message.
std::pair<bool, QString> loadInto(QByteArray document, ManufacturerMap& table)
{
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    ManufacturersXmlStreamer streamer(60);
    return streamer.load(&buffer, table);
}

Pairs loaded(char const* body)
{
    ManufacturerMap table;
    auto const [ok, message]
        = loadInto(QByteArray("<?StreamVersion 60?><Manufacturers>") + body + "</Manufacturers>", table);
    EXPECT_TRUE(ok) << message.toStdString();
    return pairsOf(table);
}

TEST(ManufacturersXmlStreamer, WritesIdsAsZeroFilledLowerCaseHexInAscendingOrder)
{
    // Given out of order to show the sorting. Ids are padded to four hex digits, so 7 becomes
    // 0x0007, while 0x12345 keeps all five.
    ManufacturerMap const table = tableOf(
        {{0x12345, QStringLiteral("Wide")}, {7, QStringLiteral("Seven & Co")}, {0xABCD, QStringLiteral("Abcd")}});
    EXPECT_EQ(saved(table),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<?StreamVersion 60?>\n"
                   "<Manufacturers>\n"
                   "    <Manufacturer Id=\"0x0007\">\n"
                   "        <Name>Seven &amp; Co</Name>\n"
                   "    </Manufacturer>\n"
                   "    <Manufacturer Id=\"0xabcd\">\n"
                   "        <Name>Abcd</Name>\n"
                   "    </Manufacturer>\n"
                   "    <Manufacturer Id=\"0x12345\">\n"
                   "        <Name>Wide</Name>\n"
                   "    </Manufacturer>\n"
                   "</Manufacturers>\n"));

    ManufacturerMap back;
    EXPECT_TRUE(loadInto(saved(table), back).first);
    EXPECT_EQ(pairsOf(back), pairsOf(table));
    // An empty table still writes the root, as a self-closed element.
    EXPECT_EQ(saved(ManufacturerMap()),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<?StreamVersion 60?>\n"
                   "<Manufacturers/>\n"));
}

TEST(ManufacturersXmlStreamer, ReadsIdsWithCStylePrefixes)
{
    struct Case {
        char const* text;
        quint32 id;
    };
    // The prefix picks the base: 0x is hex and a leading 0 is octal, so "052" is 5 * 8 + 2 = 42
    // and "089" is invalid. Text that isn't a number, is negative or exceeds 32 bits gives id 0,
    // yet the entry is kept.
    Case const cases[] = {
        {"0x2A", 42},
        {"0X2a", 42},
        {"42", 42},
        {"052", 42},
        {"xyz", 0},
        {"", 0},
        {"0", 0},
        {"0x", 0},
        {"4294967295", 0xFFFFFFFF},
        {"4294967296", 0},
        {"-1", 0},
        {"089", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray const body = QByteArray("<Manufacturer Id=\"") + c.text + "\"><Name>N</Name></Manufacturer>";
        EXPECT_EQ(loaded(body.constData()), (Pairs{{c.id, QStringLiteral("N")}}));
    }
}

TEST(ManufacturersXmlStreamer, FirstPairForAnIdOrANameWins)
{
    // "3" equals 0x0003, so the second element collides by id, and the third collides by name. The
    // last one loads despite its different letter case, as element and attribute names match
    // either way.
    EXPECT_EQ(loaded("<Manufacturer Id=\"0x0003\"><Name>Three</Name></Manufacturer>"
                     "<Manufacturer Id=\"3\"><Name>Other</Name></Manufacturer>"
                     "<Manufacturer Id=\"0x0001\"><Name>Three</Name></Manufacturer>"
                     "<manufacturer id=\"2\"><NAME>Two</NAME></manufacturer>"),
        (Pairs{{2, QStringLiteral("Two")}, {3, QStringLiteral("Three")}}));
}

TEST(ManufacturersXmlStreamer, DropsElementsMissingTheirIdOrName)
{
    // Bad entries are left out without failing the load. An unknown child such as Other is skipped
    // and the Name after it is still read, but an unknown element in place of Manufacturer is
    // dropped with its contents.
    EXPECT_EQ(loaded("<Manufacturer Id=\"5\"><Name>Five</Name></Manufacturer>"
                     "<Manufacturer><Name>No id</Name></Manufacturer>"
                     "<Manufacturer Id=\"6\"/>"
                     "<Manufacturer Id=\"7\"><Other>x</Other><Name>Seven</Name></Manufacturer>"
                     "<Unknown Id=\"8\"><Name>Eight</Name></Unknown>"),
        (Pairs{{5, QStringLiteral("Five")}, {7, QStringLiteral("Seven")}}));
}

TEST(ManufacturersXmlStreamer, MalformedDocumentsFailWithTheReaderError)
{
    struct Case {
        char const* name;
        char const* document;
        char const* message;
    };
    Case const cases[] = {
        {"name holding an element",
            "<Manufacturers><Manufacturer Id=\"1\"><Name>a<b/></Name></Manufacturer></Manufacturers>",
            "Expected character data."},
        {"truncated", "<Manufacturers><Manufacturer Id=\"1\"><Name>a", "Premature end of document."},
        {"not xml", "Id,Name\n1,One\n", "Error near line 1: Start tag expected."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ManufacturerMap table;
        auto const [ok, message] = loadInto(c.document, table);
        EXPECT_FALSE(ok);
        // The whole message is compared, so a change in the reader's wording fails this test.
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
}

TEST(ManufacturersXmlStreamer, ReadsALargeTable)
{
    ManufacturerMap table;
    // Ids and names are all distinct, so no insert is refused and the count of 5000 holds. The
    // largest id is 4999 * 7 = 34993.
    for (quint32 id = 0; id < 5000; ++id)
        table.insert(ManufacturerMap::value_type(id * 7, QStringLiteral("Maker %1").arg(id)));
    ManufacturerMap back;
    EXPECT_TRUE(loadInto(saved(table), back).first);
    EXPECT_EQ(back.size(), 5000u);
    EXPECT_EQ(pairsOf(back), pairsOf(table));
}

} // namespace
