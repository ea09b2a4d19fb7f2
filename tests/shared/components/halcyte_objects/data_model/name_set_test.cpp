/*
 * Checks a set of five names: which ways of filling it clean the text, how gaps are counted and
 * how it streams. setEntry, the five-string constructor and cleanString trim the text and cut it
 * to 63 characters, while the single-name constructor and load take it as it is. A set can
 * therefore hold longer or padded names, and saving and loading keeps a long one unchanged.
 */
#include <halcyte_objects/data_model/name_set.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString const seventy = QString(70, QLatin1Char('n'));
QString const sixtyThree = QString(63, QLatin1Char('n'));

TEST(NameSet, NormalisingOperationsTrimAndCut)
{
    struct Case {
        char const* name;
        QString text;
        QString stored;
    };
    // Trimming comes before cutting: three spaces and 70 letters give 63 letters, where cutting
    // first would leave only 60.
    Case const cases[] = {
        {"spaces on both sides", QStringLiteral("  Panel A \t"), QStringLiteral("Panel A")},
        {"inner space and case kept", QStringLiteral("a  B c"), QStringLiteral("a  B c")},
        {"over 63 characters", seventy, sixtyThree},
        {"cut after trimming", QStringLiteral("   ") + seventy, sixtyThree},
        {"exactly 63", sixtyThree, sixtyThree},
        {"spaces only", QStringLiteral("   "), QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NameSet names;
        names.setEntry(c.text, 2);
        EXPECT_EQ(names.entry(2), c.stored);

        NameSet const fromArray({c.text, c.text, c.text, c.text, c.text});
        for (unsigned int i = 0; i < NameSet::entryCount; ++i)
            EXPECT_EQ(fromArray.entry(i), c.stored);

        QString cleaned = c.text;
        NameSet::cleanString(cleaned);
        EXPECT_EQ(cleaned, c.stored);
    }
}

TEST(NameSet, SingleNameConstructorAndLoadKeepTheirInput)
{
    NameSet const padded(QStringLiteral(" Wide "));
    for (QString const& entry : padded.entries())
        EXPECT_EQ(entry, QStringLiteral(" Wide "));

    NameSet const longName(seventy);
    EXPECT_EQ(longName.entry(0).size(), 70);

    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { longName.save(out); });
    NameSet loaded(QStringLiteral("x"));
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded, longName);
}

TEST(NameSet, IndexBeyondTheFifthEntryChangesNothing)
{
    NameSet names(QStringLiteral("Same"));
    // Valid indices are 0 to 4. Writing to 5 is ignored and reading it gives an empty string, with
    // no exception.
    names.setEntry(QStringLiteral("Other"), 5);
    EXPECT_EQ(names, NameSet(QStringLiteral("Same")));
    EXPECT_TRUE(names.entry(5).isEmpty());
}

TEST(NameSet, CountsEmptyEntries)
{
    std::unique_ptr<NameSet> const made(static_cast<NameSet*>(createNameSet()));
    EXPECT_EQ(made->missingCount(), 5);
    made->setEntry(QStringLiteral("Full"), 0);
    made->setEntry(QStringLiteral("Mid"), 2);
    EXPECT_EQ(made->missingCount(), 3);
    // Trimming turns the two spaces into an empty name, so entry 0 counts as missing again and the
    // count goes from 3 to 4.
    made->setEntry(QStringLiteral("  "), 0);
    EXPECT_EQ(made->missingCount(), 4);
}

TEST(NameSet, StreamsFiveUntaggedStringsInOrder)
{
    NameSet names;
    names.setEntry(QStringLiteral("A"), 0);
    names.setEntry(QStringLiteral("B"), 4);
    // Each string is a 32-bit length in bytes and then big-endian UTF-16, so A is 00000002 0041; a
    // null string is the length ffffffff alone.
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { names.save(out); });
    // Entries never set are null strings.
    EXPECT_EQ(bytes, hexBytes("00000002" "0041"
                              "ffffffff" "ffffffff" "ffffffff"
                              "00000002" "0042"));

    // Filled beforehand, so the three null entries must replace old text too.
    NameSet loaded(QStringLiteral("stale"));
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded, names);
    EXPECT_THROW(readFrom(bytes.left(bytes.size() - 1), 502, [&](InStream& in) { loaded.load(in); }),
                 std::runtime_error);
}

} // namespace
