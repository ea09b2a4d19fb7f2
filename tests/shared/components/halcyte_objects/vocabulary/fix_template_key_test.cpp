/*
 * Pins how a four-byte template key looks in each of its forms: in memory, as hex and user text,
 * as a file name, in a binary stream, in a variant and in debug output. The forms do not agree on
 * the order of the parts or on their number base, so each has its own test with literal
 * expectations. Parsing and loading are checked as the reverse of formatting and saving, including
 * short and unreadable input.
 */
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <halcyte_objects/vocabulary/file_type.h>

#include <stream_test_helpers.h>

#include <qt_printers.h>

#include <QDebug>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Found by argument-dependent lookup, so it lives beside the key.
void PrintTo(FixTemplateKey const& key, std::ostream* os)
{
    *os << key.toHexString().toStdString();
}

namespace {

// Default construction gives the unset state, which is also what parsing returns for text of the
// wrong length.
FixTemplateKey const unsetKey;

TEST(FixTemplateKey, UnsetKeyHasEveryBitSet)
{
    // The factory's result is cast down to the key type and owned by the unique_ptr, which deletes
    // it when the test ends.
    std::unique_ptr<FixTemplateKey> const made(static_cast<FixTemplateKey*>(createFixTemplateKey()));
    EXPECT_EQ(*made, FixTemplateKey(0xFFFF, 0xFF, 0xFF));
    EXPECT_EQ(unsetKey, FixTemplateKey(0xFFFF, 0xFF, 0xFF));
    EXPECT_EQ(FixTemplateKey::_getClassTag(), 149u);
    EXPECT_EQ(made->getInstanceTag(), 149u);
}

TEST(FixTemplateKey, PacksManufacturerFamilyProductIntoFourBytes)
{
    static_assert(sizeof(FixTemplateKey) == 4);
    FixTemplateKey const key(0x032C, 0x12, 0x34);
    quint32 packed = 0;
    // Copying the bytes into an integer shows the layout without a cast between unrelated types.
    // The manufacturer fills the upper 16 bits, then family, then product: 0x032C, 0x12 and 0x34
    // read back as 0x032C1234.
    std::memcpy(&packed, &key, sizeof packed);
    EXPECT_EQ(packed, 0x032C1234u);
}

TEST(FixTemplateKey, TextForms)
{
    struct Case {
        FixTemplateKey key;
        char const* hex;
        char const* user;
        char const* definitionFile;
    };
    // The hex form has a fixed width of eight lower-case digits. The user form keeps the
    // manufacturer in hex but writes family and product in decimal with at least two digits, so
    // 0x12 becomes 18, 7 becomes 07 and 100 stays 100.
    Case const cases[] = {
        {{0x032C, 0x12, 0x34}, "032c1234", "0x032c,18,52", "032c1234.qfd"},
        {FixTemplateKey::kryneKey, "09b40505", "0x09b4,05,05", "09b40505.qfd"},
        {FixTemplateKey::quibKey, "032cffff", "0x032c,255,255", "032cffff.qfd"},
        {unsetKey, "ffffffff", "0xffff,255,255", "ffffffff.qfd"},
        {{0x0000, 0x07, 100}, "00000764", "0x0000,07,100", "00000764.qfd"},
        {{0xABCD, 200, 0}, "abcdc800", "0xabcd,200,00", "abcdc800.qfd"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(c.key.toHexString(), QString::fromLatin1(c.hex));
        EXPECT_EQ(c.key.toUserString(), QString::fromLatin1(c.user));
        EXPECT_EQ(FixTemplateKey::getFixtureFilename(c.key, FileType::FixtureDefinition), QString::fromLatin1(c.definitionFile));
        // Parsing must undo the hex form in either letter case.
        EXPECT_EQ(FixTemplateKey::fromHexString(c.key.toHexString()), c.key);
        EXPECT_EQ(FixTemplateKey::fromHexString(c.key.toHexString().toUpper()), c.key);
    }
}

TEST(FixTemplateKey, FileNamesTakeTheKindsSuffix)
{
    FixTemplateKey const key(0x032C, 0x12, 0x34);
    EXPECT_EQ(FixTemplateKey::getFixtureFilename(key, FileType::FixtureConfig), QStringLiteral("032c1234.qfc"));
    EXPECT_EQ(FixTemplateKey::getFixtureFilename(key, FileType(99)), QStringLiteral("032c1234.???"));
}

TEST(FixTemplateKey, ManufacturerIdHexText)
{
    EXPECT_EQ(FixTemplateKey::getManuIdHexStr(812), QStringLiteral("0x032c"));
    EXPECT_EQ(FixTemplateKey::getManuIdHexStr(0), QStringLiteral("0x0000"));
    EXPECT_EQ(FixTemplateKey::getManuIdHexStr(0xFFFF), QStringLiteral("0xffff"));
}

TEST(FixTemplateKey, HexParsingFallsBackPartByPart)
{
    struct Case {
        char const* text;
        FixTemplateKey key;
    };
    // Text must be exactly eight characters long, otherwise the whole result is the unset key. At
    // the right length the parts are read separately and an unreadable one becomes 0: "032cxx05"
    // keeps 0x032C and 0x05 around a family of 0. Prefixes, signs and spaces count as unreadable,
    // so "0x12" is not taken as 0x12.
    Case const cases[] = {
        {"032CFFFF", FixTemplateKey::quibKey},
        {"032cffff", FixTemplateKey::quibKey},
        {"032cfff", unsetKey},
        {"032cffff0", unsetKey},
        {"", unsetKey},
        {"zzzzffff", {0, 0xFF, 0xFF}},
        {"032cxx05", {0x032C, 0, 0x05}},
        {"032c05-1", {0x032C, 0x05, 0}},
        {"0x12ffff", {0, 0xFF, 0xFF}},
        {" 12cffff", {0, 0xFF, 0xFF}},
        {"+12cffff", {0, 0xFF, 0xFF}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixTemplateKey::fromHexString(QString::fromLatin1(c.text)), c.key);
    }
    // Non-Latin digits are not hex digits.
    EXPECT_EQ(FixTemplateKey::fromHexString(QStringLiteral("\u0661\u0662\u0663\u0664ffff")), FixTemplateKey(0, 0xFF, 0xFF));
}

TEST(FixTemplateKey, StreamsFamilyManufacturerProduct)
{
    QByteArray const bytes = streamBytes([](BinaryOutStream& out) { FixTemplateKey::kryneKey.save(out); });
    // The stream puts the family byte before the manufacturer, high byte first, unlike the hex
    // text 09b40505.
    EXPECT_EQ(bytes, hexBytes("05" "09b4" "05"));

    // Family and product differ here, so a swap of the two would show. It could not with kryneKey,
    // where both are 5.
    FixTemplateKey const key(0x1234, 0x56, 0x78);
    QByteArray const written = streamBytes([&](BinaryOutStream& out) { key.save(out); });
    EXPECT_EQ(written, hexBytes("56" "1234" "78"));

    FixTemplateKey read;
    readBytes(written, [&](BinaryInStream& in) { read.load(in); });
    EXPECT_EQ(read, key);

    FixTemplateKey kryne;
    readBytes(hexBytes("0509b405"), [&](BinaryInStream& in) { kryne.load(in); });
    EXPECT_EQ(kryne, FixTemplateKey::kryneKey);

    // Three bytes hold the family and manufacturer but no product, and the read must throw.
    FixTemplateKey truncated;
    EXPECT_THROW(readBytes(hexBytes("0509b4"), [&](BinaryInStream& in) { truncated.load(in); }), std::runtime_error);
}

TEST(FixTemplateKey, OrdersByManufacturerThenFamilyThenProduct)
{
    struct Case {
        FixTemplateKey lower;
        FixTemplateKey higher;
    };
    // An earlier part outweighs later ones: manufacturer 1 sorts below 2 although its family and
    // product are 0xFF against 0. The pairs around 0x7F and 0x80, and 0x7FFF and 0x8000, would
    // sort the other way if the parts were compared as signed numbers.
    Case const cases[] = {
        {{0x0001, 0xFF, 0xFF}, {0x0002, 0x00, 0x00}},
        {{0x0001, 0x01, 0x09}, {0x0001, 0x02, 0x00}},
        {{0x0001, 0x01, 0x09}, {0x0001, 0x01, 0x0A}},
        {{0x7FFF, 0xFF, 0xFF}, {0x8000, 0x00, 0x00}},
        {{0x0001, 0x7F, 0x00}, {0x0001, 0x80, 0x00}},
        {{0x0001, 0x00, 0x7F}, {0x0001, 0x00, 0x80}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lower.toHexString().toStdString() + " < " + c.higher.toHexString().toStdString());
        EXPECT_TRUE(c.lower < c.higher);
        EXPECT_FALSE(c.higher < c.lower);
        // A key must not be less than itself, as sorted standard containers require.
        EXPECT_FALSE(c.lower < c.lower);
        EXPECT_NE(c.lower, c.higher);
    }
}

TEST(FixTemplateKey, WellKnownKeys)
{
    EXPECT_EQ(FixTemplateKey::quibKey, FixTemplateKey(812, 0xFF, 0xFF));
    EXPECT_NE(FixTemplateKey::quibKey, unsetKey);
    EXPECT_EQ(FixTemplateKey::kryneKey, FixTemplateKey(0x09B4, 5, 5));
}

TEST(FixTemplateKey, TravelsInVariantsAndDebugOutput)
{
    QVariant const variant = QVariant::fromValue(FixTemplateKey::kryneKey);
    EXPECT_EQ(variant.value<FixTemplateKey>(), FixTemplateKey::kryneKey);

    QString text;
    // The temporary QDebug ends with this statement, so its text is in the string before the
    // comparison. The parts are in decimal and the trailing space belongs to the expected text.
    QDebug(&text) << FixTemplateKey(812, 7, 100);
    EXPECT_EQ(text, QStringLiteral("{ 812 7 100 } "));
}

} // namespace
