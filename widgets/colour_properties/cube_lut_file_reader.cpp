#include "cube_lut_file_reader.h"

#include "cube_lut_ascii_text.h"
#include "cube_lut_parallel_table.h"
#include "cube_lut_text_blocks.h"

#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace CubeLutText {
namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

// The next blank-separated word of `rest`, which is moved past it.
QStringView takeWord(QStringView& rest)
{
    qsizetype start = 0;
    while (start < rest.size() && isBlank(rest.at(start)))
        ++start;
    qsizetype end = start;
    while (end < rest.size() && !isBlank(rest.at(end)))
        ++end;
    QStringView const word = rest.mid(start, end - start);
    rest = rest.mid(end);
    return word;
}

QStringView skipBlanks(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

// The word as plain ASCII, with a leading '+' dropped (the C syntax allows
// it, the standard conversions do not); false for any other character or a
// sign that is not followed by the number.
template <class Convert>
bool convertWord(QStringView word, Convert convert)
{
    if (word.startsWith(QLatin1Char('+'))) {
        word = word.mid(1);
        if (word.isEmpty() || word.at(0) == QLatin1Char('-') || word.at(0) == QLatin1Char('+'))
            return false;
    }
    if (word.isEmpty())
        return false;
    char small[64];
    std::string large;
    char* text = small;
    if (word.size() >= qsizetype(sizeof small)) {
        large.resize(std::size_t(word.size()));
        text = &large[0];
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        ushort const unit = word.at(i).unicode();
        if (unit == 0 || unit > 0x7F)
            return false;
        text[i] = char(unit);
    }
    return convert(text, text + word.size());
}

// The same numbers as a table row's on plain text: finite ones only.
bool toFloat(QStringView word, float& value)
{
    return convertWord(word, [&value](char const* first, char const* last) {
        return CubeLutAsciiText::toFloat(first, last, value);
    });
}

bool toInt(QStringView word, int& value)
{
    return convertWord(word, [&value](char const* first, char const* last) {
        std::from_chars_result const result = std::from_chars(first, last, value);
        return result.ec == std::errc() && result.ptr == last;
    });
}

bool isPlainAscii(QByteArray const& data)
{
    unsigned char bits = 0;
    for (char const c : data)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

} // namespace
} // namespace CubeLutText

CubeLutFileReader::CubeLutFileReader()
{
    setSettings(defaultSettings());
}

CubeLutFileReader::~CubeLutFileReader() = default;

CubeFileParser::Settings CubeLutFileReader::defaultSettings()
{
    Settings settings;
    settings.initialStatus = NotParsed;
    settings.minimum1dSize = 2;
    settings.maximum1dSize = 65536;
    settings.minimum3dSize = 2;
    settings.maximum3dSize = 256;
    settings.commentCharacter = QLatin1Char('#');
    settings.titleQuote = QLatin1Char('"');
    for (char const* keyword : {"TITLE", "DOMAIN_MIN", "DOMAIN_MAX", "LUT_1D_SIZE", "LUT_3D_SIZE"}) {
        QString const text = QString::fromLatin1(keyword);
        settings.keywords.push_back({text, int(text.size())});
    }
    return settings;
}

Archive::ConstObjectPtr<ColourLutData> CubeLutFileReader::parse(QString const& path)
{
    reset();
    // A file that cannot be opened is a failure whatever status the
    // settings start from: a null table must never read as "no error".
    m_error = NotParsed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    Archive::ObjectPtr<ColourLutData> data;
    // Plain ASCII without carriage returns, the usual file, is parsed as it
    // is read, a block at a time into one buffer: a large table is hundreds
    // of megabytes of text, and a fresh buffer that size costs more in
    // page faults than the parse. Read, not mapped: a file that another
    // program cuts short meanwhile reads short, where a mapping would fault.
    if (loadAsciiFile(file)) {
        if (m_error != NoError)
            return {};
        data = buildLutObject();
    } else {
        reset();
        m_error = NotParsed;
        file.close();
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The bytes as they are, read as text in memory reads them: a line
        // ends at a line feed, with a carriage return before it, and a
        // carriage return anywhere else is a character of its line. A file
        // opened as text would lose every carriage return instead.
        QByteArray const bytes = file.readAll();
        file.close();
        data = parseText(bytes);
    }
    if (!data)
        return {};
    data->fileName = QFileInfo(path).fileName();
    return data;
}

