/*
 * Checks the comma-separated export of an item model, first against exact bytes and then by
 * parsing it back with libcsv. A table of texts goes through fill into a QStandardItemModel,
 * through exported into a byte array, and in the last test through CsvReader into a table again.
 * The exact comparisons pin down quoting and line ends; the round trip shows that an independent
 * reader recovers the same cells.
 */
#include <gorvik_widgets/models/model_writer.h>

#include <gorvik_core/bitvector.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStandardItemModel>
#include <QStringList>

#include <csv.h>

#include <initializer_list>
#include <vector>

namespace {

constexpr int kExportRole = Qt::UserRole + 7;

using Table = std::vector<QStringList>;

// A model with the given header texts and rows; every cell also holds
// "<text>/r" under kExportRole.
void fill(QStandardItemModel& model, QStringList const& headers, Table const& rows)
{
    model.setColumnCount(headers.size());
    model.setHorizontalHeaderLabels(headers);
    for (QStringList const& cells : rows) {
        QList<QStandardItem*> items;
        for (QString const& text : cells) {
            auto* item = new QStandardItem(text);
            // The suffix makes the two roles differ in each cell, so an export that read the wrong
            // role would show it.
            item->setData(text + QStringLiteral("/r"), kExportRole);
            items << item;
        }
        // The model takes ownership of the items here, so nothing has to delete them.
        model.appendRow(items);
    }
}

// Writes into a buffer in memory and returns its bytes. The defaults cover the usual case; an
// empty hidden set leaves all columns in.
QByteArray exported(QStandardItemModel& model, bitvector const& hidden, int role = Qt::DisplayRole,
                    ModelWriter::Format format = ModelWriter::CommaSeparated)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ModelWriter::write(&buffer, &model, format, hidden, role);
    return buffer.data();
}

// The size matters as well as the bits: a non-empty set shorter than the model also drops the
// columns it has no bit for. With size 2, no bits and columns A, B and C, the export holds only A
// and B.
bitvector hiddenColumns(std::size_t size, std::initializer_list<unsigned int> bits)
{
    bitvector out(size);
    for (unsigned int bit : bits)
        out.set(bit);
    return out;
}

// Reads comma-separated text with an RFC 4180 reader in strict mode, keeping
// spaces; an error leaves `ok` false.
struct CsvReader {
    Table records;
    // Collects the fields of the record being read until onRecord moves them to records.
    QStringList current;
    bool ok = false;

    static void onField(void* text, std::size_t length, void* self)
    {
        static_cast<CsvReader*>(self)->current << QString::fromUtf8(static_cast<char const*>(text), int(length));
    }
    static void onRecord(int, void* self)
    {
        auto* reader = static_cast<CsvReader*>(self);
        reader->records.push_back(reader->current);
        reader->current.clear();
    }

    // Parses the whole text during construction, with this object as the callbacks' context
    // pointer. Check ok before using records, since an error midway can leave the records read up
    // to then.
    explicit CsvReader(QByteArray const& text)
    {
        csv_parser parser;
        if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            return;
        // By default libcsv trims spaces and tabs around unquoted fields. Treating no character as
        // a space keeps " x " intact.
        csv_set_space_func(&parser, [](unsigned char) { return 0; });
        std::size_t const parsed = csv_parse(&parser, text.constData(), std::size_t(text.size()), &onField, &onRecord, this);
        // A parse that stops early returns fewer bytes than it was given. csv_fini then ends the
        // input and, with CSV_STRICT_FINI, fails if a quoted field is still open.
        ok = parsed == std::size_t(text.size()) && csv_fini(&parser, &onField, &onRecord, this) == 0;
        csv_free(&parser);
    }
};

