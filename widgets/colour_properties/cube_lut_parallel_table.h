#pragma once

#include <halcyte_objects/colour_processing/colour_lut_cube.h>

#include <cstddef>
#include <memory>
#include <vector>

// Reads the rows of a large 3D table of plain ASCII ".cube" text on several
// threads, with the result of reading it on one: the same entries to the
// bit, the same first fault and its line. The text may come in pieces, each
// made of whole lines, in file order (a file read a block at a time). For
// each piece a first pass splits it at line ends into chunks and counts
// each chunk's lines and rows; a second parses each chunk straight into its
// places in the cube. A refused row and every row after it stay zeros; when
// the text ends early, the rows read are kept. Text after the last row is
// not looked at. One object per table, called from one thread at a time;
// the cube must outlive it.
class CubeLutParallelTable
{
public:
    enum Result { Complete, BadRow, EndsEarly };
    struct Outcome {
        Result result = Complete;
        // Counted from the start of the whole text: the line of the last
        // row, of the refused row, or the number of lines when the text
        // ends early.
        long long lineNumber = 0;
    };

    // `linesBefore`: the lines before the line of the first row. `cube` is
    // all zeros. Chunks are at least `minimumChunkBytes` long, and more when
    // a piece is long enough to give every thread two.
    CubeLutParallelTable(ColourLutCube& cube, long long linesBefore, int comment, std::size_t minimumChunkBytes);
    ~CubeLutParallelTable();

    // Reads the rows of `first` to `last`, which follows the text fed
    // before: it starts a line and ends after a line feed, or at the end of
    // the whole text. False once no more text is wanted: the table is
    // complete or a row was refused.
    bool feed(char const* first, char const* last);
    // The outcome of the text fed so far, taken as the whole text.
    Outcome outcome() const;

    // The whole text at once: `first` to `last` from the start of the line
    // of the first row to the end.
    static Outcome read(char const* first, char const* last, long long linesBefore, int comment,
                        std::size_t minimumChunkBytes, ColourLutCube& cube);

private:
    ColourLutCube& m_cube;
    int m_comment;
    std::size_t m_minimumChunkBytes;
    std::size_t m_workers;
    // Rows and lines read so far.
    std::size_t m_rows = 0;
    long long m_lines = 0;
    Outcome m_last;
    bool m_done = false;
    bool m_cubeTouched = false;
    // One gathering block per thread that takes chunks, kept from piece
    // to piece so that the system clears their pages once; raw storage,
    // every entry is written before it is read.
    std::vector<std::unique_ptr<char[]>> m_blocks;
};
