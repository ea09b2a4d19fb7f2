/*
 * Checks that the HDR settings stream as one format byte followed by the PQ settings, and that the
 * stream version reaches the nested PQ read, whose override pair is absent in version 320.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/hdr_settings.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(HdrSettings, FormatThenPqSettingsInEachVersion)
{
    HdrSettings const written{3, {true, 800, 1.5, false}};
    QByteArray const current = QByteArray::fromHex("03 01 0320 3ff8000000000000 00");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << written; }), current);

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        bool overrideEnabled;
        quint16 overrideValue;
    };
    // The old form has 10 bytes, the current one 13. Since value starts out default-constructed,
    // the 320 row expects the default pair, off and 1000, and not the written one, on and 800.
    Case const cases[] = {
        {"current", Halcyte::archiveVersion, current, true, 800},
        {"320: no override pair", 320, QByteArray::fromHex("03 3ff8000000000000 00"), false, 1000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HdrSettings value;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { in >> value; }), 0);
        EXPECT_EQ(value.hdrFormat, 3);
        EXPECT_EQ(value.pq.maxCllOverrideEnabled, c.overrideEnabled);
        EXPECT_EQ(value.pq.maxCllOverride, c.overrideValue);
        EXPECT_EQ(value.pq.gain, 1.5);
        EXPECT_FALSE(value.pq.autoBrighten);
    }
}

} // namespace
