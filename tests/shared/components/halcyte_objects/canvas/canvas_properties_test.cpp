/*
 * Pins the stream layout of CanvasProperties, CanvasBackground and ArchiveImageData, and checks
 * that older format versions still load. Objects are saved and compared with hand-written hex, or
 * bytes laid out for a chosen version are loaded, in several tests over an object that already
 * holds other values. Before version 126 the background image sat inside the canvas stream;
 * loading one parks the image in the global legacyCanvasBackgroundImageData, from which
 * takeLegacyCanvasBackground moves it into an ArchiveImageData. That global outlives a load, so
 * the fixture and the version loop clear it.
 */
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_background.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/legacy_canvas_background.h>
#include <halcyte_objects/data_model/archive_version.h>

#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QSizeF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Calls save directly, so the result is the object's content alone, without the object's own class
// tag in front.
QByteArray bytesOf(Archive::ObjectBase const& object, quint16 version = Halcyte::archiveVersion)
{
    return bytesWritten(version, [&](OutStream& out) { object.save(out); });
}

// Makes an object from its numeric tag and checks that the registry, the instance and the static
// class tag agree on that number.
template <typename T>
std::unique_ptr<T> madeFromTag(unsigned int tag)
{
    // The object is requested as an ObjectBase, so the static_cast has to name that same type. The
    // dynamic_cast then finds out whether the real object is a T.
    auto* base = static_cast<Archive::ObjectBase*>(TagRegistry::makeObjectAs(tag, typeid(Archive::ObjectBase)));
    std::unique_ptr<T> made(dynamic_cast<T*>(base));
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(made->getInstanceTag(), tag);
    EXPECT_EQ(T::_getClassTag(), tag);
    return made;
}

// Differs from a default CanvasProperties in its fields except backgroundVisible and
// groupNamesVisible, which keep their default values. A test that looks for leftovers in those two
// has to change them itself.
CanvasProperties sample()
{
    CanvasProperties p;
    p.capacity = CanvasCapacity(QSize(3840, 2160), FrameRate{120.0, true});
    p.capacity.custom = true;
    p.capacity.ultraLowLatency = true;
    p.pixelPitch = 2.5;
    p.interpolated = true;
    p.units = CanvasUnit::Millimetres;
    p.hdrEnabled = false;
    p.gridColour = QColor(0x11, 0x22, 0x33, 0x44);
    // 256 is written as 0100, so the expected bytes also show that the high byte comes first.
    p.gridSpacing = 256;
    p.backgroundScale = 0.5;
    p.backgroundPosition = QPointF(1.5, -2.0);
    p.canvasEditsEnabled = false;
    p.backgroundVisible = true;
    p.groupNamesVisible = false;
    return p;
}

// Compares every field, so that a failure names the field.
void expectSameFields(CanvasProperties const& read, CanvasProperties const& expected)
{
    EXPECT_EQ(read.capacity, expected.capacity);
    EXPECT_EQ(read.pixelPitch, expected.pixelPitch);
    EXPECT_EQ(read.interpolated, expected.interpolated);
    EXPECT_EQ(read.units, expected.units);
    EXPECT_EQ(read.hdrEnabled, expected.hdrEnabled);
    EXPECT_EQ(read.gridColour.rgba(), expected.gridColour.rgba());
    EXPECT_EQ(read.gridSpacing, expected.gridSpacing);
    EXPECT_EQ(read.backgroundScale, expected.backgroundScale);
    EXPECT_EQ(read.backgroundPosition, expected.backgroundPosition);
    EXPECT_EQ(read.backgroundVisible, expected.backgroundVisible);
    EXPECT_EQ(read.canvasEditsEnabled, expected.canvasEditsEnabled);
    EXPECT_EQ(read.groupNamesVisible, expected.groupNamesVisible);
}

// The parked legacy image is global state. Clearing it on both sides of a test keeps an image from
// an earlier test out of this one, and this one's image out of the next.
class CanvasPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override { Halcyte::clearLegacyCanvasBackgroundImageData(); }
    void TearDown() override { Halcyte::clearLegacyCanvasBackgroundImageData(); }
};

