/*
 * Checks how a masking preset streams by itself and as an owned part inside other data. Saving a
 * preset writes the tag 00c9 and then its properties; as an owned part it has its own tag 00c8 in
 * front, from which readOwnedObject creates it. Damaged parts must throw, and for two of them the
 * exact message is fixed, since it tells a class that can't be made from one that isn't wanted
 * here.
 */
#include <halcyte_objects/data_model/obsolete_masking_preset.h>

#include <gorvik_core/io/owned_object_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

ObsoleteMaskingPreset samplePreset()
{
    ObsoleteMaskingPreset preset;
    ObsoleteMaskProperties& p = preset.properties;
    // The numbers differ from field to field, so a swap in save or load can't go unnoticed; -1
    // must come out as ffffffff.
    p.flag = true;
    p.firstByte = 0x11;
    p.id = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    // Built from two corners, the rectangle streams as left, top, right, bottom: 1, 2, 3, 4.
    p.area = QRect(QPoint(1, 2), QPoint(3, 4));
    p.secondByte = 0x22;
    p.firstInt = -1;
    p.secondInt = 5;
    p.word = 0x01020304;
    return preset;
}

// The properties in their stream order: the byte before the bool, the
// rectangle before the id.
char const* const kPropertiesHex = "11"
                                   "01"
                                   "00000001" "00000002" "00000003" "00000004"
                                   "00112233445566778899aabbccddeeff"
                                   "22"
                                   "ffffffff"
                                   "00000005"
                                   "01020304";

TEST(ObsoleteMaskingPreset, StreamFormIsThePropertiesFramedByTheirTag)
{
    ObsoleteMaskingPreset const preset = samplePreset();
    QByteArray const properties = hexBytes(kPropertiesHex);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { preset.properties.save(out); }), properties);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { preset.save(out); }), hexBytes("00c9") + properties);

    ObsoleteMaskingPreset loaded;
    EXPECT_EQ(readFrom(hexBytes("00c9") + properties, 450, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded, preset);
}

// A preset meets the part as an owned part: made from its tag, or the null tag.
TEST(ObsoleteMaskingPreset, ReadAsAnOwnedPartAndDropped)
{
    // A byte placed after the part. Reading it as 7f shows that the part took exactly its own
    // bytes, also when the tag says there is none.
    QByteArray const trailing = hexBytes("7f");
    struct Case {
        char const* name;
        QByteArray bytes;
        bool present;
    };
    Case const cases[] = {
        {"present", hexBytes("00c8") + hexBytes("00c9") + hexBytes(kPropertiesHex) + trailing, true},
        {"absent", hexBytes("0012") + trailing, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ObsoleteMaskingPreset> part;
        quint8 after = 0;
        EXPECT_EQ(readFrom(c.bytes, 420, [&](InStream& in) {
                      part = readOwnedObject<ObsoleteMaskingPreset>(in);
                      in >> after;
                  }),
                  0);
        EXPECT_EQ(after, 0x7f);
        ASSERT_EQ(part != nullptr, c.present);
        if (part) {
            EXPECT_EQ(*part, samplePreset());
        }
    }
}

TEST(ObsoleteMaskingPreset, DamagedPartsThrow)
{
    QByteArray const whole = hexBytes("00c8") + hexBytes("00c9") + hexBytes(kPropertiesHex);
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* error; // empty: any stream error
    };
    // With both tags in front the rectangle begins at byte 6, so 12 bytes end in the middle of its
    // second coordinate. Tag 0095 is 149, the registered FixTemplateKey, so the tag itself is
    // valid but the class isn't the requested one.
    Case const cases[] = {
        {"only the tag", whole.left(2), ""},
        {"cut in the rectangle", whole.left(12), ""},
        {"cut before the last word", whole.left(whole.size() - 1), ""},
        {"wrong inner tag", hexBytes("00c8") + hexBytes("00ca") + hexBytes(kPropertiesHex), ""},
        {"properties without their preset", hexBytes("00c9") + hexBytes(kPropertiesHex),
         "Trying to make an abstract object, id 201"},
        {"another class's tag", hexBytes("0095") + hexBytes("12032c34"), "Unexpected class for id 149"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const error = errorOf([&] {
            readFrom(c.bytes, 420, [&](InStream& in) { readOwnedObject<ObsoleteMaskingPreset>(in); });
        });
        EXPECT_NE(error, "(no exception)");
        // For the rows with an empty text it is enough that something was thrown.
        if (*c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
}

} // namespace
