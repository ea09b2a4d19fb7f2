/*
 * Pins down the byte format of BinaryOutStream and BinaryInStream and the way both fail. The file
 * tests write through a stream opened on a path, compare or cut the resulting bytes, and read them
 * back, which covers the header with its magic, version and user header. The buffer tests pass
 * lambdas to the helpers streamBytes, readBytes and qtBytes, so a layout can be held against a hex
 * string or against what QDataStream produces for the same values. Reads must take values in the
 * order they were written, and a stream that failed once keeps failing until it is opened again.
 */
#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/version_exception.h>

#include "exception_text.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// A failed open is recorded with EXPECT and not ASSERT, because ASSERT needs a function returning
// void. The caller then compares against an empty array.
QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Replaces the content of an existing file, since WriteOnly truncates, so one name can serve many
// cases. The QFile closes on return, which makes the bytes readable at once. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}


// GoogleTest builds a new fixture for each test, so each gets its own temporary directory, removed
// with the fixture. The same file name in two tests therefore never clashes.
class BinaryStreamFile : public ::testing::Test
{
protected:
    QString path(char const* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(BinaryStreamFile, HeaderWithoutUserHeader)
{
    {
        // The inner scope destroys the stream before the file is read. There is no explicit close,
        // so the comparison below relies on the destructor to have finished the file.
        BinaryOutStream out(7);
        out.open(path("a.hfb"), nullptr);
        out << qint32(5);
    }
    // In order: eight bytes of magic, the version as a big-endian 16-bit number, ffffffff as the
    // length of a user header that was passed as null, then the qint32. Nothing separates the
    // header from the first value.
    EXPECT_EQ(fileBytes(path("a.hfb")), hexBytes("5c5cff335c5c33ff 0007 ffffffff 00000005"));
}

TEST_F(BinaryStreamFile, HeaderWithUserHeaderRoundTrips)
{
    QByteArray const user("abc");
    {
        BinaryOutStream out(502);
        out.open(path("u.hfb"), &user);
        out << QStringLiteral("x");
    }
    // Version 502 is 0x01f6. The user header is its length 3 followed by the raw bytes of "abc".
    // The string counts bytes and not characters, so "x" has length 2 and then 0078.
    EXPECT_EQ(fileBytes(path("u.hfb")), hexBytes("5c5cff335c5c33ff 01f6 00000003 616263 00000002 0078"));

    // The 1 given here must not survive the open: version() below has to report the 502 found in
    // the file. The 600 is the highest version the caller accepts.
    BinaryInStream in(1);
    QByteArray header;
    in.open(path("u.hfb"), 600, &header);
    EXPECT_EQ(header, user);
    EXPECT_EQ(in.version(), 502);
    QString text;
    in >> text;
    EXPECT_EQ(text, QStringLiteral("x"));
    EXPECT_TRUE(in.isValid());
}

TEST_F(BinaryStreamFile, NewerVersionThrowsVersionException)
{
    {
        BinaryOutStream out(7);
        out.open(path("v.hfb"), nullptr);
    }
    BinaryInStream in(0);
    try {
        // The file holds version 7 and the caller accepts up to 6. The exception must carry both
        // numbers, so that a caller can tell the user more than the text does.
        in.open(path("v.hfb"), 6, nullptr);
        FAIL() << "no exception";
    } catch (version_exception const& e) {
        EXPECT_STREQ(e.what(), "File version too new");
        EXPECT_EQ(e.supportedVersion(), 6);
        EXPECT_EQ(e.foundVersion(), 7);
    }
    // The limit is inclusive: a file of version 7 opens with a maximum of 7 as well as with larger
    // ones, up to the highest 16-bit value.
    for (quint16 max : {7, 8, 0xFFFF}) {
        BinaryInStream ok(0);
        ok.open(path("v.hfb"), max, nullptr);
        EXPECT_EQ(ok.version(), 7);
    }
}

TEST_F(BinaryStreamFile, LegacyMagicReadsUserHeaderBeforeVersion)
{
    // The older magic ends in 01 where the current one ends in ff, and that alone selects the
    // other field order: length 2 and "hi" first, then version 3, then the value 0x2a, which is
    // 42. Read in the current order, the first half of the length would be taken as the version.
    writeFile(path("old.hfb"), hexBytes("5c5cff335c5c3301 00000002 6869 0003 0000002a"));
    BinaryInStream in(0);
    QByteArray header;
    in.open(path("old.hfb"), 10, &header);
    EXPECT_EQ(header, QByteArray("hi"));
    EXPECT_EQ(in.version(), 3);
    qint32 value = 0;
    in >> value;
    EXPECT_EQ(value, 42);
}

TEST_F(BinaryStreamFile, OpenFailuresHaveTheirTexts)
{
    BinaryInStream in(0);
    // A missing file has its own text, distinct from that of a file which exists but has no valid
    // header.
    EXPECT_EQ(errorOf([&] { in.open(path("missing.hfb"), 1, nullptr); }), "Unable to open file, file doesn't exist");

    struct Case {
        char const* name;
        char const* hex;
    };
    // Each entry breaks the header at a different step: a foreign magic before otherwise complete
    // fields, no bytes, half a magic, a magic with no version, and a user header that claims
    // 0x7ffffff0 bytes where two follow. The versions present equal the accepted maximum of 1, so
    // no case can fail for being too new.
    Case const cases[] = {
        {"WrongMagic", "0102030405060708 0001 ffffffff"},
        {"Empty", ""},
        {"ShortMagic", "5c5cff33"},
        {"NoVersion", "5c5cff335c5c33ff"},
        {"UserHeaderLongerThanFile", "5c5cff335c5c33ff 0001 7ffffff0 4142"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("bad.hfb"), hexBytes(c.hex));
        BinaryInStream bad(0);
        EXPECT_EQ(errorOf([&] { bad.open(path("bad.hfb"), 1, nullptr); }), "Error file not in valid format");
    }

    // The parent folders do not exist and QFile does not create them, so opening for writing
    // fails.
    BinaryOutStream out(1);
    EXPECT_EQ(errorOf([&] { out.open(path("no/such/folder/x.hfb"), nullptr); }), "Unable to open file");
}

TEST_F(BinaryStreamFile, PeekTagThenReadStartTag)
{
    {
        BinaryOutStream out(1);
        out.open(path("p.hfb"), nullptr);
        out.writeStartTag(_TAG_QRectF, true);
        out << QRectF(1, 2, 3, 4);
        out.writeEndTag(_TAG_QRectF);
    }
    BinaryInStream in(0);
    in.open(path("p.hfb"), 1, nullptr);
    // Peeking twice and then reading the same tag shows that peekTag does not consume it. If it
    // did, the second peek would return the first bytes of the rectangle.
    EXPECT_EQ(in.peekTag(), _TAG_QRectF);
    EXPECT_EQ(in.peekTag(), _TAG_QRectF);
    in.readStartTag(_TAG_QRectF);
    QRectF rect;
    in >> rect;
    in.readEndTag(_TAG_QRectF);
    EXPECT_EQ(rect, QRectF(1, 2, 3, 4));
    in.checkState();
    in.close();
    // A closed stream counts as invalid even though nothing went wrong while reading.
    EXPECT_FALSE(in.isValid());
}

// One stream opened on two files in turn reads each whole; a file cut short
// fails at the value it cannot give, with the stream's read error, and every
// read after it fails too.
TEST_F(BinaryStreamFile, ReopenedStreamReadsEachFileAndFailsWhereOneIsCut)
{
    for (char const* name : {"one.hfb", "two.hfb"}) {
        BinaryOutStream out(1);
        out.open(path(name), nullptr);
        out << quint32(7) << QString::fromLatin1(name) << 2.5;
    }
    QByteArray const whole = fileBytes(path("two.hfb"));
    // The last value is an eight-byte double. Dropping three bytes leaves five of it, so the
    // number and the text before it are still whole.
    writeFile(path("cut.hfb"), whole.left(whole.size() - 3));

    BinaryInStream in(0);
    for (char const* name : {"one.hfb", "two.hfb"}) {
        SCOPED_TRACE(name);
        in.open(path(name), 1, nullptr);
        quint32 number = 0;
        QString text;
        double real = 0;
        in >> number >> text >> real;
        EXPECT_EQ(number, 7u);
        EXPECT_EQ(text, QString::fromLatin1(name));
        EXPECT_EQ(real, 2.5);
        in.checkState();
        in.close();
        EXPECT_FALSE(in.isValid());
    }
    in.open(path("cut.hfb"), 1, nullptr);
    quint32 number = 0;
    QString text;
    double real = 0;
    in >> number >> text;
    EXPECT_EQ(errorOf([&] { in >> real; }), "Error reading from file");
    // The five bytes left of the double would be enough for a quint32, yet this read must fail as
    // well.
    EXPECT_EQ(errorOf([&] { in >> number; }), "Error reading from file");
}

// The values QDataStream decodes for a file read from memory leave the
// stream where they end: tags peeked and values read after them are the
// next ones; a file cut inside such a value fails there, and after it.
TEST_F(BinaryStreamFile, ValuesQtDecodesLeaveTheFileWhereTheyEnd)
{
    QVariant const variant(QVariantList{QStringLiteral("x"), 2.5});
    QStringList const list{QStringLiteral("a"), QStringLiteral("bc")};
    QDateTime const when(QDate(2024, 2, 29), QTime(23, 59, 58, 999), Qt::UTC);
    // Both files start with the same values, but the second ends right after the list. The QRectF
    // tags are mere markers between values here; no rectangle follows them.
    for (char const* name : {"qt.hfb", "upToList.hfb"}) {
        BinaryOutStream out(1);
        out.open(path(name), nullptr);
        out << variant;
        out.writeStartTag(_TAG_QRectF, true);
        out << list;
        // Leaving the iteration early still destroys the stream, so the shorter file is complete
        // when it is read below.
        if (QLatin1String(name) == QLatin1String("upToList.hfb"))
            continue;
        out.writeStartTag(_TAG_QRectF, true);
        out << when << QDate(1, 2, 3) << QTime(4, 5, 6) << quint32(9);
    }
    // The list ends with "bc", stored as 0062 0063. Without its last two bytes the string still
    // announces four bytes but has two, so the cut falls inside the list and not between values.
    QByteArray const upToList = fileBytes(path("upToList.hfb"));
    writeFile(path("cut.hfb"), upToList.left(upToList.size() - 2));

    BinaryInStream in(0);
    in.open(path("qt.hfb"), 1, nullptr);
    QVariant readVariant;
    QStringList readList;
    QDateTime readWhen;
    QDate date;
    QTime time;
    quint32 number = 0;
    in >> readVariant;
    // This is where a decoder that read ahead would show: the position must be exactly behind the
    // variant, or the peek would return something other than the marker.
    EXPECT_EQ(in.peekTag(), _TAG_QRectF);
    in.readStartTag(_TAG_QRectF);
    in >> readList;
    EXPECT_EQ(in.peekTag(), _TAG_QRectF);
    in.readStartTag(_TAG_QRectF);
    in >> readWhen >> date >> time >> number;
    EXPECT_EQ(readVariant, variant);
    EXPECT_EQ(readList, list);
    EXPECT_EQ(readWhen, when);
    EXPECT_EQ(date, QDate(1, 2, 3));
    EXPECT_EQ(time, QTime(4, 5, 6));
    EXPECT_EQ(number, 9u);
    in.checkState();
    // The quint32 was the last value in the file, so one more read has nothing to take. It also
    // leaves the stream in its failed state for the next step.
    EXPECT_EQ(errorOf([&] { in >> number; }), "Error reading from file");

    // The stream is neither closed nor usable at this point. Opening it on another file must clear
    // the earlier failure, or the first read below would throw.
    in.open(path("cut.hfb"), 1, nullptr);
    in >> readVariant;
    in.readStartTag(_TAG_QRectF);
    EXPECT_EQ(errorOf([&] { in >> readList; }), "Error reading from file");
    EXPECT_EQ(errorOf([&] { in >> number; }), "Error reading from file");
    // Peeking obeys the failed state too, although it takes nothing from the stream.
    EXPECT_EQ(errorOf([&] { in.peekTag(); }), "Error reading from file");
}

TEST(BinaryStream, BufferPeekAndTagMismatch)
{
    // The first tag 0x0024 is 36 and matches. The second is 0, and the message names the tag that
    // was expected, not the one that was found.
    readBytes(hexBytes("0024 0000"), [](BinaryInStream& in) {
        EXPECT_EQ(in.peekTag(), 36u);
        in.readStartTag(36);
        EXPECT_EQ(errorOf([&] { in.readStartTag(36); }), "Tag mismatch when trying to read opening tag int64");
    });
    // The expected number has no entry in the registry, so the caller gets the error of the lookup
    // in place of the mismatch text.
    readBytes(hexBytes("0000"), [](BinaryInStream& in) {
        EXPECT_EQ(errorOf([&] { in.readStartTag(100000); }), "Bad registry lookup, number 100000");
    });
}

TEST(BinaryStream, ValueLayouts)
{
    // The lambdas in the table take auto&, and storing them in this std::function fixes the
    // parameter to BinaryOutStream.
    struct Case {
        char const* name;
        std::function<void(BinaryOutStream&)> write;
        char const* hex;
    };
    // The byte pairs are all different, so a field written in swapped byte order cannot go
    // unnoticed.
    QUuid const uuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    // Some layouts are easy to get wrong. A null string or array has length ffffffff, an empty
    // string 0. QRect stores corners: left 1 and width 10 give right 10 (0a), top 2 and height 20
    // give bottom 21 (15). QTime is milliseconds, so 1.005 s is 1005 (03ed). Tags keep their low
    // 16 bits, 0x12345 becoming 2345, and an end tag adds no bytes. A bitvector fills each byte
    // from its lowest bit: bits 0 and 9 of ten give 01 02.
    Case const cases[] = {
        {"qint64", [](auto& s) { s << qint64(-2); }, "fffffffffffffffe"},
        {"quint32", [](auto& s) { s << quint32(0x01020304); }, "01020304"},
        {"qint16", [](auto& s) { s << qint16(-1); }, "ffff"},
        {"quint8", [](auto& s) { s << quint8(0x7f); }, "7f"},
        {"floatIsEightBytes", [](auto& s) { s << 1.5f; }, "3ff8000000000000"},
        {"double", [](auto& s) { s << 1.5; }, "3ff8000000000000"},
        {"bool", [](auto& s) { s << true << false; }, "0100"},
        {"QString", [](auto& s) { s << QStringLiteral("Az"); }, "00000004 0041 007a"},
        {"nullQString", [](auto& s) { s << QString(); }, "ffffffff"},
        {"emptyQString", [](auto& s) { s << QString(QLatin1String("")); }, "00000000"},
        {"QPoint", [](auto& s) { s << QPoint(1, -1); }, "00000001 ffffffff"},
        {"QPointF", [](auto& s) { s << QPointF(1.5, 0); }, "3ff8000000000000 0000000000000000"},
        {"QByteArray", [](auto& s) { s << QByteArray("ab"); }, "00000002 6162"},
        {"nullQByteArray", [](auto& s) { s << QByteArray(); }, "ffffffff"},
        {"QUuidRfcOrder", [&](auto& s) { s << uuid; }, "00112233445566778899aabbccddeeff"},
        {"QDateJulianDay", [](auto& s) { s << QDate(2000, 1, 1); }, "0000000000256859"},
        {"invalidQDate", [](auto& s) { s << QDate(); }, "8000000000000000"},
        {"QTime", [](auto& s) { s << QTime(0, 0, 1, 5); }, "000003ed"},
        {"nullQTime", [](auto& s) { s << QTime(); }, "ffffffff"},
        {"QDateTimeUtc", [](auto& s) { s << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC); },
         "0000000000256859 00000000 01"},
        {"QDateTimeOffset", [](auto& s) { s << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 3600); },
         "0000000000256859 00000000 02 00000e10"},
        {"QRectRightIsLeftPlusWidthMinusOne", [](auto& s) { s << QRect(1, 2, 10, 20); }, "00000001 00000002 0000000a 00000015"},
        {"QRectF", [](auto& s) { s << QRectF(0, 0, 1, 2); },
         "0000000000000000 0000000000000000 3ff0000000000000 4000000000000000"},
        {"QSize", [](auto& s) { s << QSize(3, 4); }, "00000003 00000004"},
        {"QSizeF", [](auto& s) { s << QSizeF(1, 0); }, "3ff0000000000000 0000000000000000"},
        {"QVariantInt", [](auto& s) { s << QVariant(7); }, "00000002 00 00000007"},
        {"QVariantInvalid", [](auto& s) { s << QVariant(); }, "00000000 01"},
        {"QStringList", [](auto& s) { s << QStringList{QStringLiteral("a")}; }, "00000001 00000002 0061"},
        {"startTagOnly", [](auto& s) { s.writeStartTag(0x12345, true); s.writeEndTag(0x12345); }, "2345"},
        {"rawData", [](auto& s) { unsigned char const raw[3] = {1, 2, 3}; s.writeRawData(raw, 3); }, "010203"},
        {"bitvectorTenBits", [](auto& s) { bitvector b(10); b.set(0); b.set(9); s << b; }, "0018 0000000a 0102"},
        {"bitvectorEmpty", [](auto& s) { s << bitvector(); }, "0018 00000000"},
        {"DateTime", [](auto& s) { DateTime d; d.fields = {1, 2, 3, 4, 5, 6, 7}; s << d; }, "0023 01020304050607"},
        {"secondsUntagged", [](auto& s) { s << std::chrono::seconds(3); }, "0000000000000003"},
        {"millisecondsUntagged", [](auto& s) { s << std::chrono::milliseconds(-1); }, "ffffffffffffffff"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(streamBytes(c.write), hexBytes(c.hex));
    }
}

TEST(BinaryStream, QtValuesMatchQDataStream)
{
    QDateTime const zoned(QDate(2021, 6, 1), QTime(12, 30), QTimeZone("Europe/Berlin"));
    QVariantMap const map{{QStringLiteral("k"), QVariantList{1, QStringLiteral("s"), QVariant()}}};
    // Both sides run the same expression, once per stream type, so any difference comes from the
    // encoding. The expected bytes are not spelled out because QDataStream defines them.
    EXPECT_EQ(streamBytes([&](auto& s) { s << zoned << QVariant(map); }),
              qtBytes([&](auto& s) { s << zoned << QVariant(map); }));
}

// The values the stream encodes itself, at their edges: the same bytes as
// QDataStream writes, and read back from QDataStream's bytes unchanged.
TEST(BinaryStream, EdgeValuesMatchQDataStreamBothWays)
{
    // The emoji lies outside the basic plane and takes two UTF-16 units, so the text has 302 units
    // and 604 bytes.
    QString const longText = QString(300, QChar(0x00E9)) + QStringLiteral("\U0001F600");
    QByteArray const longBytes(1000, '\xA5');
    QUuid const uuid(QStringLiteral("{ffeeddcc-bbaa-9988-7766-554433221100}"));
    double const inf = std::numeric_limits<double>::infinity();
    // A generic lambda lets the one list of values feed both streams. Null and empty strings and
    // arrays appear side by side because they must stay distinct, and 128 and 129 characters are
    // neighbouring lengths.
    auto const write = [&](auto& s) {
        s << QString() << QString(QLatin1String("")) << QStringLiteral("x") << QString(128, QChar('a'))
          << QString(129, QChar('b')) << longText << QByteArray() << QByteArray("") << longBytes << uuid << QUuid()
          << -inf << -0.0 << 3.4e38f << std::numeric_limits<qint32>::min() << QPoint(INT_MIN, INT_MAX) << QRect()
          << QRect(-5, -5, 1, 1) << QRectF(-0.5, 1e-300, -2, 1e300) << QSize() << QSizeF(-1, -1) << QPointF(1e300, -1e-300)
          << true << quint8(0xFF);
    };
    QByteArray const ours = streamBytes(write);
    QByteArray const qt = qtBytes(write);
    // Stops the test on a difference, as decoding would then say little. Comparing as hex keeps a
    // failure message readable.
    ASSERT_EQ(ours.toHex(), qt.toHex());
    readBytes(qt, [&](BinaryInStream& s) {
        QString nullText, emptyText, x, a128, b129, longRead;
        QByteArray nullBytes, emptyBytes, longBytesRead;
        QUuid u, nullUuid;
        // The starting value differs from the expected one, so a read that left the variable alone
        // would be noticed: 1 has no sign bit set.
        double negInf = 0, negZero = 1;
        float big = 0;
        qint32 minInt = 0;
        QPoint point;
        QRect nullRect, rect;
        QRectF rectF;
        QSize nullSize;
        QSizeF sizeF;
        QPointF pointF;
        bool flag = false;
        quint8 byte = 0;
        s >> nullText >> emptyText >> x >> a128 >> b129 >> longRead >> nullBytes >> emptyBytes >> longBytesRead >> u >>
            nullUuid >> negInf >> negZero >> big >> minInt >> point >> nullRect >> rect >> rectF >> nullSize >> sizeF >>
            pointF >> flag >> byte;
        s.checkState();
        EXPECT_TRUE(nullText.isNull());
        EXPECT_TRUE(emptyText.isEmpty());
        EXPECT_FALSE(emptyText.isNull());
        EXPECT_EQ(x, QStringLiteral("x"));
        EXPECT_EQ(a128, QString(128, QChar('a')));
        EXPECT_EQ(b129, QString(129, QChar('b')));
        EXPECT_EQ(longRead, longText);
        EXPECT_TRUE(nullBytes.isNull());
        EXPECT_TRUE(emptyBytes.isEmpty());
        EXPECT_FALSE(emptyBytes.isNull());
        EXPECT_EQ(longBytesRead, longBytes);
        EXPECT_EQ(u, uuid);
        EXPECT_TRUE(nullUuid.isNull());
        EXPECT_EQ(negInf, -inf);
        // -0.0 compares equal to 0.0, so only the sign bit can show that the sign was kept.
        EXPECT_TRUE(std::signbit(negZero));
        // The float travels as a double. Every float has an exact double, so widening and
        // narrowing again must return the same value.
        EXPECT_EQ(big, 3.4e38f);
        EXPECT_EQ(minInt, std::numeric_limits<qint32>::min());
        EXPECT_EQ(point, QPoint(INT_MIN, INT_MAX));
        EXPECT_TRUE(nullRect.isNull());
        EXPECT_EQ(rect, QRect(-5, -5, 1, 1));
        EXPECT_EQ(rectF, QRectF(-0.5, 1e-300, -2, 1e300));
        EXPECT_EQ(nullSize, QSize());
        EXPECT_EQ(sizeF, QSizeF(-1, -1));
        EXPECT_EQ(pointF, QPointF(1e300, -1e-300));
        EXPECT_TRUE(flag);
        EXPECT_EQ(byte, 0xFF);
        // Asking for one byte more has to fail, which proves that the reads consumed exactly what
        // was written.
        unsigned char rest = 0;
        EXPECT_THROW(s.readRawData(&rest, 1), std::runtime_error) << "every byte was taken";
    });
}

TEST(BinaryStream, WritesTheDeviceRefusesFailTheStream)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Opened for reading only, the buffer rejects each write.
    buffer.open(QIODevice::ReadOnly);
    BinaryOutStream out(0xFFFF);
    out.setBuffer(buffer);
    // The insertions themselves do not throw. The loss shows only in isValid() and checkState(),
    // so a writer has to ask before relying on its output.
    out << QStringLiteral("lost") << qint32(1);
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(errorOf([&] { out.checkState(); }), "Error writing to file");
}

