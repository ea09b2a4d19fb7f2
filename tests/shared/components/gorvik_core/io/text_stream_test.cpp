/*
 * Pins the text form of the streams byte by byte, then sends one set of values through the text
 * and the binary form alike. The TextStream tests work on small files in a temporary folder:
 * body() writes elements and cuts the fixed header and footer off the result, while readBody()
 * puts that header before given elements and hands the open reader to a callback. Most of these
 * checks are tables of cases, with SCOPED_TRACE naming the failing one. StreamForms takes its
 * callbacks on the base classes OutStream and InStream, so the same writing and reading code
 * serves both forms. Writers live in an inner scope throughout, because a file is complete only
 * once its stream is gone.
 */
#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>
#include <gorvik_core/io/version_exception.h>

#include "exception_text.h"
#include "qt_printers.h"

#include <QByteArrayList>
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
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {


// The declaration names UTF-16, yet the elements after it are expected as 8-bit text. It is a
// fixed part of the format: DeclarationOneCharOff below drops a single space from it and the file
// is refused.
QByteArray const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n";
// The header for a null user header and stream version 1. It must stay below kDeclaration, since
// constants of one source file are initialised in the order of their definition. A change of the 1
// has to be made in body() and readBody() too.
QByteArray const kHeader = kDeclaration + "\n<StreamData version=\"\">\n<ArchiveStream version=\"1\">\n";
// Closes ArchiveStream alone; the StreamData element gets no closing tag in a written file.
QByteArray const kFooter = "</ArchiveStream>\n";

// GoogleTest builds a new fixture for each test, so each has a folder of its own and file names
// such as v.hft can be used in several tests without a clash.
class TextStream : public ::testing::Test
{
protected:
    // Joins the names and creates nothing on disk, which is why a path through folders that do not
    // exist makes a writer's open() fail.
    QString path(char const* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The check is an EXPECT because ASSERT_TRUE cannot be used in a function that returns a
    // value. If the file does not open, the result is an empty array and the caller's comparison
    // fails as well.
    QByteArray fileBytes(QString const& file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // WriteOnly truncates, so a short case leaves no rest of a longer one before it. A failed
    // ASSERT_TRUE leaves this helper and not the calling test. The bytes are flushed when f goes
    // out of scope, before a reader opens the file.
    void writeFile(QString const& file, QByteArray const& bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The elements a stream of version 1 without a user header writes, between header and footer.
    QByteArray body(std::function<void(TextOutStream&)> const& write) const
    {
        {
            // The stream has to be destroyed before the file is read: its destructor writes the
            // footer and nothing here calls close().
            TextOutStream out(1);
            out.open(path("body.hft"), nullptr);
            write(out);
            // Turns a failed write into an exception at this point, so that it does not show up
            // merely as a difference in the bytes.
            out.checkState();
        }
        QByteArray const bytes = fileBytes(path("body.hft"));
        EXPECT_TRUE(bytes.startsWith(kHeader));
        EXPECT_TRUE(bytes.endsWith(kFooter));
        // The length is what remains after header and footer are taken off, so a callback that
        // writes nothing yields an empty array, and one that writes four spaces yields just those.
        return bytes.mid(kHeader.size(), bytes.size() - kHeader.size() - kFooter.size());
    }

    // Reads elements given as text, behind a valid header; the file ends after them.
    void readBody(QByteArray const& elements, std::function<void(TextInStream&)> const& read) const
    {
        // No footer follows the elements, so a read that wants more than they hold meets the end
        // of the file, as the NoElement and TruncatedContent cases do.
        writeFile(path("read.hft"), kHeader + elements);
        // The 0 does not last: open() replaces it by the version found in the file. The 1 given to
        // open() is the highest version the caller accepts.
        TextInStream in(0);
        in.open(path("read.hft"), 1, nullptr);
        read(in);
    }

    // Removes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(TextStream, HeaderCarriesUserHeaderAndVersion)
{
    // The space at the end shows the escaping: its code is hex 20, so the header line must hold
    // "a%20", and reading must give the space back.
    QByteArray const user("a ");
    {
        // Nothing closes the writer by hand; leaving the scope does it, and the footer expected
        // below comes from that.
        TextOutStream out(3);
        out.open(path("h.hft"), &user);
        EXPECT_TRUE(out.isValid());
    }
    EXPECT_EQ(fileBytes(path("h.hft")),
              kDeclaration + "\n<StreamData version=\"a%20\">\n<ArchiveStream version=\"3\">\n</ArchiveStream>\n");

    TextInStream in(0);
    QByteArray header;
    // The file's version equals the accepted maximum of 3, which is still allowed.
    in.open(path("h.hft"), 3, &header);
    EXPECT_EQ(header, user);
    EXPECT_EQ(in.version(), 3);
    EXPECT_TRUE(in.isValid());
    in.close();
    EXPECT_FALSE(in.isValid());

    // Every byte other than letters, digits and "-._~" is escaped.
    QByteArray const binary("\x00\xff-._~/Z", 8);
    {
        TextOutStream out(0);
        out.open(path("b.hft"), &binary);
    }
    // The eight bytes in order: 00 and FF become %00 and %FF, "-._~" stays, the slash (hex 2F)
    // becomes %2F and Z stays. The hex digits are upper case.
    EXPECT_TRUE(fileBytes(path("b.hft")).contains("<StreamData version=\"%00%FF-._~%2FZ\">\n"));
    TextInStream back(0);
    // header still holds "a " from the first file, so the comparison also shows that open()
    // replaces the old content and does not append to it.
    back.open(path("b.hft"), 0, &header);
    EXPECT_EQ(header, binary);
}

// Compares whole elements including indent and line end, so a change of a single blank in the
// written form fails here.
TEST_F(TextStream, ElementLayouts)
{
    struct Case {
        char const* name;
        std::function<void(TextOutStream&)> write;
        // Converted with QByteArray(c.text), which stops at the first zero byte. That is enough,
        // since bytes such as 00 01 FF are expected in an encoded form, here "AAH/" in base64.
        char const* text;
    };
    // Some rules the cases fix. Entities carry no semicolon, and "&" is escaped itself, so the
    // text "&lt" becomes "&amplt" and cannot be taken for "<". A QDate is closed by a QDateTime
    // tag, which the reader demands as well. A byte array stays plain for "a&b ü" but goes to
    // base64 for "a<b". An offset of -9000 seconds is 2 hours 30 minutes, written GMT-0230. In the
    // bitvector, bit 0 is the lowest bit of the first byte and bit 9 the second lowest of the
    // next, hence 0102.
    Case const cases[] = {
        {"int32", [](auto& s) { s << qint32(5); }, "    <int32>5</int32>\n"},
        {"int64Min", [](auto& s) { s << std::numeric_limits<qint64>::min(); }, "    <int64>-9223372036854775808</int64>\n"},
        {"int16", [](auto& s) { s << qint16(-300); }, "    <int16>-300</int16>\n"},
        {"int8IsANumber", [](auto& s) { s << qint8(65); }, "    <int8>65</int8>\n"},
        {"uint64Max", [](auto& s) { s << std::numeric_limits<quint64>::max(); }, "    <uint64>18446744073709551615</uint64>\n"},
        {"uint32", [](auto& s) { s << quint32(7); }, "    <uint32>7</uint32>\n"},
        {"uint16", [](auto& s) { s << quint16(65535); }, "    <uint16>65535</uint16>\n"},
        {"uint8", [](auto& s) { s << quint8(255); }, "    <uint8>255</uint8>\n"},
        {"doubleAllDigitsNeeded", [](auto& s) { s << 3.14159265; }, "    <double>3.14159265</double>\n"},
        {"doubleShort", [](auto& s) { s << 0.1 << 1.5 << -2.0; },
         "    <double>0.1</double>\n    <double>1.5</double>\n    <double>-2</double>\n"},
        {"doubleExponent", [](auto& s) { s << 1234567.0 << 1e-5; },
         "    <double>1.234567e+06</double>\n    <double>1e-05</double>\n"},
        {"float", [](auto& s) { s << 1.5f << 0.1f; }, "    <float>1.5</float>\n    <float>0.1</float>\n"},
        {"bool", [](auto& s) { s << true << false; }, "    <bool>1</bool>\n    <bool>0</bool>\n"},
        {"stringEntitiesWithoutSemicolon", [](auto& s) { s << QStringLiteral("a<b&c"); }, "    <string>a&ltb&ampc</string>\n"},
        {"stringEntityText", [](auto& s) { s << QStringLiteral("&lt"); }, "    <string>&amplt</string>\n"},
        {"stringQuotes", [](auto& s) { s << QStringLiteral("\"'>"); }, "    <string>&quot&apos&gt</string>\n"},
        {"stringUtf8", [](auto& s) { s << QStringLiteral("Grüße"); }, "    <string>Grüße</string>\n"},
        {"QPoint", [](auto& s) { s << QPoint(1, -2); }, "    <QPoint>1,-2</QPoint>\n"},
        {"QPointF", [](auto& s) { s << QPointF(0.5, 1e6); }, "    <QPointF>0.5,1e+06</QPointF>\n"},
        {"QByteArrayText", [](auto& s) { s << QByteArray("a&b ü"); }, "    <QByteArray>a&b ü</QByteArray>\n"},
        {"QByteArrayBinary", [](auto& s) { s << QByteArray("\x00\x01\xff", 3); },
         "    <QByteArray encoding=\"base64\">AAH/</QByteArray>\n"},
        {"QByteArrayWithLessThan", [](auto& s) { s << QByteArray("a<b"); },
         "    <QByteArray encoding=\"base64\">YTxi</QByteArray>\n"},
        {"QUuid", [](auto& s) { s << QUuid(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}")); },
         "    <QUuid>{00112233-4455-6677-8899-aabbccddeeff}</QUuid>\n"},
        {"QDateClosedAsQDateTime", [](auto& s) { s << QDate(2000, 1, 1); }, "    <QDate>Sat Jan 1 2000</QDateTime>\n"},
        {"invalidQDate", [](auto& s) { s << QDate(); }, "    <QDate></QDateTime>\n"},
        {"QTime", [](auto& s) { s << QTime(1, 2, 3); }, "    <QTime>01:02:03</QTime>\n"},
        {"QTimeMilliseconds", [](auto& s) { s << QTime(1, 2, 3, 50); }, "    <QTime>01:02:03.050</QTime>\n"},
        {"QDateTimeLocal", [](auto& s) { s << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::LocalTime); },
         "    <QDateTime>Thu Feb 29 23:59:58 2024</QDateTime>\n"},
        {"QDateTimeUtc", [](auto& s) { s << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC); },
         "    <QDateTime>Sat Jan 1 00:00:00 2000 GMT</QDateTime>\n"},
        {"QDateTimeOffset", [](auto& s) { s << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -9000); },
         "    <QDateTime>Sat Jan 1 00:00:00 2000 GMT-0230</QDateTime>\n"},
        {"QDateTimeZoneAsOffset", [](auto& s) { s << QDateTime(QDate(2021, 6, 1), QTime(12, 30, 0, 7), QTimeZone("Europe/Berlin")); },
         "    <QDateTime>Tue Jun 1 12:30:00.007 2021 GMT+0200</QDateTime>\n"},
        {"QRect", [](auto& s) { s << QRect(1, 2, 10, 20); }, "    <QRect>1,2,10,20</QRect>\n"},
        {"QRectF", [](auto& s) { s << QRectF(0.5, -1, 2, 1e7); }, "    <QRectF>0.5,-1,2,1e+07</QRectF>\n"},
        {"QSize", [](auto& s) { s << QSize(3, -1); }, "    <QSize>3,-1</QSize>\n"},
        {"QSizeF", [](auto& s) { s << QSizeF(1.25, 0); }, "    <QSizeF>1.25,0</QSizeF>\n"},
        {"QVariantAsBinaryForm", [](auto& s) { s << QVariant(7); }, "    <QVariant encoding=\"base64\">AAAAAgAAAAAH</QVariant>\n"},
        {"QStringList", [](auto& s) { s << QStringList{QStringLiteral("a"), QStringLiteral("<")}; },
         "    <QStringList>\n        <uint32>2</uint32>\n        <string>a</string>\n        <string>&lt</string>\n"
         "    </QStringList>\n"},
        {"DateTime", [](auto& s) { DateTime d; d.fields = {1, 2, 3, 4, 5, 6, 7}; s << d; },
         "    <DateTime>\n        <uint8>1</uint8>\n        <uint8>2</uint8>\n        <uint8>3</uint8>\n"
         "        <uint8>4</uint8>\n        <uint8>5</uint8>\n        <uint8>6</uint8>\n        <uint8>7</uint8>\n"
         "    </DateTime>\n"},
        {"bitvectorRawAsHex", [](auto& s) { bitvector b(10); b.set(0); b.set(9); s << b; },
         "    <bitvector>\n        <uint32>10</uint32>\n        <QByteArray encoding=\"hex\">0102</QByteArray>\n"
         "    </bitvector>\n"},
        {"bitvectorEmpty", [](auto& s) { s << bitvector(); }, "    <bitvector>\n        <uint32>0</uint32>\n    </bitvector>\n"},
        {"secondsAsInt64", [](auto& s) { s << std::chrono::seconds(-4) << std::chrono::milliseconds(9); },
         "    <int64>-4</int64>\n    <int64>9</int64>\n"},
        {"nullObject", [](auto& s) { s.writeStartTag(_TAG_NULL, false); s.writeEndTag(_TAG_NULL); }, "    <NULL></NULL>\n"},
        {"nestedTags", [](auto& s) {
             // With true, a line end follows the start tag and the end tag gets an indent of its
             // own.
             s.writeStartTag(_TAG_pair, true);
             // With false, neither happens: the int8 follows on the same line, still with its full
             // indent of twelve spaces, and its line end puts the closing list tag at the start of
             // a line. The depth grows by one level of four spaces in both cases.
             s.writeStartTag(_TAG_list, false);
             s << qint8(1);
             // The end tag is given no flag, so the stream has to remember for each open tag how
             // it was started. Tags are closed in the reverse order of their opening.
             s.writeEndTag(_TAG_list);
             s.writeEndTag(_TAG_pair);
         },
         "    <pair>\n        <list>            <int8>1</int8>\n</list>\n    </pair>\n"},
        {"tabDepth", [](auto& s) { s.writeTabDepth(); }, "    "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new stream, so the depth starts afresh at one level; the tabDepth case
        // shows that level as four spaces with no element open.
        EXPECT_EQ(body(c.write), QByteArray(c.text));
    }
}

TEST_F(TextStream, ReadsTheWrittenForms)
{
    // The text is given by hand and not produced by the writer, so an error made alike in writing
    // and reading cannot hide here.
    readBody("    <double>3.14159</double>\n    <string>a&ltb&ampc</string>\n    <string>&amplt</string>\n"
             "    <QDate>Sat Jan 1 2000</QDateTime>\n    <string>x</string>\n",
             [](TextInStream& in) {
                 double d = 0;
                 QString s1;
                 // Longer than the "&lt" that is read into it, so a read that overwrote just the
                 // front of the old text would be noticed.
                 QString s2 = QStringLiteral("previous text that is longer");
                 QDate date;
                 in >> d >> s1 >> s2 >> date;
                 // An exact comparison holds, because the literal and the text in the file are the
                 // same decimal number and give the same nearest double.
                 EXPECT_EQ(d, 3.14159);
                 EXPECT_EQ(s1, QStringLiteral("a<b&c"));
                 EXPECT_EQ(s2, QStringLiteral("&lt"));
                 EXPECT_EQ(date, QDate(2000, 1, 1));
                 // Asked twice, since peeking must not use up the tag: readStartTag() afterwards
                 // still has to find the same one.
                 EXPECT_EQ(in.peekTag(), _TAG_string);
                 EXPECT_EQ(in.peekTag(), _TAG_string);
                 in.readStartTag(_TAG_string);
                 // Called in the middle of an element, after the start tag; an element still open
                 // is no error.
                 in.checkState();
             });
}

// Older files hold variants and string lists as empty elements, which leave
// the value as it is; an empty list written now reads back empty.
TEST_F(TextStream, EmptyVariantAndStringListElementsKeepTheValue)
{
    // The two lists differ in one point: the first has no count at all and keeps its value, the
    // second has a count of 0 and is cleared. The values below are filled beforehand so that both
    // outcomes can be told apart.
    readBody("    <QVariant></QVariant>\n    <QStringList></QStringList>\n"
             "    <QStringList>\n        <uint32>0</uint32>\n    </QStringList>\n    <int8>1</int8>\n",
             [](TextInStream& in) {
                 QVariant v(42);
                 QStringList kept{QStringLiteral("k")};
                 QStringList cleared{QStringLiteral("c")};
                 // Read last to show that the reader stands right behind the empty elements and
                 // has not swallowed a part of what follows.
                 qint8 next = 0;
                 in >> v >> kept >> cleared >> next;
                 EXPECT_EQ(v, QVariant(42));
                 EXPECT_EQ(kept, QStringList{QStringLiteral("k")});
                 EXPECT_TRUE(cleared.isEmpty());
                 EXPECT_EQ(next, 1);
             });
}

TEST_F(TextStream, OpenFailuresHaveTheirTexts)
{
    TextInStream missing(0);
    EXPECT_EQ(errorOf([&] { missing.open(path("missing.hft"), 1, nullptr); }), "Unable to open file, file doesn't exist");

    // Lacks the space before "?>" and is otherwise equal to kDeclaration.
    QByteArray const oneCharOff = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\n";
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* error;
    };
    // Two texts tell how far open() came: a wrong declaration gives "not in valid format", a fault
    // in the ArchiveStream line "version information not present". DeclarationWithoutLineEnd cuts
    // off the line end, so the first line runs on for 100000 more bytes. The version must stand
    // between two quotes, but it need not be a number, as HeaderVariants shows.
    Case const cases[] = {
        {"Empty", "", "Error file not in valid format"},
        {"DeclarationOneCharOff", oneCharOff + "\n<StreamData version=\"\">\n<ArchiveStream version=\"1\">\n",
         "Error file not in valid format"},
        {"DeclarationWithoutLineEnd", kDeclaration.left(kDeclaration.size() - 1) + QByteArray(100000, 'x'),
         "Error file not in valid format"},
        {"BinaryFile", QByteArray::fromHex("5c5cff335c5c33ff0007ffffffff"), "Error file not in valid format"},
        {"NoArchiveStreamLine", kDeclaration + "\n<StreamData version=\"\">\n", "Error file version information not present"},
        {"VersionNotQuoted", kDeclaration + "\n<StreamData version=\"\">\n<ArchiveStream version=1>\n",
         "Error file version information not present"},
        {"OneQuote", kDeclaration + "\n<StreamData version=\"\">\n<ArchiveStream version=\"1>\n",
         "Error file version information not present"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("bad.hft"), c.bytes);
        // A new reader for each file, so that no state of a failed open() reaches the next case.
        TextInStream in(0);
        EXPECT_EQ(errorOf([&] { in.open(path("bad.hft"), 1, nullptr); }), c.error);
    }

    // The writer does not create folders on the way to its file; it fails in open() and not at the
    // first write.
    TextOutStream out(1);
    EXPECT_EQ(errorOf([&] { out.open(path("no/such/folder/x.hft"), nullptr); }), "Unable to open file");
}

TEST_F(TextStream, HeaderVariants)
{
    // Blank lines before the StreamData line; a version that is not a number reads as 0.
    writeFile(path("v.hft"), kDeclaration + "\n\n<StreamData version=\"%41\">\r\n<ArchiveStream version=\"x\">\n<int8>3</int8>\n");
    // Starts at 9 so that the 0 expected below can come from the file alone.
    TextInStream in(9);
    QByteArray header;
    // "%41" is the byte hex 41, the letter A. The StreamData line ends in a carriage return and
    // line feed here, and this must not get into the header.
    in.open(path("v.hft"), 1, &header);
    EXPECT_EQ(header, QByteArray("A"));
    EXPECT_EQ(in.version(), 0);
    // The element has no indent in this file; the reader does not depend on the one the writer
    // puts there.
    qint8 value = 0;
    in >> value;
    EXPECT_EQ(value, 3);

    // A StreamData line of another form leaves the caller's header alone.
    writeFile(path("w.hft"), kDeclaration + "\n<Other>\n<ArchiveStream version=\"2\">\n");
    TextInStream other(0);
    QByteArray kept("kept");
    // The unknown line is no error either: open() goes on to the ArchiveStream line and succeeds.
    other.open(path("w.hft"), 2, &kept);
    EXPECT_EQ(kept, QByteArray("kept"));
}

TEST_F(TextStream, NewerVersionThrowsVersionException)
{
    {
        TextOutStream out(7);
        out.open(path("v.hft"), nullptr);
    }
    TextInStream in(0);
    // Caught by hand and not through errorOf(), because the two version numbers of the exception
    // are checked besides its text.
    try {
        in.open(path("v.hft"), 6, nullptr);
        // Reached if open() accepts the file; it fails the test and leaves it.
        FAIL() << "no exception";
    } catch (version_exception const& e) {
        EXPECT_STREQ(e.what(), "File version too new");
        EXPECT_EQ(e.supportedVersion(), 6);
        EXPECT_EQ(e.foundVersion(), 7);
    }
    // The same file with a limit of 7 opens, so the limit is inclusive: 7 against 6 is refused, 7
    // against 7 is not.
    TextInStream ok(0);
    ok.open(path("v.hft"), 7, nullptr);
    EXPECT_EQ(ok.version(), 7);
}

// Damaged text: every case ends in a runtime_error with a fixed text, never a
// crash, an overflow or an allocation sized by a stored count.
TEST_F(TextStream, DamagedElementsFailCleanly)
{
    char const* const readError = "Error reading from file";
    // fromHex() skips the blanks, which in the cases merely set the fields of a value apart.
    auto const b64 = [](char const* hex) { return QByteArray::fromHex(hex).toBase64(); };
    struct Case {
        char const* name;
        QByteArray elements;
        std::function<void(TextInStream&)> read;
        // A tag mismatch names the tag that was wanted, not the one found, and says "opening tag"
        // for end tags too: an int32 closed as int16 reports int32.
        std::string error;
    };
    // Limits behind some cases: 18446744073709551616 is one more than a quint64 holds; a QRect at
    // x 2147483647 with width 2 would have its right edge at 2147483648, beyond int; 8 bits need
    // one raw byte, so two are refused. With a count of 4294967295 the error is about the next
    // element's tag, which shows that the elements before it were read one at a time.
    // VariantTrailingBytes holds the nine bytes ElementLayouts expects for QVariant(7) and one
    // more.
    Case const cases[] = {
        {"NoElement", "", [](auto& s) { qint32 v; s >> v; }, readError},
        {"TruncatedContent", "<int32>5", [](auto& s) { qint32 v; s >> v; }, readError},
        {"TruncatedEndTag", "<int32>5</int3", [](auto& s) { qint32 v; s >> v; }, readError},
        {"NotANumber", "<int32>abc</int32>", [](auto& s) { qint32 v; s >> v; }, readError},
        {"EmptyNumber", "<uint16></uint16>", [](auto& s) { quint16 v; s >> v; }, readError},
        {"Int8OutOfRange", "<int8>300</int8>", [](auto& s) { qint8 v; s >> v; }, readError},
        {"NegativeUnsigned", "<uint32>-1</uint32>", [](auto& s) { quint32 v; s >> v; }, readError},
        {"Uint64Overflow", "<uint64>18446744073709551616</uint64>", [](auto& s) { quint64 v; s >> v; }, readError},
        {"FloatOutOfRange", "<float>1e300</float>", [](auto& s) { float v; s >> v; }, readError},
        {"DoubleGarbage", "<double>1.5x</double>", [](auto& s) { double v; s >> v; }, readError},
        {"WrongStartTag", "<int16>5</int16>", [](auto& s) { qint32 v; s >> v; },
         "Tag mismatch when trying to read opening tag int32"},
        {"WrongEndTag", "<int32>5</int16>", [](auto& s) { qint32 v; s >> v; },
         "Tag mismatch when trying to read opening tag int32"},
        {"QDateClosedAsQDate", "<QDate>Sat Jan 1 2000</QDate>", [](auto& s) { QDate v; s >> v; },
         "Tag mismatch when trying to read opening tag QDateTime"},
        {"EndTagWherePeeked", "<int32>", [](auto& s) { s.peekTag(); s.readEndTag(_TAG_int32); },
         "Tag mismatch when trying to read opening tag int32"},
        {"UnknownElement", "<bogus>1</bogus>", [](auto& s) { s.peekTag(); }, "Bad registry lookup, string bogus"},
        {"EndTagPeeked", "</int32>", [](auto& s) { s.peekTag(); }, "Bad registry lookup, string /int32"},
        {"EndlessTag", "<int32" + QByteArray(100000, 'x'), [](auto& s) { qint32 v; s >> v; }, readError},
        {"QPointOneField", "<QPoint>1</QPoint>", [](auto& s) { QPoint v; s >> v; }, readError},
        {"QSizeThreeFields", "<QSize>1,2,3</QSize>", [](auto& s) { QSize v; s >> v; }, readError},
        {"QRectBeyondInt", "<QRect>2147483647,0,2,1</QRect>", [](auto& s) { QRect v; s >> v; }, readError},
        {"QRectFGarbage", "<QRectF>1,2,x,4</QRectF>", [](auto& s) { QRectF v; s >> v; }, readError},
        {"QUuidGarbage", "<QUuid>not a uuid</QUuid>", [](auto& s) { QUuid v; s >> v; }, readError},
        {"QDateGarbage", "<QDate>yesterday</QDateTime>", [](auto& s) { QDate v; s >> v; }, readError},
        {"QTimeGarbage", "<QTime>25:99:00</QTime>", [](auto& s) { QTime v; s >> v; }, readError},
        {"QDateTimeGarbage", "<QDateTime>soon</QDateTime>", [](auto& s) { QDateTime v; s >> v; }, readError},
        {"BadHex", "<QByteArray encoding=\"hex\">0g</QByteArray>", [](auto& s) { QByteArray v; s >> v; }, readError},
        {"OddHex", "<QByteArray encoding=\"hex\">012</QByteArray>", [](auto& s) { QByteArray v; s >> v; }, readError},
        {"BadBase64", "<QByteArray encoding=\"base64\">A*==</QByteArray>", [](auto& s) { QByteArray v; s >> v; }, readError},
        {"UnknownEncoding", "<QByteArray encoding=\"rot13\">nop</QByteArray>", [](auto& s) { QByteArray v; s >> v; }, readError},
        {"VariantGarbage", "<QVariant encoding=\"base64\">" + b64("0000") + "</QVariant>",
         [](auto& s) { QVariant v; s >> v; }, readError},
        {"VariantHugeListCount", "<QVariant encoding=\"base64\">" + b64("00000009 00 ffffffff") + "</QVariant>",
         [](auto& s) { QVariant v; s >> v; }, readError},
        {"VariantTypeWordWithFlagBits", "<QVariant encoding=\"base64\">" + b64("80000031 04 6d000263") + "</QVariant>",
         [](auto& s) { QVariant v; s >> v; }, readError},
        {"VariantDateTimeZoneNamingAFile",
         "<QVariant encoding=\"base64\">" + b64("00000010 00 0000000000258578 00000000 03 0000000c 002e002e002f006500740063") + "</QVariant>",
         [](auto& s) { QVariant v; s >> v; }, readError},
        {"VariantTrailingBytes", "<QVariant encoding=\"base64\">" + b64("00000002 00 00000007 00") + "</QVariant>",
         [](auto& s) { QVariant v; s >> v; }, readError},
        {"StringListHugeCount", "<QStringList><uint32>4294967295</uint32><string>a</string></QStringList>",
         [](auto& s) { QStringList v; s >> v; }, "Tag mismatch when trying to read opening tag string"},
        {"BitvectorHugeCount", "<bitvector><uint32>4294967295</uint32><QByteArray encoding=\"hex\">01</QByteArray></bitvector>",
         [](auto& s) { bitvector v; s >> v; }, "Tag mismatch when trying to read opening tag QByteArray"},
        {"BitvectorRawTooLong", "<bitvector><uint32>8</uint32><QByteArray encoding=\"hex\">0102</QByteArray></bitvector>",
         [](auto& s) { bitvector v; s >> v; }, readError},
        {"RawEmptyElement", "<QByteArray></QByteArray>", [](auto& s) { unsigned char raw[1]; s.readRawData(raw, 1); }, readError},
        {"VectorHugeCount", "<vector><uint32>4294967295</uint32></vector>",
         [](auto& s) { std::vector<quint64> v; s >> v; }, "Tag mismatch when trying to read opening tag uint64"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // errorOf() wraps the read alone, so an exception from opening the file cannot pass for
        // the expected one.
        readBody(c.elements, [&](TextInStream& in) { EXPECT_EQ(errorOf([&] { c.read(in); }), c.error); });
    }
}

TEST_F(TextStream, FailedWritesAreReported)
{
    // A Linux device on which every write fails for lack of space; systems without it skip the
    // test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    TextOutStream out(1);
    out.open(QStringLiteral("/dev/full"), nullptr);
    // Stands outside errorOf(), so the write itself must not throw. The stream keeps the failure
    // until checkState() reports it.
    out << QString(100000, QLatin1Char('x'));
    EXPECT_EQ(errorOf([&] { out.checkState(); }), "Error writing to file");
}

// One object of the program's own, streamed by pointer through both forms.
struct Sample {
    // Ties the objects to the registrar below; getInstanceTag() must return the same number the
    // type is registered with.
    static constexpr unsigned int Tag = 9001;
    unsigned int getInstanceTag() const { return Tag; }
    // Takes the base class, so one save() serves both forms. load() has to read the same fields in
    // the same order.
    void save(OutStream& out) const { out << name; }
    void load(InStream& in) { in >> name; }
    QString name;
};
// Built during static initialisation, before main() runs the tests, so the tag is known by the
// time an object is read back.
TagRegistrar const s_sampleRegistrar(Sample::Tag, QStringLiteral("TextStreamSample"), &createAs<Sample, Sample>,
                                     &typeid(Sample));

enum class Form { Binary, Text };

// Each test in this suite runs once for each Form, and GetParam() tells which one is on.
class StreamForms : public ::testing::TestWithParam<Form>
{
protected:
    // Writes and reads the same file with a matching pair of streams. The callbacks see the base
    // classes alone and must use the same types in the same order.
    void roundTrip(std::function<void(OutStream&)> const& write, std::function<void(InStream&)> const& read)
    {
        QString const file = m_dir.filePath(QStringLiteral("round.trip"));
        // Both branches take the same steps and differ in the stream classes only; a change to one
        // belongs in the other too.
        if (GetParam() == Form::Binary) {
            {
                // Version 4 is also the limit given to the reader's open(); raising one without
                // the other would make the file too new to read.
                BinaryOutStream out(4);
                out.open(file, nullptr);
                write(out);
                out.checkState();
            }
            BinaryInStream in(0);
            in.open(file, 4, nullptr);
            read(in);
            // Runs after the callback's own comparisons, so a read error that did not throw at
            // once still fails the test.
            in.checkState();
        } else {
            {
                TextOutStream out(4);
                out.open(file, nullptr);
                write(out);
                out.checkState();
            }
            TextInStream in(0);
            in.open(file, 4, nullptr);
            read(in);
            in.checkState();
        }
    }

    QTemporaryDir m_dir;
};

// Values chosen within the text form's six significant digits.
TEST_P(StreamForms, EveryValueTypeRoundTrips)
{
    // 70 is a multiple of neither 8 nor 64, and bit 69 is the last one, so a lost partial byte at
    // the end would show.
    bitvector bits(70);
    bits.set(3);
    bits.set(69);
    bitvector bigBits(9 * 64 * 1024 * 8 + 3); // read back in several raw pieces
    bigBits.set(0);
    // The size is 4718595 bits, which take 589825 bytes, the last one holding three bits. Setting
    // the first and the last bit shows pieces that are lost or put together at the wrong place.
    bigBits.set(bigBits.size() - 1);
    DateTime date;
    // Seven different numbers, so that two fields swapped on the way would be seen.
    date.fields = {9, 8, 7, 6, 5, 4, 3};
    QVariantMap const map{{QStringLiteral("a"), 1},
                          {QStringLiteral("b"), QVariantList{QStringLiteral("x<y"), 2.5, QVariant(QStringList{QStringLiteral("y")})}},
                          {QStringLiteral("c"), QVariant()}};
    QDateTime const utc(QDate(2024, 2, 29), QTime(23, 59, 58, 999), Qt::UTC);
    QDateTime const local(QDate(1999, 12, 31), QTime(8, 0, 0, 50), Qt::LocalTime);
    QDateTime const offset(QDate(2000, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -9000);
    // The text form writes this one with its offset, +0200 in June, and not with the zone's name.
    QDateTime const zoned(QDate(2021, 6, 1), QTime(12, 30), QTimeZone("Europe/Berlin"));
    QUuid const uuid = QUuid::createUuid();
    // The length is given because the data begins with a zero byte, at which a plain conversion
    // from the literal would stop.
    QByteArray const binaryBytes("\0\1\2<\xff", 5);
    std::map<QString, std::vector<qint32>> const nested{{QStringLiteral("x"), {1, 2}}, {QStringLiteral("y"), {}}};
    Sample sample;
    sample.name = QStringLiteral("s&'\"");

    roundTrip(
        [&](OutStream& s) {
            // 0.1 + 0.2 is added before it is streamed, as + binds tighter than <<. The sum is
            // 0.30000000000000004 and not 0.3, and it is compared exactly below, so the text form
            // must write as many digits as the value needs.
            s << std::numeric_limits<qint64>::min() << qint32(-7) << qint16(-300) << qint8(-128)
              << std::numeric_limits<quint64>::max() << quint32(4294967295u) << quint16(300) << quint8(255) << 0.1f
              << 0.1 + 0.2 << true << false << QStringLiteral("Grüße a<b &amp; \"q\" 'a'\n\tend") << QString()
              << QPoint(-5, 6) << QPointF(0.5, -0.5) << QByteArray("plain text") << binaryBytes << uuid << QUuid()
              << utc << local << offset << zoned << QDateTime() << QDate(1, 1, 1) << QDate(-44, 3, 15) << QDate()
              << QTime(1, 2, 3) << QTime(23, 59, 59, 1) << QTime() << QRect(-1, -2, 3, 4)
              << QRect(QPoint(std::numeric_limits<int>::min(), 0), QPoint(std::numeric_limits<int>::max(), 0))
              << QRectF(0.125, 0.25, 0.5, 1e10) << QSize(-1, -1) << QSizeF(2.5, 3.5) << QVariant(map) << QVariant()
              << QVariant::fromValue(QByteArrayList{"a", "b"}) << QStringList{QStringLiteral("a"), QString(), QStringLiteral("<c>")}
              << QStringList() << bits << bigBits << bitvector() << date << std::chrono::seconds(-4)
              << std::chrono::milliseconds(123456789) << nested;
            writeOwnedObject<Sample>(s, &sample);
            // The null pointer takes a place in the stream as well, and reading it gives an empty
            // pointer.
            writeOwnedObject<Sample>(s, nullptr);
        },
        [&](InStream& s) {
            // Most of these start without a value of note. y2, z2 and bv3 are filled on purpose,
            // because an invalid variant and the empty containers have to replace what is there.
            qint64 a; qint32 b; qint16 c; qint8 d; quint64 e; quint32 f; quint16 g; quint8 h; float i; double j;
            bool k1, k2; QString l1, l2; QPoint m; QPointF n; QByteArray o1, o2; QUuid p1, p2;
            QDateTime q1, q2, q3, q4, q5; QDate r1, r2, r3; QTime t1, t2, t3; QRect u1, u2; QRectF v; QSize w;
            QSizeF x; QVariant y1, y2(5), y3; QStringList z1, z2{QStringLiteral("old")}; bitvector bv1, bv2, bv3(4);
            DateTime dt; std::chrono::seconds sec; std::chrono::milliseconds ms;
            std::map<QString, std::vector<qint32>> nestedBack;
            // The order must follow the writing exactly, since no value carries a name, merely its
            // type in the text form. A value added to one chain has to be added at the same place
            // in the other.
            s >> a >> b >> c >> d >> e >> f >> g >> h >> i >> j >> k1 >> k2 >> l1 >> l2 >> m >> n >> o1 >> o2 >> p1
              >> p2 >> q1 >> q2 >> q3 >> q4 >> q5 >> r1 >> r2 >> r3 >> t1 >> t2 >> t3 >> u1 >> u2 >> v >> w >> x >> y1
              >> y2 >> y3 >> z1 >> z2 >> bv1 >> bv2 >> bv3 >> dt >> sec >> ms >> nestedBack;
            std::unique_ptr<Sample> const present = readOwnedObject<Sample>(s);
            std::unique_ptr<Sample> const absent = readOwnedObject<Sample>(s);

            EXPECT_EQ(a, std::numeric_limits<qint64>::min());
            EXPECT_EQ(b, -7);
            EXPECT_EQ(c, -300);
            EXPECT_EQ(d, -128);
            EXPECT_EQ(e, std::numeric_limits<quint64>::max());
            EXPECT_EQ(f, 4294967295u);
            EXPECT_EQ(g, 300);
            EXPECT_EQ(h, 255);
            EXPECT_EQ(i, 0.1f);
            EXPECT_EQ(j, 0.1 + 0.2);
            EXPECT_TRUE(k1);
            EXPECT_FALSE(k2);
            EXPECT_EQ(l1, QStringLiteral("Grüße a<b &amp; \"q\" 'a'\n\tend"));
            // Checks for empty and not for null, so the test does not settle whether a null string
            // comes back as null.
            EXPECT_TRUE(l2.isEmpty());
            EXPECT_EQ(m, QPoint(-5, 6));
            EXPECT_EQ(n, QPointF(0.5, -0.5));
            EXPECT_EQ(o1, QByteArray("plain text"));
            EXPECT_EQ(o2, binaryBytes);
            EXPECT_EQ(p1, uuid);
            EXPECT_TRUE(p2.isNull());
            EXPECT_EQ(q1, utc);
            // Needed besides the comparison: QDateTime's == compares the instant, and would accept
            // the same moment in another time spec.
            EXPECT_EQ(q1.timeSpec(), Qt::UTC);
            EXPECT_EQ(q2, local);
            EXPECT_EQ(q2.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(q3, offset);
            EXPECT_EQ(q3.offsetFromUtc(), -9000);
            EXPECT_EQ(q4, zoned); // the same instant
            EXPECT_FALSE(q5.isValid());
            EXPECT_EQ(r1, QDate(1, 1, 1));
            EXPECT_EQ(r2, QDate(-44, 3, 15));
            EXPECT_FALSE(r3.isValid());
            EXPECT_EQ(t1, QTime(1, 2, 3));
            EXPECT_EQ(t2, QTime(23, 59, 59, 1));
            EXPECT_TRUE(t3.isNull());
            EXPECT_EQ(u1, QRect(-1, -2, 3, 4));
            // This rectangle spans the whole range of int, so its width of 4294967296 does not fit
            // an int; both forms still have to bring back its corners.
            EXPECT_EQ(u2, QRect(QPoint(std::numeric_limits<int>::min(), 0), QPoint(std::numeric_limits<int>::max(), 0)));
            EXPECT_EQ(v, QRectF(0.125, 0.25, 0.5, 1e10));
            EXPECT_EQ(w, QSize(-1, -1));
            EXPECT_EQ(x, QSizeF(2.5, 3.5));
            EXPECT_EQ(y1, QVariant(map));
            // An invalid variant written now clears the old 5, unlike the empty QVariant element
            // of older files, which leaves the value alone.
            EXPECT_FALSE(y2.isValid());
            EXPECT_EQ(y3, QVariant::fromValue(QByteArrayList{"a", "b"}));
            EXPECT_EQ(z1, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("<c>")}));
            EXPECT_TRUE(z2.isEmpty());
            EXPECT_EQ(bv1, bits);
            EXPECT_EQ(bv2, bigBits);
            EXPECT_EQ(bv3.size(), 0u);
            EXPECT_EQ(dt, date);
            EXPECT_EQ(sec.count(), -4);
            EXPECT_EQ(ms.count(), 123456789);
            EXPECT_EQ(nestedBack, nested);
            // Leaves the callback if the pointer is null, before the next line uses it.
            ASSERT_NE(present, nullptr);
            EXPECT_EQ(present->name, sample.name);
            EXPECT_EQ(absent, nullptr);
        });
}

// The function gives the runs the names Binary and Text in place of the index that GoogleTest
// would append.
INSTANTIATE_TEST_SUITE_P(BothForms, StreamForms, ::testing::Values(Form::Binary, Form::Text),
                         [](auto const& info) { return info.param == Form::Binary ? "Binary" : "Text"; });

} // namespace
