/*
 * Checks the PQ settings: their defaults, the current byte form and the older one. The override
 * flag and value come first in the stream, but only from version 321 on; gain and auto-brighten
 * follow in both forms. Older input doesn't reset the pair, so a caller who needs known values
 * there must set them before reading.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/pq_settings.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

// Override on at 800 cd/m², gain 1.5, no auto brightening.
constexpr char kCurrentForm[] = "01 0320 3ff8000000000000 00";

TEST(PqSettings, DefaultsAndCurrentForm)
{
    PqSettings const defaults;
    EXPECT_FALSE(defaults.maxCllOverrideEnabled);
    EXPECT_EQ(defaults.maxCllOverride, 1000);
    EXPECT_EQ(defaults.gain, 1.0);
    EXPECT_TRUE(defaults.autoBrighten);

    PqSettings const written{true, 800, 1.5, false};
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << written; }),
              QByteArray::fromHex(kCurrentForm));
}

TEST(PqSettings, ReadsTheOverridePairOnlyFromVersion321)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        bool overrideEnabled;
        quint16 overrideValue;
    };
    Case const cases[] = {
        {"current", Halcyte::archiveVersion, kCurrentForm, true, 800},
        {"321", 321, kCurrentForm, true, 800},
        // The pair keeps what the object held before the read.
        {"320", 320, "3ff8000000000000 00", true, 1234},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from the stored form in override value, gain and brightening, so each of these
        // shows whether it was read; 1234 can only come from here.
        PqSettings value{true, 1234, 9.0, true};
        int const left = readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> value; });
        EXPECT_EQ(left, 0);
        EXPECT_EQ(value.maxCllOverrideEnabled, c.overrideEnabled);
        EXPECT_EQ(value.maxCllOverride, c.overrideValue);
        EXPECT_EQ(value.gain, 1.5);
        EXPECT_FALSE(value.autoBrighten);
    }
}

TEST(PqSettings, TruncatedInputFails)
{
    PqSettings value;
    EXPECT_EQ(errorOf([&] {
                  // Stops after two of the gain's eight bytes, with the override pair complete.
                  readFrom(QByteArray::fromHex("01 0320 3ff8"), Halcyte::archiveVersion, [&](InStream& in) { in >> value; });
              }),
              "Error reading from file");
}

} // namespace
