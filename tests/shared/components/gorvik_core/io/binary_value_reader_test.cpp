#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>

#include "exception_text.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <QBitArray>
#include <QByteArrayList>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLine>
#include <QLineF>
#include <QLocale>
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
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr quint16 kSentinel = 0xBEEF;

// The UTF-16 form QDataStream gives a string: byte length, then the units.
QByteArray qtString(char const* text)
{
    return qtBytes([&](QDataStream& s) { s << QString::fromLatin1(text); });
}

QByteArray repeated(char const* hex, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += hexBytes(hex);
    return bytes;
}

// The stored form of a variant named by its type's name.
QByteArray namedType(char const* name)
{
    return hexBytes("00000400 00") + qtBytes([&](QDataStream& s) { s << QByteArray(name, int(qstrlen(name)) + 1); });
}

// Every type stored data uses reads back as written, null or not, and the
// read takes exactly the value's bytes.
TEST(BinaryValueReader, AcceptedVariantsRoundTrip)
{
    QBitArray bits(11);
    bits.setBit(0);
    bits.setBit(10);
    QVariantMap const map{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariantList{QStringLiteral("x"), 2.5}}};
    QVariantHash const hash{{QStringLiteral("h"), QVariant(QStringList{QStringLiteral("y")})}};
    QVariant const values[] = {
        QVariant(),
        QVariant(QVariant::Int),
        QVariant(true),
        QVariant(qint32(-5)),
        QVariant(quint32(5)),
        QVariant(-(qlonglong(1) << 40)),
        QVariant(qulonglong(1) << 63),
        QVariant(2.25),
        QVariant(1.5f),
        QVariant::fromValue(long(-7)),
        QVariant::fromValue(static_cast<unsigned long>(7)),
        QVariant::fromValue(short(-3)),
        QVariant::fromValue(static_cast<unsigned short>(3)),
        QVariant::fromValue(char('c')),
        QVariant::fromValue(static_cast<signed char>(-2)),
        QVariant::fromValue(static_cast<unsigned char>(200)),
        QVariant(QChar(u'\u00e9')),
        QVariant::fromValue(nullptr),
        QVariant(QStringLiteral("text")),
        QVariant(QString()),
        QVariant(QByteArray("\0bytes", 6)),
        QVariant(bits),
        QVariant(QDate(2024, 2, 29)),
        QVariant(QTime(23, 59, 58, 999)),
        QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)),
        QVariant(QUrl(QStringLiteral("http://example.invalid/a?b=c"))),
        QVariant(QLocale(QLocale::German, QLocale::Austria)),
        QVariant(QRect(1, 2, 3, 4)),
        QVariant(QRectF(0.5, 1.5, 2.5, 3.5)),
        QVariant(QSize(-1, 7)),
        QVariant(QSizeF(1.5, 2.5)),
        QVariant(QLine(1, 2, 3, 4)),
        QVariant(QLineF(1.5, 2.5, 3.5, 4.5)),
        QVariant(QPoint(-1, 1)),
        QVariant(QPointF(0.25, 0.75)),
        QVariant(QUuid(0x12345678, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)),
        QVariant(QVariantList{1, QVariantList{QVariant(), QStringLiteral("deep")}}),
        QVariant(map),
        QVariant(hash),
        QVariant(QStringList{QStringLiteral("a"), QString()}),
        QVariant::fromValue(QByteArrayList{"a", QByteArray()}),
    };
    for (QVariant const& value : values) {
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        QByteArray const bytes = streamBytes([&](BinaryOutStream& s) { s << value << kSentinel; });
        readBytes(bytes, [&](BinaryInStream& s) {
            QVariant read(42);
            quint16 sentinel = 0;
            s >> read >> sentinel;
            EXPECT_EQ(read.userType(), value.userType());
            EXPECT_EQ(read.isNull(), value.isNull());
            EXPECT_EQ(read, value);
            EXPECT_EQ(sentinel, kSentinel);
        });
    }
}

