/*
 * Checks the reader of cube LUT texts from three sides: the error code and failure text for bad
 * input, the values stored for good input, and the agreement of its reading routes. The route
 * tests send the same bytes through memory, a file, small chunks, small file blocks or a text
 * stream, turn each result into one string with cubeLutOutcome and compare the strings, so most of
 * them need no expected value written down. Hand-picked texts stand first in their lists and
 * seeded mutations of a small table are appended. The fixture's tests parse with a member reader
 * that gtest makes anew for each test, while the route tests take a fresh reader for each parse.
 */
#include <widgets/colour_properties/cube_lut_file_reader.h>

#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include "cube_lut_outcome.h"
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace CubeLutFileReaderTestCases {
namespace {

using Reader = CubeLutFileReader;

// A small fixed generator, so that every run mutates the same texts.
struct MutationDraws {
    // Both the seed and the running state. A caller sets it by aggregate initialisation, as in
    // MutationDraws next{7u}, and another seed gives another series of edits.
    std::uint32_t state;
    // Returns a number from 0 to bound - 1. The bound must not be zero, as it is the divisor, and
    // above 2^24 its upper values would never be drawn, because the shift leaves only 24 bits.
    std::uint32_t operator()(std::uint32_t bound)
    {
        // A linear congruential step that relies on unsigned arithmetic wrapping at 2^32. Its
        // lowest bits repeat after short periods, so the next line drops eight of them. From seed
        // 7 the state becomes 3429651764, the shift gives 13397077, and a bound of 3 then yields
        // 1.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    }
};

// A size keyword line and n rows "i 0 0", one per line.
QByteArray table(char const* keyword, int size, int rows)
{
    // The size and the number of rows are independent, so a test can announce a size that it does
    // not fill. With an empty keyword and size 0 this line is " 0\n"; callers that want rows alone
    // cut it with mid(2), which leaves an empty line before the first row.
    QByteArray text = QByteArray(keyword) + ' ' + QByteArray::number(size) + '\n';
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i) + " 0 0\n";
    return text;
}

// Puts a header before the size line of a cube with two entries an edge, which 8 rows fill
// exactly; 7 rows make it one short. Nothing is added between header and keyword, so a header
// without its own line feed runs into the size line.
QByteArray cube2(QByteArray const& header, int rows = 8)
{
    QByteArray text = header + "LUT_3D_SIZE 2\n";
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i) + " 0.5 1\n";
    return text;
}

// One text and the code its parse must end with. The name becomes part of the gtest test name, so
// it has to be unique and made of letters, digits and underscores.
struct ErrorCase {
    char const* name;
    QByteArray text;
    int error;
};

// Holds no state: each parameter becomes a test of its own with its own reader, so one wrong code
// does not hide the others.
class CubeLutFileReaderErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(CubeLutFileReaderErrors, GivesTheCodeAndNoTable)
{
    Reader reader;
    Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(GetParam().text);
    EXPECT_EQ(reader.errorCode(), GetParam().error);
    // Checks both directions at once: a fault must give no object, and NoError must come with one.
    EXPECT_EQ(bool(data), GetParam().error == Reader::NoError);
    // Here the failure text only has to exist. Its wording and line number are compared in
    // TheFailureNamesTheLine.
    if (GetParam().error != Reader::NoError) {
        EXPECT_FALSE(reader.failure().isEmpty());
    }
}

// Neighbouring cases mark where one code gives way to the next. A size that does not fit an int is
// UnreadableText, while 1, 257, 65537 and -2 can be read and are then BadTableSize; several of
// those have no rows at all, so the size must be judged before the missing rows are noticed. A
// line starting with a letter, such as "e1 0 0", counts as a keyword and not as a row. The value
// 1e39 is a well-formed number but lies beyond the largest float, about 3.4e38.
ErrorCase const errorCases[] = {
    {"accepted", cube2(""), Reader::NoError},
    {"empty", QByteArray(), Reader::UnexpectedEnd},
    {"header_only", "LUT_3D_SIZE 2\n", Reader::UnexpectedEnd},
    {"one_row_short", cube2("", 7), Reader::UnexpectedEnd},
    {"size_unreadable", "LUT_3D_SIZE two\n0 0 0\n", Reader::UnreadableText},
    {"size_missing", "LUT_1D_SIZE\n0 0 0\n", Reader::UnreadableText},
    {"domain_two_numbers", cube2("DOMAIN_MIN 0 0\n"), Reader::UnreadableText},
    {"domain_not_a_number", cube2("DOMAIN_MAX 1 x 1\n"), Reader::UnreadableText},
    {"title_quote_only", cube2("TITLE \"\n"), Reader::UnreadableText},
    {"lower_case_title", cube2("title \"Film look\"\n"), Reader::UnknownKeyword},
    {"unknown_keyword", cube2("LUT_4D_SIZE 2\n"), Reader::UnknownKeyword},
    {"title_twice", cube2("TITLE \"a\"\nTITLE \"b\"\n"), Reader::UnknownKeyword},
    {"domain_min_twice", cube2("DOMAIN_MIN 0 0 0\nDOMAIN_MIN 0 0 0\n"), Reader::UnknownKeyword},
    {"both_sizes", "LUT_1D_SIZE 2\nLUT_3D_SIZE 2\n0 0 0\n", Reader::UnknownKeyword},
    {"blank_line_in_header", cube2("   \n"), Reader::UnknownKeyword},
    {"row_starting_with_e", "LUT_1D_SIZE 2\ne1 0 0\n1 1 1\n", Reader::UnknownKeyword},
    {"title_without_quote", cube2("TITLE Film look\n"), Reader::UnquotedTitle},
    {"title_alone", cube2("TITLE\n"), Reader::UnquotedTitle},
    {"domain_equal_in_green", cube2("DOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 0 1\n"), Reader::EmptyDomain},
    {"domain_reversed", cube2("DOMAIN_MIN 0 2 0\nDOMAIN_MAX 1 1 1\n"), Reader::EmptyDomain},
    {"domain_nan", cube2("DOMAIN_MIN nan 0 0\n"), Reader::UnreadableText},
    {"domain_infinite", cube2("DOMAIN_MIN -inf 0 0\nDOMAIN_MAX 1 1 infinity\n"), Reader::UnreadableText},
    {"no_size", "TITLE \"a\"\n0 0 0\n", Reader::BadTableSize},
    {"size_1d_1", table("LUT_1D_SIZE", 1, 1), Reader::BadTableSize},
    {"size_1d_65537", table("LUT_1D_SIZE", 65537, 0), Reader::BadTableSize},
    {"size_3d_1", table("LUT_3D_SIZE", 1, 1), Reader::BadTableSize},
    {"size_3d_257", table("LUT_3D_SIZE", 257, 0), Reader::BadTableSize},
    {"size_negative", table("LUT_3D_SIZE", -2, 0), Reader::BadTableSize},
    {"size_overflowing_int", "LUT_1D_SIZE 99999999999999999999\n0 0 0\n", Reader::UnreadableText},
    {"row_two_numbers", "LUT_1D_SIZE 2\n0 0\n1 1 1\n", Reader::BadTableRow},
    {"row_word", "LUT_1D_SIZE 2\n0 0 0\n1 one 1\n", Reader::BadTableRow},
    {"row_of_blanks", "LUT_1D_SIZE 2\n0 0 0\n   \n1 1 1\n", Reader::BadTableRow},
    {"row_group_separator", "LUT_1D_SIZE 2\n0 0 1,5\n1 1 1\n", Reader::BadTableRow},
    {"row_double_sign", "LUT_1D_SIZE 2\n+-1 0 0\n1 1 1\n", Reader::BadTableRow},
    {"row_out_of_float_range", "LUT_1D_SIZE 2\n1e39 0 0\n1 1 1\n", Reader::BadTableRow},
    {"row_not_ascii", QByteArray("LUT_1D_SIZE 2\n0 0 \xd9\xa1\n1 1 1\n"), Reader::BadTableRow},
};

// The lambda names each test after its case, so a failure reads as "size_3d_257" and not as an
// index that shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(Codes, CubeLutFileReaderErrors, testing::ValuesIn(errorCases),
                         [](testing::TestParamInfo<ErrorCase> const& info) { return std::string(info.param.name); });