// A read cut short takes the bytes that were left, as QDataStream does: a
// reader of a truncated message finds itself at the end.
TEST(BinaryStream, AReadCutShortLeavesTheBufferAtItsEnd)
{
    // The quint16 takes two of the four bytes. The rectangle needs four doubles, 32 bytes, and
    // finds two, which must be used up although the read throws.
    QByteArray bytes = hexBytes("0000 0001");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(0xFFFF);
    in.setBuffer(buffer);
    quint16 first = 0;
    in >> first;
    QRectF rect;
    EXPECT_THROW(in >> rect, std::runtime_error);
    EXPECT_TRUE(buffer.atEnd());
}

// After one failed read the stream stays failed, even where data follows.
TEST(BinaryStream, ReadsAfterAFailureFailToo)
{
    // A length of 3 cannot hold whole UTF-16 units, so the string fails. Eight good bytes follow
    // it, more than the single byte the next read wants.
    readBytes(hexBytes("00000003 004100 0102030405060708"), [](BinaryInStream& s) {
        QString odd;
        EXPECT_THROW(s >> odd, std::runtime_error);
        qint8 next = 0;
        EXPECT_THROW(s >> next, std::runtime_error);
        EXPECT_THROW(s.checkState(), std::runtime_error);
    });
}

TEST(BinaryStream, EveryValueTypeRoundTrips)
{
    // Seventy bits do not fill a whole number of bytes, and bit 69 is the very last one, so a
    // reader that dropped the partial last byte would lose it.
    bitvector bits(70);
    bits.set(3);
    bits.set(69);
    DateTime date;
    date.fields = {9, 8, 7, 6, 5, 4, 3};
    QVariantMap const map{{QStringLiteral("a"), 1},
                          {QStringLiteral("b"), QVariantList{QStringLiteral("x"), 2.5, QVariant(QStringList{QStringLiteral("y")})}}};
    QDateTime const when(QDate(2024, 2, 29), QTime(23, 59, 58, 999), Qt::UTC);
    QUuid const uuid = QUuid::createUuid();

    QByteArray bytes = streamBytes([&](BinaryOutStream& s) {
        // The numbers include the ends of their ranges, where a wrong width or sign would change
        // them. The byte array is given its size because its first byte is zero and would
        // otherwise end it.
        s << qint64(std::numeric_limits<qint64>::min()) << qint32(-7) << qint16(-300) << qint8(-1)
          << quint64(std::numeric_limits<quint64>::max()) << quint32(7) << quint16(300) << quint8(255) << 0.25f
          << -1e300 << true << QStringLiteral("Grüße") << QPoint(-5, 6) << QPointF(0.5, -0.5)
          << QByteArray("\0\1\2", 3) << uuid << when << QDate(1, 1, 1) << QTime(1, 2, 3) << QRect(-1, -2, 3, 4)
          << QRectF(0.1, 0.2, 0.3, 0.4) << QSize(-1, -1) << QSizeF(2.5, 3.5) << QVariant(map)
          << QStringList{QStringLiteral("a"), QString()} << bits << date << std::chrono::seconds(-4)
          << std::chrono::milliseconds(123456789);
    });
    readBytes(bytes, [&](BinaryInStream& s) {
        qint64 a; qint32 b; qint16 c; qint8 d; quint64 e; quint32 f; quint16 g; quint8 h; float i; double j; bool k;
        QString l; QPoint m; QPointF n; QByteArray o; QUuid p; QDateTime q; QDate r; QTime t; QRect u; QRectF v;
        QSize w; QSizeF x; QVariant y; QStringList z; bitvector bv; DateTime dt; std::chrono::seconds sec;
        std::chrono::milliseconds ms;
        // The order must repeat the one used for writing. Plain values carry no type in the data,
        // so a swapped pair would be decoded as something else without notice.
        s >> a >> b >> c >> d >> e >> f >> g >> h >> i >> j >> k >> l >> m >> n >> o >> p >> q >> r >> t >> u >> v
          >> w >> x >> y >> z >> bv >> dt >> sec >> ms;
        EXPECT_EQ(a, std::numeric_limits<qint64>::min());
        EXPECT_EQ(b, -7);
        EXPECT_EQ(c, -300);
        EXPECT_EQ(d, -1);
        EXPECT_EQ(e, std::numeric_limits<quint64>::max());
        EXPECT_EQ(f, 7u);
        EXPECT_EQ(g, 300);
        EXPECT_EQ(h, 255);
        EXPECT_EQ(i, 0.25f);
        EXPECT_EQ(j, -1e300);
        EXPECT_TRUE(k);
        EXPECT_EQ(l, QStringLiteral("Grüße"));
        EXPECT_EQ(m, QPoint(-5, 6));
        EXPECT_EQ(n, QPointF(0.5, -0.5));
        EXPECT_EQ(o, QByteArray("\0\1\2", 3));
        EXPECT_EQ(p, uuid);
        EXPECT_EQ(q, when);
        EXPECT_EQ(r, QDate(1, 1, 1));
        EXPECT_EQ(t, QTime(1, 2, 3));
        EXPECT_EQ(u, QRect(-1, -2, 3, 4));
        EXPECT_EQ(v, QRectF(0.1, 0.2, 0.3, 0.4));
        EXPECT_EQ(w, QSize(-1, -1));
        EXPECT_EQ(x, QSizeF(2.5, 3.5));
        EXPECT_EQ(y, QVariant(map));
        EXPECT_EQ(z, (QStringList{QStringLiteral("a"), QString()}));
        // A null and an empty QString compare equal, so the comparison of the lists cannot tell
        // whether the null survived.
        EXPECT_TRUE(z.at(1).isNull());
        EXPECT_EQ(bv, bits);
        EXPECT_EQ(dt, date);
        EXPECT_EQ(sec.count(), -4);
        EXPECT_EQ(ms.count(), 123456789);
        s.checkState();
    });
}