TEST(BinaryValueReader, DateTimesKeepTheirSpecAndZone)
{
    QDate const date(2021, 6, 1);
    QTime const time(12, 30, 0, 7);
    QDateTime const values[] = {
        QDateTime(),
        QDateTime(date, time, Qt::LocalTime),
        QDateTime(date, time, Qt::UTC),
        QDateTime(date, time, Qt::OffsetFromUTC, -9000),
        QDateTime(date, time, QTimeZone("Europe/Berlin")),
        QDateTime(date, time, QTimeZone::utc()),
        QDateTime(date, time, QTimeZone(3600)),
        QDateTime(date, time, QTimeZone::systemTimeZone()),
        QDateTime(date, time,
                  QTimeZone("Custom/Zone", 5400, QStringLiteral("Custom"), QStringLiteral("CST"), QLocale::Austria,
                            QStringLiteral("comment"))),
        QDateTime(date, time, Qt::OffsetFromUTC, 14 * 3600),
    };
    for (QDateTime const& value : values) {
        SCOPED_TRACE(value.toString(Qt::ISODateWithMs).toStdString() + " " + value.timeZone().id().toStdString());
        for (bool inVariant : {false, true}) {
            QByteArray const bytes = streamBytes([&](BinaryOutStream& s) {
                if (inVariant)
                    s << QVariant(value);
                else
                    s << value;
                s << kSentinel;
            });
            readBytes(bytes, [&](BinaryInStream& s) {
                QDateTime read;
                QVariant variant;
                quint16 sentinel = 0;
                if (inVariant) {
                    s >> variant;
                    read = variant.toDateTime();
                } else {
                    s >> read;
                }
                s >> sentinel;
                EXPECT_EQ(read, value);
                EXPECT_EQ(read.isValid(), value.isValid());
                EXPECT_EQ(read.timeSpec(), value.timeSpec());
                if (value.timeSpec() == Qt::TimeZone) {
                    EXPECT_EQ(read.timeZone().id(), value.timeZone().id());
                }
                EXPECT_EQ(sentinel, kSentinel);
            });
        }
    }
}