// Keeps one reader for the whole of a test, so a test may parse twice with it and see what the
// first parse leaves behind.
class CubeLutFileReaderTest : public testing::Test
{
protected:
    // Parses a text that is expected to be good and hands it back as a 3D table. gtest's ASSERT
    // macros cannot be used in a function that returns a value, so a failure is only recorded here
    // and the caller must check the pointer before using it.
    Archive::ConstObjectPtr<ColourLut3dData> read3d(QByteArray const& text)
    {
        Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(text);
        EXPECT_EQ(reader.errorCode(), Reader::NoError) << reader.failure().toStdString();
        return Archive::ConstObjectPtr<ColourLut3dData>(data);
    }

    // Declared in the fixture so that a test can still ask for errorCode(), failure() or table3d()
    // after read3d() has returned.
    Reader reader;
};

TEST_F(CubeLutFileReaderTest, StoresRowsWithRedChangingFastest)
{
    QByteArray text = "LUT_3D_SIZE 2\n";
    // The three numbers of a row are its index times 1, 10 and 100, so a swapped channel shows as
    // well as a misplaced row.
    for (int i = 0; i < 8; ++i)
        text += QByteArray::number(i) + " " + QByteArray::number(i * 10) + " " + QByteArray::number(i * 100) + "\n";
    Archive::ConstObjectPtr<ColourLut3dData> const lut = read3d(text);
    ASSERT_TRUE(lut);
    EXPECT_TRUE(lut->title.isEmpty());
    EXPECT_TRUE(lut->fileName.isEmpty());
    // A text handed over as bytes has no file, so the name stays empty and the source is Network;
    // the same reader reports File for a path.
    EXPECT_EQ(lut->source(), ColourLutData::Network);
    // Without DOMAIN lines the domain runs from 0 to 1 in each channel.
    EXPECT_EQ(lut->domainMinimum, (std::array<float, 3>{{0, 0, 0}}));
    EXPECT_EQ(lut->domainMaximum, (std::array<float, 3>{{1, 1, 1}}));
    ASSERT_EQ(lut->size(), 2);
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r) {
                SCOPED_TRACE(testing::Message() << r << g << b);
                // The planes are indexed by red first, although red changes fastest in the text.
                // Row 6 is r = 0, g = 1, b = 1, since 0 + 2 + 4 = 6, and must be found at
                // planes()[0][1][1] with the values 6, 60 and 600.
                ColourLutData::Colour const& entry = lut->planes()[r][g][b];
                float const row = float(r + 2 * g + 4 * b);
                // Exact comparison is right here, because whole numbers this small have an exact
                // float.
                EXPECT_EQ(entry.red, row);
                EXPECT_EQ(entry.green, row * 10);
                EXPECT_EQ(entry.blue, row * 100);
            }
    EXPECT_TRUE(lut->isFullCube());
}