Archive::ConstObjectPtr<ColourLutData> CubeLutFileReader::parse(QByteArray const& data)
{
    return parseText(data);
}

Archive::ObjectPtr<ColourLutData> CubeLutFileReader::parseText(QByteArray const& data)
{
    if (CubeLutText::isPlainAscii(data)) {
        if (loadAscii(data) != NoError)
            return {};
        return buildLutObject();
    }
    // Other text goes through the decoder: titles may hold any character,
    // and a few characters beyond ASCII are blanks.
    QTextStream stream(data, QIODevice::ReadOnly);
    stream.setCodec("UTF-8");
    if (load(stream) != NoError)
        return {};
    return buildLutObject();
}

QString CubeLutFileReader::failure() const
{
    QString const text = errorText(m_error);
    if (m_error == NoError || m_error == NotParsed || m_lineNumber == 0)
        return text;
    return tr("Line %1: %2").arg(m_lineNumber).arg(text);
}

QString CubeLutFileReader::errorText(int code)
{
    switch (code) {
    case NoError:
        return QString();
    case NotParsed:
        return tr("The file cannot be opened.");
    case UnreadableText:
        return tr("The text cannot be read, or a keyword is followed by an unreadable value.");
    case UnexpectedEnd:
        return tr("The file ends before the table is complete.");
    case UnknownKeyword:
        return tr("The header holds an unknown or repeated keyword.");
    case UnquotedTitle:
        return tr("The title does not start with a double quote.");
    case EmptyDomain:
        return tr("The domain minimum is not below the domain maximum.");
    case BadTableSize:
        return tr("The table size is missing or out of range.");
    case BadTableRow:
        return tr("A table row does not hold three numbers.");
    default:
        return tr("Unknown error %1.").arg(code);
    }
}

void CubeLutFileReader::reset()
{
    m_error = NoError;
    m_title.clear();
    m_domainMinimum = {{0.0f, 0.0f, 0.0f}};
    m_domainMaximum = {{1.0f, 1.0f, 1.0f}};
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_cube = ColourLutCube();
    m_titleSeen = false;
    m_domainMinSeen = false;
    m_domainMaxSeen = false;
    m_sizeSeen = false;
    m_lineNumber = 0;
}

void CubeLutFileReader::setError(int code)
{
    // The first fault is the one reported.
    if (m_error == NoError)
        m_error = code;
}

int CubeLutFileReader::load(QTextStream& stream)
{
    reset();
    QString line;
    bool tableStarted = false;
    while (m_error == NoError) {
        line = readLine(stream);
        if (m_error != NoError)
            break;
        if (!readHeaderLine(line)) {
            tableStarted = true;
            break;
        }
    }
    if (m_error == NoError) {
        if (!m_sizeSeen) {
            setError(BadTableSize);
        } else {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // Written so that a minimum or maximum that is not a number fails.
                if (!(m_domainMinimum[channel] < m_domainMaximum[channel]))
                    setError(EmptyDomain);
            }
        }
    }
    if (m_error == NoError && tableStarted)
        readTable(stream, std::move(line));
    return m_error;
}

QString CubeLutFileReader::readLine(QTextStream& stream)
{
    QChar const comment = settings().commentCharacter.isNull() ? QLatin1Char('#') : settings().commentCharacter;
    QString line;
    for (;;) {
        if (stream.atEnd()) {
            setError(UnexpectedEnd);
            return line;
        }
        line = stream.readLine();
        ++m_lineNumber;
        if (stream.status() != QTextStream::Ok) {
            setError(UnreadableText);
            return line;
        }
        if (line.isEmpty() || line.at(0) == comment)
            continue;
        return line;
    }
}

