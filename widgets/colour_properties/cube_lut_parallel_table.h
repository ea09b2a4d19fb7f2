#pragma once

#include <cstddef>

class ColourLutCube;

// Reads the rows of a large 3D table of plain ASCII ".cube" text on several
// threads, with the result of reading it on one: the same entries to the
// bit, the same first fault and its line. A first pass splits the text at
// line ends into chunks and counts each chunk's lines and rows; a second
// parses each chunk straight into its places in the cube. A refused row
// and every row after it stay zeros; when the text ends early, the rows
// read are kept. Text after the last row is not looked at.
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

    // `first` to `last`: the text from the start of the line of the first
    // row to the end; `linesBefore`: the lines before that one. `cube`
    // is all zeros. Chunks are at least `minimumChunkBytes` long, and more
    // when the text is long enough to give every thread two.
    static Outcome read(char const* first, char const* last, long long linesBefore, int comment,
                        std::size_t minimumChunkBytes, ColourLutCube& cube);
};