TEST_F(CubeLutFileReaderTest, ReadsHeaderInAnyOrderWithCommentsAndBlankLines)
{
    // Puts the tolerated forms into one text: header lines in a free order, an indented keyword,
    // words or a note after the needed numbers, comments and empty lines between rows, a leading
    // plus, a missing leading digit, an exponent and a CRLF. Eight lines count as rows, the last
    // of them just before "not read", so that final line would be a fault if the reader went on.
    QByteArray const text = "# made by hand\n"
                            "\n"
                            "DOMAIN_MAX 2 4 8 ignored words\n"
                            "TITLE \"Film look\"\n"
                            "\n"
                            "  DOMAIN_MIN -1 -0.5 1e-1\n"
                            "LUT_3D_SIZE 2 # a note\n"
                            "+0.1 0 0\n"
                            "# between rows\n"
                            "\n"
                            ".5 0 0\n"
                            "-1.5e1 0 0 trailing\n"
                            "1 0 0\r\n"
                            "1 0 0\n1 0 0\n1 0 0\n1 0 0\n"
                            "not read: the table is complete\n";
    Archive::ConstObjectPtr<ColourLut3dData> const lut = read3d(text);
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->title, QStringLiteral("Film look"));
    // Compared exactly, so "1e-1" must give the same float as the literal 0.1f.
    EXPECT_EQ(lut->domainMinimum, (std::array<float, 3>{{-1.0f, -0.5f, 0.1f}}));
    EXPECT_EQ(lut->domainMaximum, (std::array<float, 3>{{2, 4, 8}}));
    // The first three rows land at [0][0][0], [1][0][0] and [0][1][0]: red moves first, and with
    // two entries an edge the third row already steps green.
    EXPECT_FLOAT_EQ(lut->planes()[0][0][0].red, 0.1f);
    EXPECT_FLOAT_EQ(lut->planes()[1][0][0].red, 0.5f);
    EXPECT_FLOAT_EQ(lut->planes()[0][1][0].red, -15.0f);
}

// The title is what lies between the first quote and the last character of the line, and that last
// character is dropped whatever it is. With a blank after the closing quote the blank is dropped
// and the quote stays in the title, as the second case shows.
TEST_F(CubeLutFileReaderTest, TakesTheTitleUpToTheLastCharacter)
{
    struct Case {
        char const* name;
        QByteArray line;
        QString title;
    } const cases[] = {
        {"quoted", "TITLE \"Film look\"\n", QStringLiteral("Film look")},
        {"blank after the closing quote", "TITLE \"Film look\" \n", QStringLiteral("Film look\"")},
        {"tab before the quote", "TITLE\t\"Night\"\n", QStringLiteral("Night")},
        {"quotes inside", "TITLE \"a \"b\" c\"\n", QStringLiteral("a \"b\" c")},
        {"empty", "TITLE \"\"\n", QString()},
        {"not ASCII", "TITLE \"Gr\xc3\xbcn\"\n", QStringLiteral("Gr\u00fcn")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The same reader serves all the cases, so the empty title also shows that the title of
        // the case before is not kept.
        Archive::ConstObjectPtr<ColourLut3dData> const lut = read3d(cube2(c.line));
        ASSERT_TRUE(lut);
        EXPECT_EQ(lut->title, c.title);
    }
}

TEST_F(CubeLutFileReaderTest, AcceptsTheSizesAtTheLimits)
{
    // The sizes just outside these limits are among the error cases. A cube of 256 is left to the
    // next test, since filling it would take 16,777,216 rows.
    struct Case {
        char const* keyword;
        int size;
        bool threeDimensional;
    } const cases[] = {{"LUT_1D_SIZE", 2, false}, {"LUT_1D_SIZE", 65536, false}, {"LUT_3D_SIZE", 2, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyword << ' ' << c.size);
        // A 3D size counts the entries along one edge, so 2 needs 8 rows; a 1D size is the row
        // count itself.
        int const rows = c.threeDimensional ? c.size * c.size * c.size : c.size;
        Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(table(c.keyword, c.size, rows));
        ASSERT_TRUE(data) << reader.failure().toStdString();
        EXPECT_EQ(data->size(), c.size);
        if (!c.threeDimensional) {
            Archive::ConstObjectPtr<ColourLut1dData> const lut(data);
            ASSERT_TRUE(lut);
            ASSERT_EQ(lut->entries.size(), std::size_t(c.size));
            // Each row starts with its own index, so the last entry holds size - 1. Even 65535 is
            // exact in a float.
            EXPECT_EQ(lut->entries.back().red, float(c.size - 1));
        }
    }
}

TEST_F(CubeLutFileReaderTest, AcceptsTheLargestCubeAndAllocatesItAtOnce)
{
    // Reading 256 cubed rows is the benchmark's work; here the size alone.
    EXPECT_FALSE(reader.parse(QByteArray("LUT_3D_SIZE 256\n0 0 0\n")));
    // UnexpectedEnd and not BadTableSize: the size was accepted and only the rows ran out.
    EXPECT_EQ(reader.errorCode(), Reader::UnexpectedEnd);
    // The table can be looked at here because the parse failed and no object took it over. All
    // three dimensions must already be full although the text held a single row.
    ASSERT_EQ(reader.table3d().size(), 256u);
    EXPECT_EQ(reader.table3d()[255].size(), 256u);
    EXPECT_EQ(reader.table3d()[255][255].size(), 256u);
}

TEST_F(CubeLutFileReaderTest, MovesTheTableIntoTheObject)
{
    // 64 rows fill a cube of 4, and the last index is 3 + 4 * 3 + 16 * 3 = 63.
    Archive::ConstObjectPtr<ColourLut3dData> const lut = read3d(table("LUT_3D_SIZE", 4, 64));
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->planes()[3][3][3].red, 63.0f);
    // The reader must not hold on to a second table once the object has it, as the largest cube
    // has over 16 million entries.
    EXPECT_TRUE(reader.table3d().empty());
}