// These defaults matter beyond new objects: a field that an old version did not store comes back
// with the value listed here, as the version table further down expects.
TEST_F(CanvasPropertiesTest, FactoriesMakeTheDefaults)
{
    std::unique_ptr<CanvasProperties> const properties = madeFromTag<CanvasProperties>(108);
    EXPECT_EQ(properties->capacity, CanvasCapacity());
    EXPECT_EQ(properties->pixelPitch, 1.0);
    EXPECT_FALSE(properties->interpolated);
    EXPECT_EQ(properties->units, CanvasUnit::Pixels);
    EXPECT_TRUE(properties->hdrEnabled);
    EXPECT_EQ(properties->gridColour.rgba(), 0xff000000u);
    EXPECT_EQ(properties->gridSpacing, 10);
    EXPECT_EQ(properties->backgroundScale, 1.0);
    EXPECT_EQ(properties->backgroundPosition, QPointF());
    EXPECT_TRUE(properties->backgroundVisible);
    EXPECT_TRUE(properties->canvasEditsEnabled);
    EXPECT_FALSE(properties->groupNamesVisible);

    std::unique_ptr<CanvasBackground> const background = madeFromTag<CanvasBackground>(116);
    EXPECT_TRUE(background->imageData.isEmpty());
    EXPECT_EQ(background->backgroundScale, 1.0);
    EXPECT_EQ(background->backgroundPosition, QPointF());

    EXPECT_TRUE(madeFromTag<ArchiveImageData>(138)->imageData.isEmpty());

    EXPECT_EQ(TagRegistry::getString(108), QStringLiteral("CanvasProperties"));
    EXPECT_EQ(TagRegistry::getString(116), QStringLiteral("CanvasBackground"));
    EXPECT_EQ(TagRegistry::getString(138), QStringLiteral("ArchiveImageData"));
}

// Fixes the order and width of the stored fields. 00cd is the opening tag of the capacity, 205;
// the binary form has no closing tag, so the pixel pitch follows the capacity directly. Doubles
// are big-endian IEEE values, for example 404e000000000000 for the 60.0 frame rate. A changed byte
// here means that existing files would be read differently.
TEST_F(CanvasPropertiesTest, WritesTheCurrentFormByteForByte)
{
    EXPECT_EQ(bytesOf(CanvasProperties()),
              QByteArray::fromHex("00cd" "00000780" "00000438" "00" "404e000000000000" "00" "00" // capacity
                                  "3ff0000000000000" // pixel pitch
                                  "00" "02" "01"     // interpolated, pixels, HDR
                                  "ff000000" "000a"  // grid colour and spacing
                                  "3ff0000000000000" "0000000000000000" "0000000000000000" // background
                                  "01" "01" "00"));  // edits, background visible, group names
    // The second object moves the values off their defaults, so swapped fields show up. The colour
    // made from 11, 22, 33 and alpha 44 is stored alpha first, as 44112233, and Millimetres is
    // stored as 0 where Pixels is 2.
    EXPECT_EQ(bytesOf(sample()),
              QByteArray::fromHex("00cd" "00000f00" "00000870" "01" "405e000000000000" "01" "01"
                                  "4004000000000000"
                                  "01" "00" "00"
                                  "44112233" "0100"
                                  "3fe0000000000000" "3ff8000000000000" "c000000000000000"
                                  "00" "01" "00"));
}

TEST_F(CanvasPropertiesTest, RoundTripsAndClones)
{
    for (CanvasProperties const& stored : {CanvasProperties(), sample()}) {
        QByteArray const bytes = bytesOf(stored);
        CanvasProperties read = sample();
        // Both stored objects have group names off, and so does sample(). Turning them on in the
        // target proves that load overwrites the field instead of leaving it alone.
        read.groupNamesVisible = true;
        EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
        expectSameFields(read, stored);
        EXPECT_EQ(read.gridColour.alpha(), stored.gridColour.alpha());
        std::unique_ptr<CanvasProperties> const cloned(stored.clone());
        // The clone is compared through its saved bytes, which covers the stored fields without
        // listing them again.
        EXPECT_EQ(bytesOf(*cloned), bytes);
    }
    // The current form carries no image, so loading it must leave the global empty.
    EXPECT_TRUE(Halcyte::legacyCanvasBackgroundImageData.isEmpty());
}

TEST_F(CanvasPropertiesTest, TextStreamRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("canvas.hft"));
    {
        // The writer lives in its own block and is closed before the reader opens the same path,
        // so the reader sees the finished text.
        TextOutStream out(Halcyte::archiveVersion);
        out.open(path, nullptr);
        writeTaggedValue(out, sample());
        out.close();
    }
    CanvasProperties read;
    TextInStream in(0);
    in.open(path, Halcyte::archiveVersion, nullptr);
    readTaggedValue(in, read);
    expectSameFields(read, sample());
}

// What a file of an older format version holds, written the way that
// version laid it out.
struct OldFile {
    CanvasCapacity capacity = CanvasCapacity(QSize(3840, 2160), FrameRate{120.0, false});
    QSize legacySize{2880, 720};
    bool legacyCustom = true;
    bool storedInterpolated = true;
    QByteArray image = "PNGDATA";

