/*
 * Checks the operating mode record: its defaults, the two shared modes, its stream form and how
 * older streams load. A record is an id byte, a description and, in streams newer than version
 * 385, the tagged set of names. An older stream leaves the names the object already had, so the
 * outcome of such a load depends on the state of the object before it.
 */
#include <halcyte_objects/data_model/operating_mode_entry.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OperatingModeEntry, DefaultIsANewModeWithId255)
{
    std::unique_ptr<OperatingModeEntry> const made(static_cast<OperatingModeEntry*>(createOperatingModeEntry()));
    EXPECT_EQ(made->operatingModeId, 255);
    EXPECT_EQ(made->names, NameSet(QStringLiteral("New Operating Mode")));
    EXPECT_TRUE(made->description.isEmpty());
    EXPECT_EQ(made->getInstanceTag(), 267u);
}

TEST(OperatingModeEntry, ProcessWideModes)
{
    struct Case {
        OperatingModeEntry const& entry;
        int id;
        char const* full;
        char const* variant;
        char const* description;
    };
    Case const cases[] = {
        {OperatingModeEntry::normalMode, 0, "Normal Mode", "Normal", "A general use mode"},
        {OperatingModeEntry::errorDetectMode, 1, "LED Error Detection Mode", "LED Error Detection",
         "Special mode for LED error detection"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(c.entry.operatingModeId, c.id);
        EXPECT_EQ(c.entry.names.entry(0), QLatin1String(c.full));
        // Entry 0 holds the full name and the other four the short one, so the loop starts at 1.
        for (unsigned int i = 1; i < NameSet::entryCount; ++i)
            EXPECT_EQ(c.entry.names.entry(i), QLatin1String(c.variant));
        EXPECT_EQ(c.entry.description, QLatin1String(c.description));
    }
}

TEST(OperatingModeEntry, WritesIdDescriptionThenTaggedNames)
{
    // A single name fills all five entries, hence 004d five times; 010a is 266, the tag of the
    // name set.
    OperatingModeEntry const entry(3, NameSet(QStringLiteral("M")), QStringLiteral("d"));
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { entry.save(out); });
    EXPECT_EQ(bytes, hexBytes("03"
                              "00000002" "0064"
                              "010a"
                              "00000002004d" "00000002004d" "00000002004d" "00000002004d" "00000002004d"));
}

TEST(OperatingModeEntry, NamesAreReadAfterVersion385)
{
    OperatingModeEntry const stored(7, NameSet(QStringLiteral("Stored")), QStringLiteral("Text"));
    QByteArray const current = bytesWritten(502, [&](OutStream& out) { stored.save(out); });
    // Cuts off everything after the description: one id byte, four length bytes and eight for the
    // four UTF-16 characters of Text, 13 in all.
    QByteArray const withoutNames = current.left(1 + 4 + 8);

    struct Case {
        quint16 version;
        QByteArray bytes;
        NameSet names;
    };
    NameSet const before(QStringLiteral("Before"));
    Case const cases[] = {
        {380, withoutNames, before},
        {385, withoutNames, before},
        {386, current, stored.names},
        {502, current, stored.names},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        // Holds names other than the stored ones, so that kept and loaded names can be told apart.
        OperatingModeEntry loaded(1, before, QString());
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.operatingModeId, 7);
        EXPECT_EQ(loaded.description, QStringLiteral("Text"));
        EXPECT_EQ(loaded.names, c.names);
    }
}

TEST(OperatingModeEntry, MalformedStreamsThrow)
{
    OperatingModeEntry const stored = OperatingModeEntry::normalMode;
    QByteArray const current = bytesWritten(502, [&](OutStream& out) { stored.save(out); });
    QByteArray wrongTag = current;
    // The id is 0, the description's length is 24 in hex and its text is plain ASCII, so 010a is
    // first found at the tag. Changing the high byte gives 020a.
    wrongTag[int(current.indexOf(hexBytes("010a")))] = 0x02;
    for (QByteArray const& bytes : {current.left(current.size() - 2), wrongTag}) {
        OperatingModeEntry loaded;
        EXPECT_THROW(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), std::runtime_error);
    }
}

} // namespace