TEST_F(CubeLutFileReaderTest, NamesTheTableAfterTheFileWithoutItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blank in the name must survive, and the folder must not appear in the object's file
    // name.
    QString const path = dir.filePath(QStringLiteral("warm look.cube"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table("LUT_1D_SIZE", 3, 3));
    // Closing flushes the buffered bytes; the reader opens the path by itself and could otherwise
    // find a shorter file.
    file.close();

    // The argument type picks the overload: a QString is the path of a file, a QByteArray is the
    // text itself.
    Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->fileName, QStringLiteral("warm look.cube"));
    EXPECT_EQ(data->source(), ColourLutData::File);
    EXPECT_TRUE(reader.failure().isEmpty());
}

TEST_F(CubeLutFileReaderTest, AFileThatCannotBeOpenedIsNeverANoError)
{
    // The LUT stage's own settings start from "no error".
    Reader::Settings settings = Reader::defaultSettings();
    // Zero is also the code for "no error", so a parse that kept this starting value after failing
    // to open the file would pass for a success. The code has to be set to NotParsed whatever the
    // settings say.
    settings.initialStatus = 0;
    reader.setSettings(settings);
    EXPECT_FALSE(reader.parse(QStringLiteral("/no/such/folder/lut.cube")));
    EXPECT_EQ(reader.errorCode(), Reader::NotParsed);
    // The bare text without a "Line n: " in front, since no line was read.
    EXPECT_EQ(reader.failure(), Reader::errorText(Reader::NotParsed));
}

TEST_F(CubeLutFileReaderTest, TheFailureNamesTheLine)
{
    EXPECT_FALSE(reader.parse(QByteArray("LUT_1D_SIZE 2\n# note\n0 0 0\n0 x 0\n")));
    EXPECT_EQ(reader.failure(), QStringLiteral("Line 4: ") + Reader::errorText(Reader::BadTableRow));
}

TEST(CubeLutFileReaderNumbers, NonFiniteValuesAreRefusedWithTheirLine)
{
    // A value that is not a finite number, in the first table row (after a
    // number, so that the row still ends the header) or a later one, of a
    // 1D and a 3D table, read from memory, from memory in chunks on several
    // threads and from a file.
    char const* const values[] = {"nan", "NaN", "-nan", "inf", "-inf", "+inf", "INF", "infinity", "1e999", "-1e999"};
    struct Table {
        char const* name;
        char const* header;
        int rows;
        // A zero-based row index, chosen so that good rows stand before the bad one.
        int laterRow;
    };
    Table const tables[] = {{"1D", "LUT_1D_SIZE 4\n", 4, 3}, {"3D", "LUT_3D_SIZE 2\n", 8, 5}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("non_finite.cube"));
    for (char const* value : values) {
        for (Table const& t : tables) {
            for (int const row : {0, t.laterRow}) {
                QByteArray text = t.header;
                for (int i = 0; i < t.rows; ++i) {
                    // In row 0 the value goes in the third place, because a line starting with
                    // "nan" or "inf" would be taken for a header keyword and give another code. In
                    // a later row the header is over, so the value can come first.
                    if (i != row)
                        text += "0.5 0 1\n";
                    else
                        text += i == 0 ? "0 0 " + QByteArray(value) + '\n' : QByteArray(value) + " 0 0\n";
                }
                // The header is one line.
                QString const expected =
                    QStringLiteral("Line %1: ").arg(row + 2) + Reader::errorText(Reader::BadTableRow);
                SCOPED_TRACE(std::string(value) + ", " + t.name + ", row " + std::to_string(row));

                Reader fromMemory;
                EXPECT_FALSE(fromMemory.parse(text));
                EXPECT_EQ(fromMemory.failure(), expected);

                Reader inChunks;
                // A filler row, "0.5 0 1\n", is exactly 8 bytes long, so even these short texts
                // span several chunks. The setter has to come before parse().
                inChunks.setParallelChunkBytes(8);
                EXPECT_FALSE(inChunks.parse(text));
                EXPECT_EQ(inChunks.failure(), expected);

                QFile file(path);
                // The path is used again for each combination, so the old content must be cut off;
                // a leftover tail would add rows.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(text), text.size());
                file.close();
                Reader fromFile;
                EXPECT_FALSE(fromFile.parse(path));
                EXPECT_EQ(fromFile.failure(), expected);
            }
        }
    }
}

TEST_F(CubeLutFileReaderTest, EveryCodeHasItsOwnText)
{
    QStringList texts;
    // Each text is compared with those collected so far, so a shared text is reported at the later
    // of its two codes.
    for (int code : {1, 2, 4, 6, 7, 8, 9, 10}) {
        QString const text = Reader::errorText(code);
        EXPECT_FALSE(text.isEmpty()) << code;
        EXPECT_FALSE(texts.contains(text)) << code;
        texts << text;
    }
    // NoError has no text, which lets an empty string stand for "nothing went wrong".
    EXPECT_TRUE(Reader::errorText(0).isEmpty());
}

