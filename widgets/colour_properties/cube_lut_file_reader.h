#pragma once

#include "cube_lut_ascii_text.h"

#include <models/colour_stages/cube_file_parser.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class CubeLutTextBlocks;
class QByteArray;
class QIODevice;
class QTextStream;

// The reader of look-up tables in the ".cube" text form: an optional header
// of keyword lines (TITLE, DOMAIN_MIN, DOMAIN_MAX and one of LUT_1D_SIZE or
// LUT_3D_SIZE) followed by one row of three numbers per table entry, the
// red index changing fastest in a 3D table. Empty lines and lines starting
// with the comment character are skipped anywhere. The reader refuses a
// file at its first fault and keeps the code of that fault; no table is
// built then. A reader holds the state of one parse; make one per file.
// Any one thread at a time; numbers are read in the C syntax whatever the
// user's locale.
class CubeLutFileReader : public CubeFileParser
{
    Q_DECLARE_TR_FUNCTIONS(CubeLutFileReader)

public:
    enum Error {
        NoError = 0,
        // Nothing parsed yet, or the file cannot be opened.
        NotParsed = 1,
        // The text cannot be read, or a keyword's argument is unreadable.
        UnreadableText = 2,
        // The text ends where another line is needed.
        UnexpectedEnd = 4,
        // A header word that is no keyword, or a keyword given twice.
        UnknownKeyword = 6,
        // TITLE not followed by a double quote.
        UnquotedTitle = 7,
        // A domain minimum not below its maximum in some channel.
        EmptyDomain = 8,
        // No table size before the table, or a size out of range.
        BadTableSize = 9,
        // A table row without three numbers.
        BadTableRow = 10,
    };
    using Entry = ColourLut3dData::Colour;

    // With the settings of the LUT stage's files.
    CubeLutFileReader();
    ~CubeLutFileReader() override;

    // The table of the file, named after the file without its folder; null
    // when it cannot be opened (NotParsed) or is refused (errorCode()).
    Archive::ConstObjectPtr<ColourLutData> parse(QString const& path) override;
    // The same on text in memory; the table has no file name, so it reads
    // as not coming from a file.
    Archive::ConstObjectPtr<ColourLutData> parse(QByteArray const& data);
    QString failure() const override;

    // Resets the state, reads header and table, and returns the error code.
    int load(QTextStream& stream);
    // The next line that is neither empty nor a comment. At the end of the
    // text it sets UnexpectedEnd, when reading fails UnreadableText; either
    // way it returns the line read last.
    QString readLine(QTextStream& stream);
    // The first three numbers of the line; sets BadTableRow when the line
    // has fewer.
    Entry parseTableRow(QString const& line);
    // Moves the table read into a new data object with the title and domain.
    Archive::ObjectPtr<ColourLutData> buildLutObject();

    int errorCode() const { return m_error; }
    // A short text of our own for each code, in the user's language.
    static QString errorText(int code);

    // The state of the last parse.
    QString const& title() const { return m_title; }
    std::array<float, 3> const& domainMinimum() const { return m_domainMinimum; }
    std::array<float, 3> const& domainMaximum() const { return m_domainMaximum; }
    std::vector<Entry> const& rows1d() const { return m_rows; }
    ColourLut3dData::PlanesView table3d() const { return {m_cube.data(), m_cube.size()}; }

    // A cube whose table text is at least twice this long is read on
    // several threads, in chunks of at least this many bytes. Tests set it
    // small to read small tables that way.
    void setParallelChunkBytes(std::size_t bytes) { m_parallelChunkBytes = bytes; }
    // A file is read this many bytes at a time into one buffer, parsed as
    // it comes. Tests set it small to cut lines between reads.
    void setFileBlockBytes(std::size_t bytes) { m_fileBlockBytes = bytes; }

    // The settings every reader starts with: the limits and vocabulary of
    // the format.
    static Settings defaultSettings();

private:
    enum KeywordKind { TitleKeyword, DomainMinKeyword, DomainMaxKeyword, Size1dKeyword, Size3dKeyword, NoKeyword };

    void reset();
    void setError(int code);
    KeywordKind keywordOf(QStringView word) const;
    // One header line; false when the table starts on it.
    bool readHeaderLine(QString const& line);
    void readTitle(QStringView rest);
    bool readTriple(QStringView rest, std::array<float, 3>& values) const;
    void readSize(QStringView rest, bool threeDimensional);
    void readTable(QTextStream& stream, QString firstRow);

    // The same reading straight from text that is plain ASCII, where the
    // bytes are the characters: no decoding and no string per line or number.
    using AsciiLine = CubeLutAsciiText::Line;
    int loadAscii(QByteArray const& data);
    // The same from a file a block at a time; false when its text is not
    // plain ASCII without carriage returns or cannot be read, and nothing
    // read counts then.
    bool loadAsciiFile(QIODevice& file);
    AsciiLine readAsciiLine(CubeLutTextBlocks& blocks);
    // Reads header lines with `next` until one is not a header line (left in
    // `line`) or a fault; true when that line starts the table.
    template <class NextLine>
    bool readAsciiHeader(NextLine const& next, AsciiLine& line);
    // After the header: a table size given, and a domain that is not empty.
    void checkHeader();
    AsciiLine readAsciiLine(char const*& cursor, char const* end);
    void readAsciiTable(char const*& cursor, char const* end, AsciiLine firstRow);
    // A large cube's rows on several threads, to the same result.
    void readAsciiTableInChunks(char const* first, char const* end);
    int asciiComment() const;
    Archive::ObjectPtr<ColourLutData> parseText(QByteArray const& data);

    int m_error = NotParsed;
    QString m_title;
    std::array<float, 3> m_domainMinimum{{0.0f, 0.0f, 0.0f}};
    std::array<float, 3> m_domainMaximum{{1.0f, 1.0f, 1.0f}};
    std::vector<Entry> m_rows;
    // A 3D table is read straight into the cube the data object takes over.
    ColourLutCube m_cube;
    bool m_titleSeen = false;
    bool m_domainMinSeen = false;
    bool m_domainMaxSeen = false;
    bool m_sizeSeen = false;
    std::size_t m_parallelChunkBytes = std::size_t(4) << 20;
    std::size_t m_fileBlockBytes = std::size_t(8) << 20;
    // Lines read so far, for the failure text.
    int m_lineNumber = 0;
};