CubeLutFileReader::KeywordKind CubeLutFileReader::keywordOf(QStringView word) const
{
    std::vector<KeywordKind> const order = {TitleKeyword, DomainMinKeyword, DomainMaxKeyword, Size1dKeyword,
                                        Size3dKeyword};
    std::vector<CubeFileParser::Keyword> const& keywords = settings().keywords;
    for (std::size_t i = 0; i < keywords.size() && i < order.size(); ++i) {
        if (word == keywords[i].text)
            return order[i];
    }
    return NoKeyword;
}

bool CubeLutFileReader::readHeaderLine(QString const& line)
{
    QStringView rest(line);
    QStringView const word = CubeLutText::takeWord(rest);
    // A word that sorts after "+" and before ":" starts with a digit, a sign,
    // a point, a slash or a comma: the first table row.
    if (word.compare(QStringView(u"+")) > 0 && word.compare(QStringView(u":")) < 0)
        return false;
    switch (keywordOf(word)) {
    case TitleKeyword:
        if (m_titleSeen)
            break;
        m_titleSeen = true;
        readTitle(rest);
        return true;
    case DomainMinKeyword:
        if (m_domainMinSeen)
            break;
        m_domainMinSeen = true;
        if (!readTriple(rest, m_domainMinimum))
            setError(UnreadableText);
        return true;
    case DomainMaxKeyword:
        if (m_domainMaxSeen)
            break;
        m_domainMaxSeen = true;
        if (!readTriple(rest, m_domainMaximum))
            setError(UnreadableText);
        return true;
    case Size1dKeyword:
    case Size3dKeyword:
        if (m_sizeSeen)
            break;
        m_sizeSeen = true;
        readSize(rest, keywordOf(word) == Size3dKeyword);
        return true;
    case NoKeyword:
        break;
    }
    setError(UnknownKeyword);
    return true;
}

void CubeLutFileReader::readTitle(QStringView rest)
{
    QChar const quote = settings().titleQuote.isNull() ? QLatin1Char('"') : settings().titleQuote;
    rest = CubeLutText::skipBlanks(rest);
    if (rest.isEmpty() || rest.at(0) != quote) {
        setError(UnquotedTitle);
        return;
    }
    rest = rest.mid(1);
    if (rest.isEmpty()) {
        setError(UnreadableText);
        return;
    }
    // The closing quote is the last character of the line, whatever it is.
    m_title = rest.chopped(1).toString();
}

bool CubeLutFileReader::readTriple(QStringView rest, std::array<float, 3>& values) const
{
    std::array<float, 3> read{};
    for (float& value : read) {
        if (!CubeLutText::toFloat(CubeLutText::takeWord(rest), value))
            return false;
    }
    values = read;
    return true;
}

void CubeLutFileReader::readSize(QStringView rest, bool threeDimensional)
{
    int size = 0;
    if (!CubeLutText::toInt(CubeLutText::takeWord(rest), size)) {
        setError(UnreadableText);
        return;
    }
    int const minimum = threeDimensional ? settings().minimum3dSize : settings().minimum1dSize;
    int const maximum = threeDimensional ? settings().maximum3dSize : settings().maximum1dSize;
    if (size < minimum || size > maximum || size < 1) {
        setError(BadTableSize);
        return;
    }
    std::size_t const n = std::size_t(size);
    // The whole table at once, filled row by row: no growth while reading.
    if (threeDimensional)
        m_cube = ColourLutCube(n);
    else
        m_rows.assign(n, Entry{});
}

CubeLutFileReader::Entry CubeLutFileReader::parseTableRow(QString const& line)
{
    QStringView rest(line);
    Entry entry;
    for (float* const channel : {&entry.red, &entry.green, &entry.blue}) {
        if (CubeLutText::toFloat(CubeLutText::takeWord(rest), *channel))
            continue;
        setError(BadTableRow);
        return Entry{};
    }
    return entry;
}

void CubeLutFileReader::readTable(QTextStream& stream, QString firstRow)
{
    QString line = std::move(firstRow);
    bool first = true;
    auto nextRow = [&](Entry& row) -> bool {
        if (!first)
            line = readLine(stream);
        first = false;
        if (m_error != NoError)
            return false;
        row = parseTableRow(line);
        return m_error == NoError;
    };
    if (!m_cube.empty()) {
        std::size_t const n = m_cube.size();
        // Red changes fastest, then green, then blue.
        for (std::size_t b = 0; b < n; ++b) {
            for (std::size_t g = 0; g < n; ++g) {
                for (std::size_t r = 0; r < n; ++r) {
                    if (!nextRow(m_cube.at(r, g, b)))
                        return;
                }
            }
        }
        return;
    }
    for (Entry& row : m_rows) {
        if (!nextRow(row))
            return;
    }
}