TEST_F(CubeLutFileReaderTest, AParseStartsFromAFreshState)
{
    // The first parse sets the title and one end of the domain and the second text sets neither,
    // so anything carried over shows in the checks below. The second table is also 1D after a 3D
    // one.
    EXPECT_TRUE(reader.parse(cube2("TITLE \"first\"\nDOMAIN_MAX 2 2 2\n")));
    Archive::ConstObjectPtr<ColourLutData> const second = reader.parse(table("LUT_1D_SIZE", 2, 2));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->title.isEmpty());
    EXPECT_EQ(second->domainMaximum, (std::array<float, 3>{{1, 1, 1}}));
}

// The text read through a text stream, the general route, which the
// reader takes for text beyond ASCII.
std::string streamOutcome(QByteArray const& text)
{
    // Does by hand what parse() does in one call: load the text, then build the object only if the
    // code is NoError. A failed load is paired with a null pointer, as a failed parse() is, so the
    // two outcomes can be compared.
    Reader reader;
    QTextStream stream(text, QIODevice::ReadOnly);
    // Has to be set before the reader pulls any text; without it the stream would decode by the
    // codec of the machine's locale.
    stream.setCodec("UTF-8");
    reader.load(stream);
    Archive::ObjectPtr<ColourLutData> const data = reader.errorCode() == Reader::NoError ? reader.buildLutObject()
                                                                                         : Archive::ObjectPtr<ColourLutData>();
    return cubeLutOutcome(reader, data.get());
}

TEST(CubeLutFileReaderRoutes, AFileReadsAsTheSameBytesInMemory)
{
    // A line ends at a line feed, a carriage return before it included; a
    // carriage return anywhere else belongs to its line, from a file as from
    // memory.
    struct Case {
        char const* name;
        QByteArray text;
        std::string outcome; // empty: only the same as from memory
    };
    std::vector<Case> const cases = {
        {"no carriage return", table("LUT_3D_SIZE", 2, 8), {}},
        {"CRLF throughout", "TITLE \"a\"\r\nLUT_1D_SIZE 2\r\n0 0 0\r\n1 1 1\r\n", {}},
        {"a lone return in the title", "TITLE \"a\rb\"\nLUT_1D_SIZE 2\n0 0 0\n1 1 1\n", {}},
        {"a return before a comment", "LUT_1D_SIZE 2\n0 0 0\n\r# a comment\n1 1 1", {}},
        {"a return inside a number", "LUT_1D_SIZE 2\n0.5\r5 0 0\n1 1 1\r", {}},
        {"an empty CRLF line", "LUT_1D_SIZE 2\n\r\n0 0 0\n1 1\n", {}},
        {"empty", "", {}},
        {"one return", "\r", {}},
        {"beyond ASCII", table("LUT_1D_SIZE", 2, 2) + "\xC3\xA9\r\n", {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("t.cube"));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        // Opened without the Text flag, so Qt writes the bytes as they are and each carriage
        // return reaches the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        Reader fromFile;
        Archive::ConstObjectPtr<ColourLutData> const read = fromFile.parse(path);
        Reader fromMemory;
        Archive::ConstObjectPtr<ColourLutData> const expected = fromMemory.parse(c.text);
        EXPECT_EQ(cubeLutOutcome(fromFile, read.get()), cubeLutOutcome(fromMemory, expected.get()));
        // The failure text carries the line number, so a route that counts line ends differently
        // is caught even when both give the same code.
        EXPECT_EQ(fromFile.failure(), fromMemory.failure());
    }
}

TEST(CubeLutFileReaderRoutes, AFileKeepsALoneCarriageReturnAndNamesItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("t.cube"));
    // The QFile goes out of scope on return, which closes and flushes it before the reader opens
    // the path. A short write counts as failure, just as a failed open does.
    auto const write = [&path](QByteArray const& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    };
    // The return inside the title belongs to the title; those before a line feed belong to the
    // line end and vanish.
    ASSERT_TRUE(write("TITLE \"a\rb\"\r\nLUT_1D_SIZE 2\r\n0 0 0\r\n1 1 1\r\n"));
    Reader titled;
    Archive::ConstObjectPtr<ColourLutData> const lut = titled.parse(path);
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->title, QStringLiteral("a\rb"));

    ASSERT_TRUE(write("\r"));
    Reader lone;
    EXPECT_FALSE(lone.parse(path));
    EXPECT_TRUE(lone.failure().startsWith(QStringLiteral("Line 1: "))) << lone.failure().toStdString();
}