    // Writes the fields in stream order, with each condition marking the version where a field
    // appeared, moved or changed type. The same thresholds have to hold in CanvasProperties::load.
    // Version 100, for example, gets the empty base block, a plain pitch, an embedded background,
    // the edit flag and a bare size, but no HDR flag, custom flag or visibility flags.
    QByteArray bytes(quint16 v) const
    {
        return bytesWritten(v, [&](OutStream& out) {
            if (v < 404) {
                // Up to version 403 the object's base wrote an empty block of its own. In binary
                // it amounts to the two bytes 0034, since the closing tag adds nothing.
                out.writeStartTag(52, false);
                out.writeEndTag(52);
            }
            // From 302 the whole capacity comes first as a tagged value. Before that only a size,
            // and later a custom flag, stood near the end of the stream.
            if (v >= 302)
                writeTaggedValue(out, capacity);
            // Before 36 the pitch was a pair. The height of 9.0 differs from the width on purpose:
            // the expected 2.5 shows that the width is the part that is kept.
            if (v >= 36)
                out << 2.5;
            else
                out << QSizeF(2.5, 9.0);
            // The flag is written as true for each version, although its meaning turned round at
            // 251: up to 250 a stored true reads as not interpolated. The 1 after it is the unit,
            // Inches.
            out << storedInterpolated << quint8(1);
            if (v >= 320)
                out << false;
            out << quint32(0x80ff0000) << quint16(25);
            if (v >= 126) {
                out << 0.25 << QPointF(3, 4);
            } else {
                // Before 126 scale and position were wrapped in a CanvasBackground block, together
                // with the image and a base block of its own. A reader that skips this block
                // wrongly would take image bytes for the scale.
                out.writeStartTag(116, true);
                out.writeStartTag(52, false);
                out.writeEndTag(52);
                out << image << 0.25 << QPointF(3, 4);
                out.writeEndTag(116);
            }
            if (v >= 38)
                out << false;
            if (v < 302) {
                if (v >= 60)
                    out << legacySize;
                if (v >= 282)
                    out << legacyCustom;
            }
            if (v >= 124) {
                out << false;
                if (v >= 163)
                    out << true;
            }
        });
    }
};