template <class NextLine>
bool CubeLutFileReader::readAsciiHeader(NextLine const& next, AsciiLine& line)
{
    while (m_error == NoError) {
        line = next();
        if (m_error != NoError)
            return false;
        // Header lines are few: they take the general route.
        if (!readHeaderLine(QString::fromLatin1(line.first, int(line.last - line.first))))
            return true;
    }
    return false;
}

int CubeLutFileReader::loadAscii(QByteArray const& data)
{
    reset();
    char const* cursor = data.constData();
    char const* const end = cursor + data.size();
    AsciiLine line;
    bool const tableStarted = readAsciiHeader([&] { return readAsciiLine(cursor, end); }, line);
    checkHeader();
    if (m_error == NoError && tableStarted)
        readAsciiTable(cursor, end, line);
    return m_error;
}

void CubeLutFileReader::checkHeader()
{
    if (m_error != NoError)
        return;
    if (!m_sizeSeen) {
        setError(BadTableSize);
        return;
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Written so that a minimum or maximum that is not a number fails.
        if (!(m_domainMinimum[channel] < m_domainMaximum[channel]))
            setError(EmptyDomain);
    }
}

bool CubeLutFileReader::loadAsciiFile(QIODevice& file)
{
    reset();
    CubeLutTextBlocks blocks(file, m_fileBlockBytes);
    AsciiLine line;
    bool const tableStarted = readAsciiHeader([&] { return readAsciiLine(blocks); }, line);
    checkHeader();
    if (m_error == NoError && tableStarted && m_cube.empty()) {
        bool first = true;
        for (Entry& row : m_rows) {
            if (!first)
                line = readAsciiLine(blocks);
            first = false;
            if (m_error != NoError)
                break;
            if (!CubeLutAsciiText::parseRow(line, row)) {
                row = Entry{};
                setError(BadTableRow);
                break;
            }
        }
    } else if (m_error == NoError && tableStarted) {
        // The first row's line was counted: the table counts it again.
        blocks.putBack(line);
        // Chunks small enough that one block keeps every thread busy.
        std::size_t const chunkBytes = std::min(m_parallelChunkBytes, m_fileBlockBytes / 16);
        CubeLutParallelTable table(m_cube, m_lineNumber - 1, asciiComment(), chunkBytes);
        char const* first = nullptr;
        char const* last = nullptr;
        while (blocks.takeLines(first, last) && table.feed(first, last)) {
        }
        CubeLutParallelTable::Outcome const outcome = table.outcome();
        m_lineNumber = int(outcome.lineNumber);
        if (outcome.result == CubeLutParallelTable::BadRow)
            setError(BadTableRow);
        else if (outcome.result == CubeLutParallelTable::EndsEarly)
            setError(UnexpectedEnd);
    }
    // Text that is not plain anywhere, even after the table, takes the
    // decoding route, as it does from memory.
    blocks.skipRest();
    return blocks.plain();
}

CubeLutFileReader::AsciiLine CubeLutFileReader::readAsciiLine(CubeLutTextBlocks& blocks)
{
    int const comment = asciiComment();
    AsciiLine line;
    for (;;) {
        if (!blocks.nextLine(line)) {
            setError(UnexpectedEnd);
            return line;
        }
        ++m_lineNumber;
        if (CubeLutAsciiText::holdsData(line, comment))
            return line;
    }
}

CubeLutFileReader::AsciiLine CubeLutFileReader::readAsciiLine(char const*& cursor, char const* end)
{
    int const comment = asciiComment();
    AsciiLine line{cursor, cursor};
    for (;;) {
        if (cursor == end) {
            setError(UnexpectedEnd);
            return line;
        }
        line = CubeLutAsciiText::takeLine(cursor, end);
        ++m_lineNumber;
        if (CubeLutAsciiText::holdsData(line, comment))
            return line;
    }
}