TEST(CubeLutFileReaderRoutes, PlainAsciiTextReadsAsThroughATextStream)
{
    // Covers returns in odd places, blanks of every sort, faults in later rows and texts that stop
    // early. The header ending in "\r" alone puts the size keyword on the DOMAIN_MAX line. The
    // text with a zero byte is given with its length, since a C string would end there. The last
    // entry has 17 * 17 * 9 + 5 = 2606 rows and so breaks off inside the tenth of 17 blue slices.
    std::vector<QByteArray> texts = {
        "",
        "\n\n",
        "# only a comment\n",
        cube2("TITLE \"a\"\r\nDOMAIN_MIN 0 0 0\r\n"),
        cube2("DOMAIN_MAX 1 2 3\r"),
        cube2("") + "\r",
        cube2("", 7) + "7 0.5 1\r",
        cube2("", 7) + "7\t0.5\v1\f\r\n# after\n",
        "LUT_3D_SIZE 2\n0 0 0\n\n# gap\r\n+1 -2 3e2\n1 2\n",
        "LUT_3D_SIZE 2\n0 0 0\n1 +-2 3\n",
        "LUT_3D_SIZE 2\n0 0 0\n1 2 3\n1 2 1e99\n",
        "LUT_3D_SIZE 2\n0 0 0 extra words\n1 2 3 4\n",
        QByteArray("LUT_3D_SIZE 2\n0 0 0\n1 2\0 3\n", 26),
        "LUT_1D_SIZE 3\n.5 5. -.5\n1e-3 1E+3 inf\n0x1 0 0\n",
        "LUT_1D_SIZE 2\nnan 0 0\n1 1 1",
        "TITLE\n",
        "TITLE \"\n",
        "TITLE \"x\"\nTITLE \"y\"\n",
        "LUT_3D_SIZE 3\r\n" + table("", 0, 27).mid(2),
        table("LUT_3D_SIZE", 17, 17 * 17 * 17),
        table("LUT_3D_SIZE", 17, 17 * 17 * 9 + 5),
    };
    // Mutations of a small cube: every kind of character that matters at
    // every kind of place.
    QByteArray const seed = "TITLE \"t\"\nDOMAIN_MIN 0 0 0\nLUT_3D_SIZE 2\n# c\n" + table("", 0, 8).mid(2);
    // Written as single characters and not as a string, so sizeof is the exact number of choices
    // and the zero byte is a choice of its own, not a terminator.
    char const alphabet[] = {' ', '\t', '\r', '\n', '#', '+', '-', '.', 'e', '1', '\0', 'x', '"', '\v'};
    MutationDraws next{7u};
    for (int i = 0; i < 3000; ++i) {
        QByteArray text = seed;
        // One to three edits. Few edits leave much of the text intact, so that a fault can also
        // fall deep in the table and not only in the header.
        for (int edits = 1 + int(next(3)); edits > 0; --edits) {
            // Always an existing position, as the replacing and removing cases need. The text must
            // not be empty for this, and three removals cannot empty the seed.
            int const at = int(next(std::uint32_t(text.size())));
            char const c = alphabet[next(sizeof alphabet)];
            switch (next(3)) {
            case 0:
                text[at] = c;
                break;
            case 1:
                text.insert(at, c);
                break;
            default:
                text.remove(at, 1);
                break;
            }
        }
        texts.push_back(text);
    }
    for (QByteArray const& text : texts) {
        Reader reader;
        Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(text);
        // Stops at the first difference and prints the start of the text, which is enough to make
        // it a fixed case in the list above.
        ASSERT_EQ(cubeLutOutcome(reader, data.get()), streamOutcome(text)) << text.left(200).toStdString();
    }
}

TEST(CubeLutFileReaderRoutes, DecimalsReadToTheBitAsThroughATextStream)
{
    // Plain decimals of every length and point position around the limits
    // of exact digits (2^24) and of exact powers of ten (10^10), signed and
    // with leading zeros.
    std::vector<QByteArray> numbers = {"16777216", "16777217", "-16777215", "1677721.6", "1677721.7", "0.0000000001",
                                       "0.00000000001", "-0.0", "-0", "000000000000000000000000000001.5", "9.999999",
                                       "0.1", "0.7", "3.4028235", "123456789", ".0000001", "-.5", "5."};
    MutationDraws next{11u};
    for (int i = 0; i < 30000; ++i) {
        // The factor of 1 to 3 takes the digits up to 50331645, so they fall on both sides of
        // 2^24.
        QByteArray digits = QByteArray::number(qulonglong(next(1u << 24)) * (1 + next(3)));
        digits = digits.left(1 + int(next(std::uint32_t(digits.size()))));
        // The place of the point, from before the first digit to 11 places beyond the last. For
        // the digits 1234, 0 gives ".1234", 2 gives "12.34" and 4 gives "1234."; 7 exceeds the
        // length by 3 and gives "0.0001234".
        int const point = int(next(std::uint32_t(digits.size() + 12)));
        if (point <= digits.size())
            digits.insert(point, '.');
        else
            digits.prepend("0." + QByteArray(point - digits.size(), '0'));
        numbers.push_back(next(2) ? digits : "-" + digits);
    }
    // The count becomes the size of the 1D table, so it must stay within the limit of 65536. There
    // are 30018 numbers now.
    QByteArray text = "LUT_1D_SIZE " + QByteArray::number(int(numbers.size())) + "\n";
    for (QByteArray const& number : numbers)
        text += number + ' ' + number + " 0\n";
    Reader reader;
    Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(text);
    // Needed before the comparison: if both routes refused the text, their outcomes could agree
    // without a single value being compared.
    ASSERT_TRUE(data) << reader.failure().toStdString();
    ASSERT_EQ(cubeLutOutcome(reader, data.get()), streamOutcome(text));
}