// Loads the same content as laid out by each listed version and compares it with what that version
// was able to say.
TEST_F(CanvasPropertiesTest, ReadsEveryOlderFormat)
{
    OldFile const file;
    CanvasCapacity const defaultSize;
    // Old files stored no frame rate, so a bare size is completed with 60 Hz and a false second
    // rate field.
    CanvasCapacity const legacySize(QSize(2880, 720), FrameRate{60.0, false});
    CanvasCapacity legacyCustom = legacySize;
    legacyCustom.custom = true;

    struct Case {
        quint16 version;
        bool interpolated;
        bool hdrEnabled;
        CanvasCapacity capacity;
        bool canvasEditsEnabled;
        bool backgroundVisible;
        bool groupNamesVisible;
        bool legacyImage;
    };
    // The versions come in pairs around the thresholds, such as 125 and 126 for the image or 250
    // and 251 for the inverted flag, so a comparison that is off by one fails on a single named
    // row. Versions below 60 stored no size and therefore get the default capacity.
    Case const cases[] = {
        {30, false, true, defaultSize, true, true, false, true},
        {35, false, true, defaultSize, true, true, false, true},
        {36, false, true, defaultSize, true, true, false, true},
        {37, false, true, defaultSize, true, true, false, true},
        {38, false, true, defaultSize, false, true, false, true},
        {59, false, true, defaultSize, false, true, false, true},
        {60, false, true, legacySize, false, true, false, true},
        {100, false, true, legacySize, false, true, false, true},
        {123, false, true, legacySize, false, true, false, true},
        {124, false, true, legacySize, false, false, false, true},
        {125, false, true, legacySize, false, false, false, true},
        {126, false, true, legacySize, false, false, false, false},
        {162, false, true, legacySize, false, false, false, false},
        {163, false, true, legacySize, false, false, true, false},
        {200, false, true, legacySize, false, false, true, false},
        {250, false, true, legacySize, false, false, true, false},
        {251, true, true, legacySize, false, false, true, false},
        {281, true, true, legacySize, false, false, true, false},
        {282, true, true, legacyCustom, false, false, true, false},
        {290, true, true, legacyCustom, false, false, true, false},
        {301, true, true, legacyCustom, false, false, true, false},
        {302, true, true, file.capacity, false, false, true, false},
        {319, true, true, file.capacity, false, false, true, false},
        {320, true, false, file.capacity, false, false, true, false},
        {403, true, false, file.capacity, false, false, true, false},
        {404, true, false, file.capacity, false, false, true, false},
        {Halcyte::archiveVersion, true, false, file.capacity, false, false, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        // Without this, the image from a row below 126 would still be there for a later row that
        // stores none.
        Halcyte::clearLegacyCanvasBackgroundImageData();
        // The target starts with HDR and edits off and an unusual capacity. A version that lacks
        // those fields must put them back to their defaults, not keep what was there.
        CanvasProperties read = sample();
        EXPECT_EQ(readFrom(file.bytes(c.version), c.version, [&](InStream& in) { read.load(in); }), 0);

        CanvasProperties expected;
        expected.capacity = c.capacity;
        expected.pixelPitch = 2.5;
        expected.interpolated = c.interpolated;
        expected.units = CanvasUnit::Inches;
        expected.hdrEnabled = c.hdrEnabled;
        expected.gridColour = QColor::fromRgba(0x80ff0000);
        expected.gridSpacing = 25;
        expected.backgroundScale = 0.25;
        expected.backgroundPosition = QPointF(3, 4);
        expected.canvasEditsEnabled = c.canvasEditsEnabled;
        expected.backgroundVisible = c.backgroundVisible;
        expected.groupNamesVisible = c.groupNamesVisible;
        expectSameFields(read, expected);
        // The image is expected only from rows below 126; later rows must leave the global empty.
        EXPECT_EQ(Halcyte::legacyCanvasBackgroundImageData, c.legacyImage ? file.image : QByteArray());
    }
}

// The bytes are spelled out by hand, so this test still holds if OldFile and the reader are both
// changed in the same wrong way.
TEST_F(CanvasPropertiesTest, ReadsAVersion100FileByteForByte)
{
    QByteArray const bytes = QByteArray::fromHex("0034"                               // empty base block
                                                 "3ff8000000000000"                   // pitch 1.5
                                                 "00" "02" "ff00ff00" "0014"          // interpolated off, px, grid
                                                 "0074" "0034" "00000003" "414243"    // background: image "ABC"
                                                 "4000000000000000"                   // scale 2
                                                 "4024000000000000" "4034000000000000" // position (10, 20)
                                                 "01" "00000500" "000002d0");         // edits, 1280 x 720
    CanvasProperties read;
    EXPECT_EQ(readFrom(bytes, 100, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.pixelPitch, 1.5);
    EXPECT_TRUE(read.interpolated) << "stored inverted up to version 250";
    EXPECT_EQ(read.gridColour.rgba(), 0xff00ff00u);
    EXPECT_EQ(read.gridSpacing, 20);
    EXPECT_EQ(read.backgroundScale, 2.0);
    EXPECT_EQ(read.backgroundPosition, QPointF(10, 20));
    EXPECT_EQ(read.capacity, CanvasCapacity(QSize(1280, 720), FrameRate{60.0, false}));
    // Version 100 is older than the visibility flag of version 124, so the default of true
    // applies.
    EXPECT_TRUE(read.backgroundVisible);
    EXPECT_EQ(Halcyte::legacyCanvasBackgroundImageData, QByteArray("ABC"));
}

// Follows the image from the old canvas stream through the global into its new home. The project
// version passed in decides whether the handover takes place, with 125 as the last version that
// hands over.
TEST_F(CanvasPropertiesTest, LegacyBackgroundIsHandedToTheImageObject)
{
    OldFile const file;
    CanvasProperties read;
    readFrom(file.bytes(100), 100, [&](InStream& in) { read.load(in); });
    ASSERT_EQ(Halcyte::legacyCanvasBackgroundImageData, file.image);

    ArchiveImageData image;
    image.imageData = "old";
    // The refusal must also leave the parked image in place, because the next call, with 125,
    // still has to find it.
    EXPECT_FALSE(Halcyte::takeLegacyCanvasBackground(126, image)) << "a newer project keeps its own image";
    EXPECT_EQ(image.imageData, QByteArray("old"));

    // Taking the image moves it: the target's old content is replaced and the global is emptied,
    // so a second call finds nothing.
    EXPECT_TRUE(Halcyte::takeLegacyCanvasBackground(125, image));
    EXPECT_EQ(image.imageData, file.image);
    EXPECT_TRUE(Halcyte::legacyCanvasBackgroundImageData.isEmpty());

    // Nothing found: the image stays.
    EXPECT_FALSE(Halcyte::takeLegacyCanvasBackground(100, image));
    EXPECT_EQ(image.imageData, file.image);

    Halcyte::legacyCanvasBackgroundImageData = "stale";
    Halcyte::clearLegacyCanvasBackgroundImageData();
    EXPECT_TRUE(Halcyte::legacyCanvasBackgroundImageData.isEmpty());
}

TEST_F(CanvasPropertiesTest, DamagedStreamsThrow)
{
    QByteArray const current = bytesOf(sample());
    // The saved sample is 65 bytes long, so it is cut at lengths 0 to 64. A cut at any field, or
    // inside one, has to raise an error instead of yielding a partly filled object.
    for (int length = 0; length < current.size(); ++length) {
        SCOPED_TRACE(length);
        CanvasProperties read;
        EXPECT_THROW(readFrom(current.left(length), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }

    QByteArray wrongCapacityTag = current;
    // Index 1 is the low byte of the big-endian opening tag, so 205 becomes 206 and the data after
    // it stays intact.
    wrongCapacityTag[1] = char(0xce);
    CanvasProperties read;
    EXPECT_EQ(errorOf([&] { readFrom(wrongCapacityTag, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }); }),
              "Tag mismatch when trying to read opening tag CanvasCapacity");

    QByteArray const old = OldFile().bytes(100);
    QByteArray wrongBackgroundTag = old;
    // Searching for the background tag together with the base block behind it avoids a fixed
    // offset into the old layout.
    int const at = old.indexOf(QByteArray::fromHex("00740034"));
    // indexOf gives -1 when nothing is found, and the write below would then damage byte 0 instead
    // of the tag.
    ASSERT_GT(at, 0);
    wrongBackgroundTag[at + 1] = char(0x75);
    EXPECT_EQ(errorOf([&] { readFrom(wrongBackgroundTag, 100, [&](InStream& in) { read.load(in); }); }),
              "Tag mismatch when trying to read opening tag CanvasBackground");
}

// The content is a four-byte length and the raw image bytes. Versions below 404 put the empty base
// block in front; the two sides of that change are both in the table.
TEST(ArchiveImageData, StreamFormAndOlderVersions)
{
    ArchiveImageData stored;
    stored.imageData = QByteArray::fromHex("89504e47");
    QByteArray const current = bytesOf(stored);
    EXPECT_EQ(current, QByteArray::fromHex("00000004" "89504e47"));

    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    Case const cases[] = {
        {100, QByteArray::fromHex("0034") + current},
        {403, QByteArray::fromHex("0034") + current},
        {404, current},
        {Halcyte::archiveVersion, current},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        ArchiveImageData read;
        read.imageData = "before";
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.imageData, stored.imageData);
        std::unique_ptr<ArchiveImageData> const cloned(read.clone());
        EXPECT_EQ(cloned->imageData, stored.imageData);
    }

    // The first entry promises four bytes and holds two. The second claims 2147483647 bytes with
    // one present, so the length must be checked against the data. The third opens with tag 53
    // where 52 is required.
    Case const damaged[] = {
        {Halcyte::archiveVersion, current.left(6)},
        {Halcyte::archiveVersion, QByteArray::fromHex("7fffffff00")}, // length beyond the data
        {403, QByteArray::fromHex("0035") + current},                 // not the base block
    };
    for (Case const& c : damaged) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        ArchiveImageData read;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), std::runtime_error);
    }
}

// CanvasBackground can still be read but saves to nothing, so its fields do not survive a save of
// the object itself.
TEST(CanvasBackground, ReadsItsOldFormAndWritesNothing)
{
    CanvasBackground background;
    background.imageData = "IMG";
    background.backgroundScale = 3.0;
    EXPECT_TRUE(bytesOf(background).isEmpty());

    QByteArray const bytes = QByteArray::fromHex("0034" "00000003" "494d47" "4008000000000000"
                                                 "bff0000000000000" "3ff0000000000000");
    // Unlike the other two classes, this one expects the base block at the current version as
    // well, so its load must not depend on the 404 threshold.
    for (quint16 version : {quint16(50), quint16(125), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        CanvasBackground read;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.imageData, QByteArray("IMG"));
        EXPECT_EQ(read.backgroundScale, 3.0);
        EXPECT_EQ(read.backgroundPosition, QPointF(-1, 1));
    }
    // The missing byte belongs to the last coordinate, so the error has to come from the final
    // read, after the image and scale were already loaded.
    CanvasBackground truncated;
    EXPECT_THROW(readFrom(bytes.left(bytes.size() - 1), 100, [&](InStream& in) { truncated.load(in); }),
                 std::runtime_error);
}

} // namespace
