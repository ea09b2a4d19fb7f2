/*
 * Checks how FrameImageMetadata is saved in the current layout and loaded from it and from older
 * ones. The saved bytes begin with the origin, not with a version, so the version given to
 * readFrom must be the one oldStream wrote for. Fields that a version lacks are expected at their
 * defaults; the ten-bit flag of version 432 is instead worked out from an image file in the folder
 * given to setLegacyImageFolder. That folder is static state, which the fixture sets before a test
 * and clears after it.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the bytes from writeTaggedValue itself, so the tests pin where a colour space stands in
// the stream but not how it is encoded inside.
QByteArray targetsBytes(Gravisk::Targets const& targets)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { writeTaggedValue(out, targets); });
}

// The temperature tells colour spaces apart: oldStream writes 3000 for nativeColourSpace and 9000
// for colourSpace, so a load that swapped them would show.
Gravisk::Targets customTargets(quint16 kelvin)
{
    Gravisk::Targets t;
    t.setTargetsType(Gravisk::RgbDciP3);
    t.whiteTemperature = kelvin;
    return t;
}

TEST(FrameImageMetadata, NamesFramesByTheirOrigin)
{
    FrameImageMetadata frame;
    frame.origin = QStringLiteral("Logo");
    EXPECT_EQ(frame.frameName(), QStringLiteral("Logo"));
    // The suffix matters: it selects the unsigned alternative of the origin, whose number becomes
    // part of the name.
    frame.origin = 4u;
    EXPECT_EQ(frame.frameName(), QStringLiteral("Capture 4"));
    frame.origin = LegacyCustomTestPattern();
    EXPECT_EQ(frame.frameName(), QStringLiteral("Custom Test Pattern"));
    EXPECT_EQ(FrameImageMetadata().frameName(), QString());
}

TEST(FrameImageMetadata, TellsTenBitFormats)
{
    QImage::Format const deep[] = {QImage::Format_BGR30,  QImage::Format_A2BGR30_Premultiplied,
                                   QImage::Format_RGB30,  QImage::Format_A2RGB30_Premultiplied,
                                   QImage::Format_RGBX64, QImage::Format_RGBA64,
                                   QImage::Format_RGBA64_Premultiplied};
    // Format_Grayscale16 belongs here in spite of its 16 bits per pixel, so the answer does not
    // follow from the depth alone. An invalid format also gives false.
    QImage::Format const shallow[] = {QImage::Format_ARGB32, QImage::Format_Grayscale16, QImage::Format_Alpha8,
                                      QImage::Format_RGB888, QImage::Format_Invalid};
    for (QImage::Format f : deep)
        EXPECT_TRUE(FrameImageMetadata::isFormatAtLeast10Bit(f)) << f;
    for (QImage::Format f : shallow)
        EXPECT_FALSE(FrameImageMetadata::isFormatAtLeast10Bit(f)) << f;
}

TEST(FrameImageMetadata, SavesEveryFieldInOrder)
{
    FrameImageMetadata frame;
    frame.origin = LegacyCustomTestPattern();
    frame.format = "png";
    frame.size = QSize(3, 2);
    frame.hasAlpha = true;
    frame.nativeColourSpace = customTargets(5000);
    frame.scalingMode = Gorvik::Fill;
    frame.enableAlpha = false;
    frame.hdrFormat = HdrFormat::Pq;
    frame.pqMaxCllOverride = true;
    frame.pqMaxCll = 4000;
    frame.useNativeColourSpace = false;
    frame.legacyImageReference = QByteArray("never saved");
    // In order: origin tag 0027 with index 2 and no further data, the format with its length,
    // width 3 and height 2, hasAlpha, and 00 for atLeast10Bit, which was left at its default.
    // After the native colour space come the scaling mode, enableAlpha, the HDR format, the
    // override flag and 4000 as 00000fa0. The default targets are colourSpace, and the last 00 is
    // useNativeColourSpace.
    QByteArray const expected = QByteArray::fromHex("0027 00000002 00000003 706e67 00000003 00000002 01 00")
        + targetsBytes(frame.nativeColourSpace) + QByteArray::fromHex("02 00 03 01 00000fa0")
        + targetsBytes(Gravisk::Targets()) + QByteArray::fromHex("00");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { frame.save(out); }), expected);

    FrameImageMetadata read;
    EXPECT_EQ(readFrom(expected, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    // This alternative carries no data, so its index is all there is to compare.
    EXPECT_EQ(read.origin.index(), 2u);
    EXPECT_EQ(read.format, QByteArray("png"));
    EXPECT_EQ(read.size, QSize(3, 2));
    EXPECT_TRUE(read.hasAlpha);
    EXPECT_EQ(read.nativeColourSpace, customTargets(5000));
    EXPECT_EQ(read.scalingMode, Gorvik::Fill);
    EXPECT_FALSE(read.enableAlpha);
    EXPECT_EQ(read.hdrFormat, HdrFormat::Pq);
    EXPECT_TRUE(read.pqMaxCllOverride);
    EXPECT_EQ(read.pqMaxCll, 4000);
    EXPECT_FALSE(read.useNativeColourSpace);
    EXPECT_FALSE(read.legacyImageReference.has_value());

    // A clone keeps legacyImageReference, which the stream leaves out, so cloning preserves more
    // than saving and loading does.
    std::unique_ptr<FrameImageMetadata> const copy(frame.clone());
    EXPECT_EQ(copy->legacyImageReference, frame.legacyImageReference);
    EXPECT_EQ(copy->pqMaxCll, 4000);
    EXPECT_EQ(copy->getInstanceTag(), 323u);
}

// An old layout with every field a version may hold set away from its default.
QByteArray oldStream(quint16 v)
{
    // The conditions follow stream order, not version order: the native colour space of 436 comes
    // before the block of 435, and the format of 449 right after the origin. Sorting them by
    // version would give a layout that load does not read.
    return bytesWritten(v, [&](OutStream& out) {
        out << FrameImageMetadata::Origin(QStringLiteral("F"));
        if (v > 448)
            out << QByteArray("bmp");
        if (v <= 441)
            out << QByteArray("missing.png");
        out << QSize(8, 9) << true;
        if (v >= 433)
            out << true;
        if (v >= 436)
            writeTaggedValue(out, customTargets(3000));
        if (v >= 435) {
            // The mode and the HDR format take one byte each, the light level four.
            out << quint8(Gorvik::Stretch) << false << quint8(HdrFormat::Hlg) << true << qint32(200);
            writeTaggedValue(out, customTargets(9000));
        }
        if (v >= 437)
            out << false;
    });
}

TEST(FrameImageMetadata, ReadsEachOlderLayout)
{
    struct Case {
        quint16 version;
        bool format, legacy, tenBit, native, scaling, useNative;
    };
    // The rows sit on both sides of each limit: 449 and 448 for the format, 442 and 441 for the
    // file reference, 437 and 436 for useNative, 436 and 435 for the native colour space, 435 and
    // 434 for the scaling block, 433 and 432 for the stored ten-bit flag.
    Case const cases[] = {
        {Halcyte::archiveVersion, true, false, true, true, true, true},
        {449, true, false, true, true, true, true},
        {448, false, false, true, true, true, true},
        {442, false, false, true, true, true, true},
        {441, false, true, true, true, true, true},
        {437, false, true, true, true, true, true},
        {436, false, true, true, true, true, false},
        {435, false, true, true, false, true, false},
        {434, false, true, true, false, false, false},
        {433, false, true, true, false, false, false},
        {432, false, true, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        FrameImageMetadata frame;
        // A value set beforehand shows that loading a version without a format clears the field
        // and does not leave it as it was.
        frame.format = "old";
        EXPECT_EQ(readFrom(oldStream(c.version), c.version, [&](InStream& in) { frame.load(in); }), 0);
        EXPECT_EQ(frame.frameName(), QStringLiteral("F"));
        EXPECT_EQ(frame.format, c.format ? QByteArray("bmp") : QByteArray());
        // Needed beside the comparison above, which would also accept an empty array that is not
        // null.
        EXPECT_EQ(frame.format.isNull(), !c.format);
        EXPECT_EQ(frame.legacyImageReference.has_value(), c.legacy);
        EXPECT_EQ(frame.size, QSize(8, 9));
        EXPECT_TRUE(frame.hasAlpha);
        // Before 433 the flag comes from the referenced file, which is missing.
        EXPECT_EQ(frame.atLeast10Bit, c.tenBit);
        EXPECT_EQ(frame.nativeColourSpace, c.native ? customTargets(3000) : Gravisk::Targets());
        EXPECT_EQ(frame.scalingMode, c.scaling ? Gorvik::Stretch : Gorvik::OneToOne);
        // The stream holds false where the default is true, so the expected value is the opposite
        // of the flag. The same goes for useNativeColourSpace below.
        EXPECT_EQ(frame.enableAlpha, !c.scaling);
        EXPECT_EQ(frame.hdrFormat, c.scaling ? HdrFormat::Hlg : HdrFormat::Sdr);
        EXPECT_EQ(frame.pqMaxCllOverride, c.scaling);
        EXPECT_EQ(frame.pqMaxCll, c.scaling ? 200 : 1000);
        EXPECT_EQ(frame.colourSpace, c.scaling ? customTargets(9000) : Gravisk::Targets());
        EXPECT_EQ(frame.useNativeColourSpace, !c.useNative);
    }
}

TEST(FrameImageMetadata, AnUnknownOriginKeepsTheCurrentOne)
{
    // The origin in oldStream takes 12 bytes: a 2-byte tag, a 4-byte index, a 4-byte string length
    // and 2 bytes for "F". They give way to a tag and index 7 without data, so the format follows
    // at once and still reads correctly.
    QByteArray const stream = QByteArray::fromHex("0027 00000007") + oldStream(Halcyte::archiveVersion).mid(12);
    FrameImageMetadata frame;
    frame.origin = 9u;
    EXPECT_EQ(readFrom(stream, Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }), 0);
    EXPECT_EQ(frame.frameName(), QStringLiteral("Capture 9"));
    EXPECT_EQ(frame.format, QByteArray("bmp"));
}

TEST(FrameImageMetadata, MalformedStreamsFail)
{
    QByteArray const whole = oldStream(Halcyte::archiveVersion);
    struct Case {
        char const* name;
        QByteArray stream;
    };
    // The origin takes 12 bytes and the format 7, so 20 bytes end one byte into the size. Ten
    // bytes off the end remove the last flag and 9 bytes of the colour space. The huge name claims
    // 0x7ffffff0 bytes with only 2 following.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"wrong origin tag", QByteArray::fromHex("0028") + whole.mid(2)},
        {"cut in the size", whole.left(20)},
        {"cut in the colour space", whole.left(whole.size() - 10)},
        {"cut before the last flag", whole.left(whole.size() - 1)},
        {"huge name", QByteArray::fromHex("0027 00000000 7ffffff0 0046")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FrameImageMetadata frame;
        EXPECT_NE(errorOf([&] { readFrom(c.stream, Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }); }),
                  "(no exception)");
    }
}

// Projects of version 432 and older name an image file; only a bare name in
// the project's working folder is opened.
class LegacyImageReference : public ::testing::Test
{
protected:
    // The image outside the working folder is deep as well, so opening it by mistake would turn
    // the result true and fail the test. A failed assertion here skips the test body, but TearDown
    // still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("work")));
        m_work = m_dir.filePath(QStringLiteral("work"));
        QImage deep(2, 2, QImage::Format_RGBA64);
        deep.fill(Qt::red);
        ASSERT_TRUE(deep.save(QDir(m_work).filePath(QStringLiteral("deep.png"))));
        ASSERT_TRUE(deep.save(m_dir.filePath(QStringLiteral("outside.png"))));
        QImage shallow(2, 2, QImage::Format_ARGB32);
        shallow.fill(Qt::blue);
        ASSERT_TRUE(shallow.save(QDir(m_work).filePath(QStringLiteral("shallow.png"))));
        FrameImageMetadata::setLegacyImageFolder(m_work);
    }
    void TearDown() override { FrameImageMetadata::setLegacyImageFolder(QString()); }

    // Loads a version 432 stream that ends after hasAlpha, as that layout has no ten-bit flag, and
    // returns the flag that load worked out.
    static bool tenBitFor(QByteArray const& reference)
    {
        QByteArray const stream = bytesWritten(432, [&](OutStream& out) {
            out << FrameImageMetadata::Origin(0u) << reference << QSize(2, 2) << false;
        });
        FrameImageMetadata frame;
        // Set to true first, so a false result must come from load and not from the default.
        frame.atLeast10Bit = true;
        EXPECT_EQ(readFrom(stream, 432, [&](InStream& in) { frame.load(in); }), 0);
        // The reference is kept whole whether or not a file was opened, including anything behind
        // a zero byte.
        EXPECT_EQ(frame.legacyImageReference, reference);
        return frame.atLeast10Bit;
    }

    QTemporaryDir m_dir;
    QString m_work;
};

TEST_F(LegacyImageReference, OpensOnlyBareNamesInTheWorkingFolder)
{
    struct Case {
        char const* name;
        QByteArray reference;
        bool tenBit;
    };
    // The 13 bytes of the second name are 8 for deep.png, the zero byte and 4 for junk. The
    // absolute path leads to the very image that the bare name opens, yet gives false: the form of
    // the name decides, not where it leads.
    Case const cases[] = {
        {"16-bit image", "deep.png", true},
        {"name ends at the first zero byte", QByteArray("deep.png\0junk", 13), true},
        {"8-bit image", "shallow.png", false},
        {"missing file", "none.png", false},
        {"empty name", "", false},
        {"not an image", ".", false},
        {"parent folder", "../outside.png", false},
        {"parent itself", "..", false},
        {"sub-path", "work/deep.png", false},
        {"backslash path", "..\\outside.png", false},
        {"absolute path", QDir(m_work).filePath(QStringLiteral("deep.png")).toLatin1(), false},
        {"drive path", "C:deep.png", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tenBitFor(c.reference), c.tenBit);
    }
    // Without a working folder, nothing is opened.
    FrameImageMetadata::setLegacyImageFolder(QString());
    // The file still exists and gave true in the first case, so the cleared folder alone makes the
    // difference.
    EXPECT_FALSE(tenBitFor("deep.png"));
}

TEST(FrameStoreDirectory, IsTheStoredDirectoryOfTheFrameStore)
{
    FrameStoreDirectory directory;
    EXPECT_EQ(directory.getInstanceTag(), 327u);
    // Just the first two 16-bit values are pinned; what follows them is left open.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { directory.save(out); }).left(4),
              QByteArray::fromHex("0034 0035"));
}

} // namespace