TEST(CubeLutFileReaderRoutes, SixPlaceDecimalsReadToTheBitAsThroughATextStream)
{
    // The commonest form of a table number, one digit, a point and six
    // places, next to every way of almost being it.
    std::vector<QByteArray> rows = {
        "0.501961 1.000000 0.000000", "-0.000000 -9.999999 9.999999", "0.123456\t0.654321\v0.999999\r",
        "1.0000000 0.000001 1.000000", "0.00000 1.234567 1.234567", "1.234567e 1 1", "1.234567e1 1 1",
        "1.23456x 1 1", "1,234567 1 1", "1.2345:7 1 1", "1.234/67 1 1", "+1.234567 1 1", "--1.234567 1 1",
        "1.234567 2.345678", "1.234567 2.345678 ", "a.234567 1 1", "1..23456 1 1", "10.23456 1 1", "1.234567",
        "-1.234567 -2.345678 -3.456789 trailing",
    };
    for (char c : {'0', '5', '9', '.', '/', ':', '-', '+', ' ', 'e', 'x', '\t'}) {
        // "5.432109" has 8 characters, so positions 0 to 8 include both ends. With '-' at 1 the
        // row becomes "5-.432109 -.432109 5-.43210": the extra character in full, then without the
        // first and without the last character of the number.
        for (int at = 0; at < 9; ++at) {
            QByteArray number = "5.432109";
            number.insert(at, c);
            rows.push_back(number + ' ' + number.mid(1) + ' ' + number.left(8));
        }
    }
    for (QByteArray const& row : rows) {
        // Each row is tried in a text of its own, because a fault ends the reading and would hide
        // the rows after it.
        QByteArray const text = "LUT_1D_SIZE 2\n" + row + "\n0.000000 0.000000 0.000000\n";
        Reader reader;
        Archive::ConstObjectPtr<ColourLutData> const data = reader.parse(text);
        ASSERT_EQ(cubeLutOutcome(reader, data.get()), streamOutcome(text)) << row.toStdString();
    }
}

// A cube of n points, its rows "r g b" with the given line end, and
// `extra` inserted before the row of each index in `at`.
QByteArray cubeRows(int n, char const* end, std::vector<std::pair<int, QByteArray>> const& at = {}, int rows = -1)
{
    // Red is i % n, green a quarter of the next digit of i in base n, and blue minus the slice
    // number, so fractions and negative numbers both occur. For n = 5, row 62 is "2 0.5 -2".
    QByteArray text = "TITLE \"c\"\nLUT_3D_SIZE " + QByteArray::number(n) + end;
    // A negative count asks for the full cube. Other values give too few or too many rows for the
    // announced size, which stays n.
    int const count = rows < 0 ? n * n * n : rows;
    for (int i = 0; i < count; ++i) {
        // The extra text brings its own line end. An index at or beyond the row count is never
        // reached, and its text is left out.
        for (auto const& [row, extra] : at) {
            if (row == i)
                text += extra;
        }
        text += QByteArray::number(i % n) + ' ' + QByteArray::number(i / n % n * 0.25) + ' '
                + QByteArray::number(-i / (n * n)) + end;
    }
    return text;
}

// The reference is a reader with its default chunk size; the same text is then read with small
// chunks, and neither the values nor the fault reported may depend on where the cuts fall.
TEST(CubeLutFileReaderRoutes, ChunksOnSeveralThreadsReadAsOneThread)
{
    struct Case {
        char const* name;
        QByteArray text;
    };
    QByteArray const bad = "0 1 x\n";
    // The fault positions are the important part. With bad lines before rows 100, 400 and 700 of
    // 729, the first one must be reported even if the chunk of a later one is finished sooner. A
    // fault after too few rows must win over the early end, and text behind a complete table must
    // not matter, as with 130 rows for 125 places.
    std::vector<Case> cases = {
        {"whole cube", cubeRows(5, "\n")},
        {"several blue slices", cubeRows(9, "\n")},
        {"CRLF", cubeRows(5, "\r\n")},
        {"comments and blank lines", cubeRows(5, "\n", {{0, "# a\n"}, {7, "\n\n"}, {31, "\r\n#\r\n"}, {124, "\n"}})},
        {"blanks inside rows", cubeRows(4, " \t\r\v\n")},
        {"fault in the first row", cubeRows(5, "\n", {{0, bad}})},
        {"fault in the second row", cubeRows(5, "\n", {{1, bad}})},
        {"fault in the middle", cubeRows(5, "\n", {{62, "1 2\n"}})},
        {"fault in the last row", cubeRows(5, "\n", {{124, "1 2 3e\n"}})},
        {"faults in many places", cubeRows(9, "\n", {{100, bad}, {400, bad}, {700, bad}})},
        {"a blank-only line", cubeRows(5, "\n", {{40, " \n"}})},
        {"a carriage return before a comment", cubeRows(5, "\n", {{40, "\r# c\n"}})},
        {"too few rows", cubeRows(5, "\n", {}, 124)},
        {"too few rows, no last line end", cubeRows(5, "\n", {}, 100).chopped(1)},
        {"too few rows, a carriage return last", cubeRows(5, "\n", {}, 100).chopped(1) + "\r"},
        {"too few rows, comments last", cubeRows(5, "\n", {}, 10) + "# a\n\n# b"},
        {"no last line end", cubeRows(5, "\n").chopped(1)},
        {"too many rows", cubeRows(5, "\n", {}, 130)},
        {"trailing text", cubeRows(5, "\n") + QByteArray("not a row\n\0\n", 12)},
        {"a fault after too few rows", cubeRows(5, "\n", {{120, "\n"}}, 121) + bad},
    };
    // Mutations of a small cube: every kind of character that matters at
    // every kind of place, read in chunks of every size around a row's.
    QByteArray const seed = cubeRows(3, "\n", {{5, "# c\n"}});
    char const alphabet[] = {' ', '\t', '\r', '\n', '#', '+', '-', '.', 'e', '1', '\0', 'x'};
    MutationDraws next{5u};
    for (int i = 0; i < 300; ++i) {
        QByteArray text = seed;
        for (int edits = 1 + int(next(2)); edits > 0; --edits) {
            // The header takes 24 bytes, so positions from 25 on leave it and the first character
            // of the first row alone. The size line stays valid and each mutation tests the rows.
            // The edits overwrite or insert but never remove, so the text cannot become shorter
            // than this offset.
            int const at = 25 + int(next(std::uint32_t(text.size() - 25)));
            char const c = alphabet[next(sizeof alphabet)];
            if (next(2))
                text[at] = c;
            else
                text.insert(at, c);
        }
        cases.push_back({"mutation", text});
    }
    for (Case const& c : cases) {
        Reader oneThread;
        Archive::ConstObjectPtr<ColourLutData> const expected = oneThread.parse(c.text);
        std::string const expectedOutcome = cubeLutOutcome(oneThread, expected.get());
        // The shortest row, "0 0 0\n", has 6 bytes and common ones about 10, so the sizes reach
        // from cuts inside a number to chunks of many rows.
        for (std::size_t chunk : {std::size_t(1), std::size_t(9), std::size_t(17), std::size_t(64), std::size_t(1000)}) {
            // Texts shorter than three chunks are passed over. At 1000 bytes only the cubes of 9
            // are long enough.
            if (std::size_t(c.text.size()) < 3 * chunk)
                continue;
            Reader chunked;
            chunked.setParallelChunkBytes(chunk);
            Archive::ConstObjectPtr<ColourLutData> const data = chunked.parse(c.text);
            ASSERT_EQ(cubeLutOutcome(chunked, data.get()), expectedOutcome) << c.name << ", chunks of " << chunk;
        }
    }
}