int CubeLutFileReader::asciiComment() const
{
    return (settings().commentCharacter.isNull() ? QLatin1Char('#') : settings().commentCharacter).unicode();
}

void CubeLutFileReader::readAsciiTable(char const*& cursor, char const* end, AsciiLine firstRow)
{
    AsciiLine line = firstRow;
    bool first = true;
    auto nextRow = [&](Entry& row) -> bool {
        if (!first)
            line = readAsciiLine(cursor, end);
        first = false;
        if (m_error != NoError)
            return false;
        if (CubeLutAsciiText::parseRow(line, row))
            return true;
        row = Entry{};
        setError(BadTableRow);
        return false;
    };
    if (m_cube.empty()) {
        for (Entry& row : m_rows) {
            if (!nextRow(row))
                return;
        }
        return;
    }
    if (std::size_t(end - firstRow.first) >= 2 * m_parallelChunkBytes) {
        readAsciiTableInChunks(firstRow.first, end);
        cursor = end;
        return;
    }
    // Rows come with red changing fastest, the cube takes blue fastest: a
    // few blue slices are gathered in file order, then laid into the rows
    // of the cube together, so that each row is written a stretch at a
    // time instead of one entry per plane.
    std::size_t const n = m_cube.size();
    std::size_t const slice = n * n;
    std::size_t const blockSlices = std::min<std::size_t>(n, 8);
    std::vector<Entry> block(blockSlices * slice);
    std::size_t blockStart = 0;
    auto flush = [&](std::size_t rows) {
        std::size_t const firstSlice = blockStart / slice;
        std::size_t const fullSlices = rows / slice;
        if (fullSlices > 0) {
            for (std::size_t g = 0; g < n; ++g) {
                for (std::size_t r = 0; r < n; ++r) {
                    Entry* const target = m_cube.row(r, g) + firstSlice;
                    Entry const* const source = &block[g * n + r];
                    for (std::size_t k = 0; k < fullSlices; ++k)
                        target[k] = source[k * slice];
                }
            }
        }
        for (std::size_t j = fullSlices * slice; j < rows; ++j) {
            std::size_t const within = j % slice;
            m_cube.at(within % n, within / n, firstSlice + j / slice) = block[j];
        }
        blockStart += rows;
    };
    std::size_t const total = slice * n;
    while (blockStart < total) {
        std::size_t const rows = std::min(block.size(), total - blockStart);
        for (std::size_t j = 0; j < rows; ++j) {
            if (!nextRow(block[j])) {
                // What was read stays in the cube, the refused row as zeros.
                flush(m_error == BadTableRow ? j + 1 : j);
                return;
            }
        }
        flush(rows);
    }
}

void CubeLutFileReader::readAsciiTableInChunks(char const* first, char const* end)
{
    // The first row's line was counted: the chunks count it again.
    CubeLutParallelTable::Outcome const outcome =
        CubeLutParallelTable::read(first, end, m_lineNumber - 1, asciiComment(), m_parallelChunkBytes, m_cube);
    m_lineNumber = int(outcome.lineNumber);
    if (outcome.result == CubeLutParallelTable::BadRow)
        setError(BadTableRow);
    else if (outcome.result == CubeLutParallelTable::EndsEarly)
        setError(UnexpectedEnd);
}

Archive::ObjectPtr<ColourLutData> CubeLutFileReader::buildLutObject()
{
    Archive::ObjectPtr<ColourLutData> result;
    if (m_cube.empty()) {
        auto* const table = new ColourLut1dData;
        table->entries = std::move(m_rows);
        result = Archive::ObjectPtr<ColourLutData>(table);
    } else {
        auto* const table = new ColourLut3dData;
        table->setCube(std::move(m_cube));
        result = Archive::ObjectPtr<ColourLutData>(table);
    }
    m_rows.clear();
    m_cube = ColourLutCube();
    result->title = m_title;
    result->domainMinimum = m_domainMinimum;
    result->domainMaximum = m_domainMaximum;
    return result;
}