TEST(ModelWriter, WritesCommaSeparatedTextByteForByte)
{
    struct Case {
        char const* name;
        QStringList headers;
        Table rows;
        bitvector hidden;
        QByteArray expected;
    };
    Case const cases[] = {
        {"commas are quoted in headers and cells", {"Name", "Size, mm"}, {{"plain", "a,b"}}, bitvector(),
         "Name,\"Size, mm\"\nplain,\"a,b\"\n"},
        {"quotes are doubled", {"A", "B"}, {{"say \"hi\"", "\""}}, bitvector(),
         "A,B\n\"say \"\"hi\"\"\",\"\"\"\"\n"},
        {"line breaks are quoted", {"A", "B"}, {{"two\nlines", "cr\rlf"}}, bitvector(),
         "A,B\n\"two\nlines\",\"cr\rlf\"\n"},
        {"spaces and empty cells stay as they are", {"A", "B"}, {{" x ", ""}}, bitvector(), "A,B\n x ,\n"},
        {"utf-8", {"Ort"}, {{QString::fromUtf8("Z\xC3\xBCrich")}}, bitvector(), "Ort\nZ\xC3\xBCrich\n"},
        {"a hidden middle column", {"A", "B", "C"}, {{"1", "2", "3"}}, hiddenColumns(3, {1}), "A,C\n1,3\n"},
        {"a hidden last column", {"A", "B", "C"}, {{"1", "2", "3"}}, hiddenColumns(3, {2}), "A,B\n1,2\n"},
        {"columns beyond a short set", {"A", "B", "C"}, {{"1", "2", "3"}}, hiddenColumns(2, {}), "A,B\n1,2\n"},
        {"no rows", {"A", "B"}, {}, bitvector(), "A,B\n"},
    };
    // A fresh model for each case keeps rows and headers from leaking into the next one.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QStandardItemModel model;
        fill(model, c.headers, c.rows);
        EXPECT_EQ(exported(model, c.hidden), c.expected);
    }
}

TEST(ModelWriter, WritesTheCellsOfTheGivenRoleAndOnlyItsOneFormat)
{
    QStandardItemModel model;
    fill(model, {"A", "B"}, {{"1", "2"}});
    // The role applies to the cells alone; the header line keeps its display texts.
    EXPECT_EQ(exported(model, bitvector(), kExportRole), QByteArray("A,B\n1/r,2/r\n"));
    // With a format value of 2 nothing is written, not even the header line.
    EXPECT_TRUE(exported(model, bitvector(), Qt::DisplayRole, ModelWriter::Format(2)).isEmpty());
}

// A field on its own and a field appended after the text before it in a
// line are quoted alike.
TEST(ModelWriter, FieldsOnTheirOwnAndAppendedAreQuotedAlike)
{
    struct Case {
        char const* text;
        char const* field;
    };
    Case const cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a,b", "\"a,b\""},
        {"\"", "\"\"\"\""},
        {"\"lead", "\"\"\"lead\""},
        {"trail\"", "\"trail\"\"\""},
        {"in \"\"two\"\" pairs", "\"in \"\"\"\"two\"\"\"\" pairs\""},
        {"cr\r", "\"cr\r\""},
        {"lf\n", "\"lf\n\""},
        {"tab\t", "tab\t"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        QString const text = QString::fromUtf8(c.text);
        QString const field = QString::fromUtf8(c.field);
        EXPECT_EQ(ModelWriter::commaSeparatedField(text), field);
        // The comma already in the line must not cause quoting: appending "plain text" gives
        // "x,plain text", while "a,b" gives "x," followed by the quoted field.
        QString line = QStringLiteral("x,");
        ModelWriter::appendCommaSeparatedField(line, text);
        EXPECT_EQ(line, QStringLiteral("x,") + field);
    }
}

TEST(ModelWriter, AwkwardTextsReadBackAsTheModelsCells)
{
    QStringList const headers{"Name", "Value, raw", "Note \"quoted\""};
    QStringList const texts{
        "",           " lead and trail ", "comma, inside", "\"quoted\"",   "say \"hi\" \"\"", "line\nbreak",
        "crlf\r\nend", "tab\there",       ",",             "\"",           "\n",               ",\"\n\r",
        "trailing,",  "=1+2",             "\"\"",          "a\"b,c\nd\"", QString::fromUtf8("\xC3\xBC\xE2\x9C\x93"),
        "end",
    };
    Table rows;
    // The 18 texts make six full rows of three; keep the count a multiple of three when adding
    // texts, or the last row comes out short.
    for (int i = 0; i < texts.size(); i += 3)
        rows.push_back(texts.mid(i, 3));
    QStandardItemModel model;
    fill(model, headers, rows);

    CsvReader const reader(exported(model, bitvector()));
    ASSERT_TRUE(reader.ok) << "the reader accepts the text in strict mode";
    // The reader has no notion of a header, so the header texts are expected as the first record.
    Table expected{headers};
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(reader.records, expected);

    CsvReader const hidden(exported(model, hiddenColumns(3, {1})));
    ASSERT_TRUE(hidden.ok);
    // Stops here on a mismatch, because the loop below indexes both tables by the same row.
    ASSERT_EQ(hidden.records.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(hidden.records[row], (QStringList{expected[row][0], expected[row][2]}));
}

} // namespace