// Data a file or a peer may hold that Qt would load unbounded, or that names
// a file: each is refused with the stream's error before anything is
// allocated for it or opened.
TEST(BinaryValueReader, UnsafeVariantsAndDateTimesAreRefused)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        bool dateTime;
    };
    QByteArray const zoneDateTime = hexBytes("0000000000258578 00000000 03");
    Case const cases[] = {
        {"TypeWordWithTopBit", hexBytes("80000031 04 6d000263"), false},
        {"TypeWordWithSecondBit", hexBytes("40000002 00 00000001"), false},
        {"ListByNameWithHugeCount", namedType("QVariantList") + hexBytes("10000000"), false},
        {"ByteArrayListByNameWithHugeCount", namedType("QByteArrayList") + hexBytes("10000000"), false},
        {"FlaggedNesting", repeated("80000009 00 00000001", 60000), false},
        {"NestingByName", repeated("00000400 00 0000000d 5156617269616e744c69737400 00000001", 1000), false},
        {"PlainNesting", repeated("00000009 00 00000001", 1000), false},
        {"UnknownName", namedType("NoSuchType"), false},
        {"NameOfATypeOnlyTheProgramKnows", namedType("SoftwareVersion"), false},
        {"NameWithoutTerminator", hexBytes("00000400 00 00000003 616263"), false},
        {"EmptyName", hexBytes("00000400 00 00000000"), false},
        {"DynamicTypeId", hexBytes("00000401 00 00000000"), false},
        {"Font", hexBytes("00000040 00") + qtString("family") + hexBytes("40000000"), false},
        {"Image", hexBytes("00000046 00 00000001 89504e470d0a1a0a 0000000d 49484452 00004e20 00004e20 0806000000"), false},
        {"Polygon", hexBytes("00000047 00 ffffffff"), false},
        {"RegExp", hexBytes("0000001b 00") + qtString("(a*)*b") + hexBytes("01 00"), false},
        {"RegularExpression", hexBytes("0000002c 00") + qtString("(a*)*b") + hexBytes("00000000"), false},
        {"JsonDocument", hexBytes("00000030 00 00000004 7b7d7d7d"), false},
        {"CborValue", hexBytes("00000035 00 00000001 80"), false},
        {"EasingCurve", hexBytes("0000001d 00 00000000"), false},
        {"VoidPointer", hexBytes("0000001f 00 0000000000000000"), false},
        {"NestedVariantType", hexBytes("00000029 00 00000002 00 00000001"), false},
        {"BitArrayLongerThanData", hexBytes("0000000d 00 ffffffff 00"), false},
        {"TruncatedInt", hexBytes("00000002 00 0000"), false},
        {"ZoneIdClimbingToAFile", zoneDateTime + qtString("../../../proc/self/fd/0"), true},
        {"ZoneIdAbsolute", zoneDateTime + qtString("/etc/passwd"), true},
        {"UnknownZoneId", zoneDateTime + qtString("Nowhere/Atlantis"), true},
        {"OffsetZoneBeyondFourteenHours",
         zoneDateTime + qtString("OffsetFromUtc") + qtString("Far/Away") + hexBytes("0000c4e1") + qtString("n") +
             qtString("a") + hexBytes("00000000") + qtString("c"),
         true},
        {"OffsetZoneUnknownCountry",
         zoneDateTime + qtString("OffsetFromUtc") + qtString("Far/Away") + hexBytes("00000e10") + qtString("n") +
             qtString("a") + hexBytes("7fffffff") + qtString("c"),
         true},
        {"OffsetBeyondFourteenHours", hexBytes("0000000000258578 00000000 02 7fffffff"), true},
        {"OffsetZoneTruncated", zoneDateTime + qtString("OffsetFromUtc") + qtString("UTC+01:00"), true},
        {"UnknownTimeSpec", hexBytes("0000000000258578 00000000 07"), true},
        {"TruncatedOffset", hexBytes("0000000000258578 00000000 02 0000"), true},
        {"ZoneInAVariant", hexBytes("00000010 00") + zoneDateTime + qtString("../../etc/passwd"), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        readBytes(c.bytes, [&](BinaryInStream& s) {
            EXPECT_EQ(errorOf([&] {
                          if (c.dateTime) {
                              QDateTime value;
                              s >> value;
                          } else {
                              QVariant value;
                              s >> value;
                          }
                      }),
                      "Error reading from file");
        });
    }
}

// The inputs as they were found: a stream file, the value read next chosen
// by the byte after the header. Opening and reading fail with the stream's error.
TEST(BinaryValueReader, FoundFilesFailWithTheStreamError)
{
    struct Case {
        char const* name;
        QByteArray file;
        bool dateTime;
    };
    Case const cases[] = {
        {"FlaggedByteArrayList", hexBytes("5c5cff335c5c33ff01f4000000001780000031046d000263"), false},
        {"ListByName", hexBytes("5c5cff335c5c33ff01f6ffffffff1700000400000000000d5156617269616e744c6973740010000000"),
         false},
        {"Nesting", hexBytes("5c5cff335c5c33ff01f6ffffffff17") + repeated("80000009 00 00000001", 60000), false},
        {"ZoneFromAFifo",
         hexBytes("5c5cff335c5c33ff01f6ffffffff10000000000025857800000000030000002e002e002e002f002e002e002f002e002e002f"
                  "00700072006f0063002f00730065006c0066002f00660064002f0030"),
         true},
    };
    QTemporaryDir const dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = dir.filePath(QString::fromLatin1(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        BinaryInStream in(0);
        in.open(path, 0xFFFF, nullptr);
        quint8 choice = 0;
        in >> choice;
        EXPECT_EQ(errorOf([&] {
                      if (c.dateTime) {
                          QDateTime value;
                          in >> value;
                      } else {
                          QVariant value;
                          in >> value;
                      }
                  }),
                  "Error reading from file");
    }
}

} // namespace
