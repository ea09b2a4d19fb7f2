/*
 * Checks a two-way table of manufacturer ids and names that can be filled by hand, from a stream
 * or from an XML file. Whatever the source, a pair already held wins over a new one that repeats
 * its id or its name. Loading therefore merges into the table instead of replacing it, and the
 * tests compare the pairs in id order.
 */
#include <fixture_library/manufacturers_cache.h>

#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <qt_printers.h>
#include <stream_test_helpers.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

std::vector<std::pair<quint32, QString>> pairsOf(ManufacturersCache const& cache)
{
    std::vector<std::pair<quint32, QString>> pairs;
    for (auto const& pair : cache.names().left)
        pairs.emplace_back(pair.first, pair.second);
    return pairs;
}

// The QFile closes when the function returns, so the content is on disk before a caller loads it.
// The directory must outlive the use of the path.
QString writeFile(QTemporaryDir const& dir, QString const& name, QByteArray const& content)
{
    QString const path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(ManufacturersCacheTest, KeepsTheFirstPairForAnIdOrAName)
{
    ManufacturersCache cache;
    EXPECT_EQ(cache.getInstanceTag(), 1015u);
    EXPECT_TRUE(cache.insert(1, QStringLiteral("A")));
    // Names must be unique as well as ids, so id 2 cannot take "A", and the refused pair leaves
    // nothing behind.
    EXPECT_FALSE(cache.insert(2, QStringLiteral("A")));
    EXPECT_FALSE(cache.insert(1, QStringLiteral("B")));
    EXPECT_EQ(cache.getManufacturerName(1), QStringLiteral("A"));
    EXPECT_EQ(cache.getManufacturerName(2), std::nullopt);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(ManufacturersCacheTest, StreamFormRoundTripsAndMergesOnLoad)
{
    ManufacturersCache cache;
    cache.insert(0x0300, QStringLiteral("Zeta"));
    cache.insert(0x0012, QStringLiteral("Alpha"));
    QByteArray const bytes = streamBytes([&cache](BinaryOutStream& out) { cache.save(out); });
    // The form is a four-byte count, then an id and a name for each pair. The pairs go out in id
    // order, so Alpha at 0x12 precedes Zeta although Zeta was inserted first.
    QByteArray const expected = hexBytes("00000002") + hexBytes("00000012")
        + streamBytes([](BinaryOutStream& out) { out << QStringLiteral("Alpha"); }) + hexBytes("00000300")
        + streamBytes([](BinaryOutStream& out) { out << QStringLiteral("Zeta"); });
    EXPECT_EQ(bytes, expected);

    ManufacturersCache merged;
    merged.insert(0x0012, QStringLiteral("Held"));
    merged.insert(0x0099, QStringLiteral("Zeta"));
    readBytes(bytes, [&merged](BinaryInStream& in) { merged.load(in); });
    // Both incoming pairs are refused: 0x0012 is taken by "Held", and the name "Zeta" already
    // belongs to 0x0099.
    EXPECT_EQ(pairsOf(merged), (std::vector<std::pair<quint32, QString>>{{0x0012, "Held"}, {0x0099, "Zeta"}}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("cache.txt"));
    {
        TextOutStream out(1);
        out.open(path, nullptr);
        cache.save(out);
        out.close();
    }
    ManufacturersCache read;
    TextInStream in(0);
    in.open(path, 1, nullptr);
    read.load(in);
    EXPECT_EQ(pairsOf(read), pairsOf(cache));

    // Two missing bytes cut into the last name, and the load must throw instead of accepting a
    // shortened one.
    EXPECT_ANY_THROW(readBytes(bytes.left(bytes.size() - 2), [](BinaryInStream& in) {
        ManufacturersCache truncated;
        truncated.load(in);
    }));
}

TEST(ManufacturersCacheTest, LoadsManufacturersFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ManufacturersCache cache;
    cache.insert(0x0001, QStringLiteral("Held"));

    QString const good = writeFile(dir, QStringLiteral("manufacturers.xml"),
        "<?xml version=\"1.0\"?><Manufacturers>"
        "<Manufacturer Id=\"0x0001\"><Name>Other</Name></Manufacturer>"
        "<Manufacturer Id=\"0x032c\"><Name>Own</Name></Manufacturer>"
        "</Manufacturers>");
    EXPECT_TRUE(cache.load(QFileInfo(good)));
    // The file's name for 0x0001 loses to the one held, while 0x032c is new and is added.
    EXPECT_EQ(pairsOf(cache), (std::vector<std::pair<quint32, QString>>{{0x0001, "Held"}, {0x032c, "Own"}}));

    struct Case {
        char const* name;
        QString path;
    };
    // Each failure must return false and set an error text, and the two pairs loaded before must
    // remain.
    Case const failures[] = {
        {"missing", dir.filePath(QStringLiteral("absent.xml"))},
        {"malformed", writeFile(dir, QStringLiteral("bad.xml"), "<Manufacturers><Manufacturer Id=\"0x2\">")},
        {"empty", writeFile(dir, QStringLiteral("empty.xml"), QByteArray())},
    };
    for (Case const& c : failures) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(cache.load(QFileInfo(c.path)));
        EXPECT_FALSE(cache.lastError().isEmpty());
    }
    EXPECT_EQ(cache.size(), 2u);
}