// Reads each text once from memory and then from a file in blocks, where a row, a number or a CRLF
// may be split between two reads.
TEST(CubeLutFileReaderRoutes, AFileReadInBlocksReadsAsItsText)
{
    struct Case {
        char const* name;
        QByteArray text;
    };
    QByteArray const bad = "0 1 x\n";
    // In the two "not ASCII" cases the odd byte comes after the table or after a fault. From
    // memory the whole text is at hand from the start, whereas in blocks that byte turns up late
    // or not at all; the result must be the same. The title of 3000 characters needs many of the
    // smaller blocks before its line is complete.
    std::vector<Case> cases = {
        {"whole cube", cubeRows(5, "\n")},
        {"comments and blank lines", cubeRows(5, "\n", {{0, "# a\n"}, {7, "\n\n"}, {124, "\n"}})},
        {"fault in the first row", cubeRows(5, "\n", {{0, bad}})},
        {"faults in many places", cubeRows(9, "\n", {{100, bad}, {400, bad}, {700, bad}})},
        {"too few rows, no last line end", cubeRows(5, "\n", {}, 100).chopped(1)},
        {"too many rows", cubeRows(5, "\n", {}, 130)},
        {"no last line end", cubeRows(5, "\n").chopped(1)},
        {"CRLF", cubeRows(5, "\r\n")},
        {"a carriage return after the table", cubeRows(5, "\n") + "# end\r\n"},
        {"not ASCII after the table", cubeRows(5, "\n") + "# \xC3\xA9\n"},
        {"not ASCII after a fault", cubeRows(5, "\n", {{3, bad}}) + "\xA0\n"},
        {"a title longer than a block", "TITLE \"" + QByteArray(3000, 't') + "\"\n" + cubeRows(3, "\n")},
        {"a 1D table", table("LUT_1D_SIZE", 40, 40)},
        {"a 1D table, too few rows", table("LUT_1D_SIZE", 40, 39)},
        {"a 1D table, a fault", table("LUT_1D_SIZE", 40, 20) + bad},
        {"a header fault", "TITLE x\n" + cubeRows(3, "\n")},
        {"no size", QByteArray("DOMAIN_MIN 0 0 0\n0 0 0\n")},
        {"header only", QByteArray("LUT_3D_SIZE 2\n")},
        {"empty", QByteArray()},
    };
    // Mutations of a small cube, cut between reads at every kind of place.
    QByteArray const seed = cubeRows(3, "\n", {{5, "# c\n"}});
    char const alphabet[] = {' ', '\t', '\n', '#', '-', '.', 'e', '1', '\0', 'x'};
    MutationDraws next{3u};
    for (int i = 0; i < 200; ++i) {
        QByteArray text = seed;
        for (int edits = 1 + int(next(2)); edits > 0; --edits) {
            // Unlike the chunk test this may also hit the header, so keywords, the title and the
            // size are cut and damaged too.
            int const at = int(next(std::uint32_t(text.size())));
            char const c = alphabet[next(sizeof alphabet)];
            if (next(2))
                text[at] = c;
            else
                text.insert(at, c);
        }
        cases.push_back({"mutation", text});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("blocks.cube"));
    for (Case const& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        Reader fromText;
        Archive::ConstObjectPtr<ColourLutData> const expected = fromText.parse(c.text);
        std::string const expectedOutcome = cubeLutOutcome(fromText, expected.get());
        // From one byte at a time, where every line is pieced together, up to 65536, which takes
        // in each of these texts in a single block.
        for (std::size_t block : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(1) << 16}) {
            Reader fromFile;
            fromFile.setFileBlockBytes(block);
            // Fewer bytes than the shortest good row, so the chunks are cut small whenever a block
            // holds enough text, and both ways of splitting are tested together.
            fromFile.setParallelChunkBytes(5);
            Archive::ConstObjectPtr<ColourLutData> const data = fromFile.parse(path);
            ASSERT_EQ(cubeLutOutcome(fromFile, data.get()), expectedOutcome) << c.name << ", blocks of " << block;
        }
    }
}

// States no expectation of its own; what counts as a failure is decided in the two functions it
// names.
TEST(CubeLutFileFuzzInputs, AreReadOrRefusedCleanly)
{
    replayFuzzInputs("cube_lut_file", &feedCubeLutFile);
}

} // namespace
} // namespace CubeLutFileReaderTestCases
