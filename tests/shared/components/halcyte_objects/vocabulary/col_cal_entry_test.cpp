#include <halcyte_objects/vocabulary/col_cal_entry.h>

#include <stream_test_helpers.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

ColCalEntry sampleEntry()
{
    ColCalEntry entry;
    entry.id = 0x01020304;
    entry.name = QStringLiteral("Warm");
    entry.format = CalibrationType::Gravisk;
    entry.scope = ScopeType::Processor;
    entry.hasMlcData = true;
    return entry;
}

ColCalEntry readAt(quint16 version, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(version);
    in.setBuffer(buffer);
    ColCalEntry entry;
    entry.load(in);
    EXPECT_TRUE(buffer.atEnd());
    return entry;
}

TEST(ColCalEntry, DefaultsToAnUnsetUncalibratedEntryForAll)
{
    std::unique_ptr<ColCalEntry> const entry(static_cast<ColCalEntry*>(createColCalEntry()));
    EXPECT_EQ(entry->id, 0xFFFFFFFFu);
    EXPECT_TRUE(entry->name.isEmpty());
    EXPECT_EQ(entry->format, CalibrationType::Uncalibrated);
    EXPECT_EQ(entry->scope, ScopeType::All);
    EXPECT_FALSE(entry->hasMlcData);
    EXPECT_EQ(ColCalEntry::_getClassTag(), 148u);
    EXPECT_EQ(entry->getInstanceTag(), 148u);
}

TEST(ColCalEntry, WritesScopeBeforeFormat)
{
    QByteArray const bytes = streamBytes([](BinaryOutStream& out) { sampleEntry().save(out); });
    QByteArray const expected = hexBytes("01020304"
                                         "00000008" "005700610072006d"
                                         "00000002"
                                         "00000004"
                                         "01");
    EXPECT_EQ(bytes, expected);
}

TEST(ColCalEntry, ReadsTheFlagFromVersion408)
{
    ColCalEntry const sample = sampleEntry();
    QByteArray const current = streamBytes([&](BinaryOutStream& out) { sample.save(out); });

    for (quint16 version : {quint16(408), quint16(502)}) {
        SCOPED_TRACE(version);
        ColCalEntry const entry = readAt(version, current);
        EXPECT_EQ(entry.id, sample.id);
        EXPECT_EQ(entry.name, sample.name);
        EXPECT_EQ(entry.format, sample.format);
        EXPECT_EQ(entry.scope, sample.scope);
        EXPECT_TRUE(entry.hasMlcData);
    }

    // Older streams end before the flag, which keeps its default.
    ColCalEntry const old = readAt(407, current.left(current.size() - 1));
    EXPECT_EQ(old.scope, ScopeType::Processor);
    EXPECT_EQ(old.format, CalibrationType::Gravisk);
    EXPECT_FALSE(old.hasMlcData);
}

TEST(ColCalEntry, TruncatedStreamThrows)
{
    QByteArray const bytes = streamBytes([](BinaryOutStream& out) { sampleEntry().save(out); });
    EXPECT_THROW(readAt(502, bytes.left(bytes.size() - 3)), std::runtime_error);
}

} // namespace