TEST(BinaryStream, SinglePrecisionReadsFourByteFloats)
{
    QByteArray const bytes = qtBytes([](QDataStream& s) {
        // QDataStream writes floats and doubles with eight bytes each by default. This setting
        // shrinks both to four, which the size check of 8 confirms before anything is decoded.
        s.setFloatingPointPrecision(QDataStream::SinglePrecision);
        s << 1.5f << 2.25;
    });
    ASSERT_EQ(bytes.size(), 8);
    readBytes(bytes, [](BinaryInStream& s) {
        // The data does not say which precision was used, so the reader must be set to it before
        // the first value. Both numbers are exact in single precision and can be compared for
        // equality.
        s.setFloatingPointPrecision(QDataStream::SinglePrecision);
        float f = 0;
        double d = 0;
        s >> f >> d;
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, 2.25);
    });
}

// Damaged data: every case must end in a runtime_error, never a crash, a read
// past the data or an allocation sized by the damaged count.
TEST(BinaryStream, DamagedDataFailsCleanly)
{
    struct Case {
        char const* name;
        char const* hex;
        std::function<void(BinaryInStream&)> read;
    };
    // A variant starts with a 32-bit type and a null flag, so "00000009 00 ffffffff" is a list
    // that is not null and claims 4294967295 elements. The byte array claims fffffffe because
    // ffffffff would mean null and succeed. PeekAtEnd has one byte where a tag needs two.
    Case const cases[] = {
        {"TruncatedInt", "0001", [](auto& s) { qint32 v; s >> v; }},
        {"EmptyDouble", "", [](auto& s) { double v; s >> v; }},
        {"StringLongerThanData", "7ffffffe 0041", [](auto& s) { QString v; s >> v; }},
        {"StringOddLength", "00000003 004100", [](auto& s) { QString v; s >> v; }},
        {"ByteArrayLongerThanData", "fffffffe 41", [](auto& s) { QByteArray v; s >> v; }},
        {"StringListHugeCount", "ffffffff 00000000", [](auto& s) { QStringList v; s >> v; }},
        {"VariantListHugeCount", "00000009 00 ffffffff", [](auto& s) { QVariant v; s >> v; }},
        {"VariantMapHugeCount", "00000008 00 ffffffff", [](auto& s) { QVariant v; s >> v; }},
        {"VariantStringListHugeCount", "0000000b 00 ffffffff", [](auto& s) { QVariant v; s >> v; }},
        {"VariantUnknownUserType", "00000400 00 00000004 7a7a7a00", [](auto& s) { QVariant v; s >> v; }},
        {"BitvectorHugeCount", "0018 ffffffff 00", [](auto& s) { bitvector v; s >> v; }},
        {"RawDataBeyondEnd", "0102", [](auto& s) { unsigned char raw[4]; s.readRawData(raw, 4); }},
        {"PeekAtEnd", "00", [](auto& s) { s.peekTag(); }},
        {"DateTimeTruncated", "0023 0102", [](auto& s) { DateTime v; s >> v; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a stream of its own, as the failure of one would otherwise make all later
        // ones pass.
        readBytes(hexBytes(c.hex), [&](BinaryInStream& s) { EXPECT_THROW(c.read(s), std::runtime_error); });
    }
}

TEST(BinaryStream, DeeplyNestedVariantFailsCleanly)
{
    QByteArray bytes;
    // Each group of nine bytes is a list with a single element, and that element is the next
    // group, so the lists nest 100000 deep. A reader recursing without a limit could exhaust the
    // stack before it reached the end of the data, where the innermost element is absent.
    for (int i = 0; i < 100000; ++i)
        bytes += hexBytes("00000009 00 00000001");
    readBytes(bytes, [](BinaryInStream& s) {
        QVariant v;
        EXPECT_THROW(s >> v, std::runtime_error);
    });
}

TEST(BinaryStream, BufferStreamHasNoHeader)
{
    QByteArray bytes = streamBytes([](BinaryOutStream& s) {
        EXPECT_TRUE(s.isValid());
        // With no header to take a version from, a buffer stream reports 0xFFFF on both sides, and
        // the output consists of the two bytes of the value alone.
        EXPECT_EQ(s.version(), 0xFFFF);
        s << quint16(1);
    });
    EXPECT_EQ(bytes, hexBytes("0001"));
    readBytes(bytes, [](BinaryInStream& s) {
        EXPECT_TRUE(s.isValid());
        EXPECT_EQ(s.version(), 0xFFFF);
    });
}

} // namespace
