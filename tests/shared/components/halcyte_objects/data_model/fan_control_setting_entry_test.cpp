/*
 * Checks a fan setting entry, a numeric code with a name, and its stream form: one byte of code,
 * then the name as a length and big-endian UTF-16 text. The three standard entries are compared
 * byte for byte and loaded back.
 */
#include <halcyte_objects/data_model/fan_control_setting_entry.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FanControlSettingEntry, DefaultHasCode255AndANullName)
{
    std::unique_ptr<FanControlSettingEntry> const made(
        static_cast<FanControlSettingEntry*>(createFanControlSettingEntry()));
    EXPECT_EQ(made->value, 0xFFu);
    EXPECT_TRUE(made->name.isNull());
    EXPECT_EQ(made->getInstanceTag(), 283u);
    // ffffffff in place of a length marks a null string, which Qt streams differently from an
    // empty one.
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { made->save(out); }), hexBytes("ff" "ffffffff"));
}

TEST(FanControlSettingEntry, StandardEntriesStreamAsCodeThenName)
{
    struct Case {
        FanControlSettingEntry const& entry;
        char const* bytes;
    };
    // The length counts bytes, not characters: the four letters of Auto take 8.
    Case const cases[] = {
        {FanControlSettingEntry::autoFanSetting, "00" "00000008" "004100750074006f"},
        {FanControlSettingEntry::offFanSetting, "01" "00000006" "004f00660066"},
        {FanControlSettingEntry::onFanSetting, "02" "00000004" "004f006e"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bytes);
        QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { c.entry.save(out); });
        EXPECT_EQ(bytes, hexBytes(c.bytes));
        FanControlSettingEntry loaded;
        EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded, c.entry);
    }
}

TEST(FanControlSettingEntry, CodeIsStreamedInEightBits)
{
    // Saving keeps the low 8 bits of the code, so 0x1234 comes back as 0x34.
    FanControlSettingEntry const wide(0x1234, QStringLiteral("W"));
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { wide.save(out); });
    FanControlSettingEntry loaded;
    readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); });
    EXPECT_EQ(loaded.value, 0x34u);
    // Three bytes hold the code and half of the 4-byte length.
    EXPECT_THROW(readFrom(bytes.left(3), 502, [&](InStream& in) { loaded.load(in); }), std::runtime_error);
}

} // namespace
