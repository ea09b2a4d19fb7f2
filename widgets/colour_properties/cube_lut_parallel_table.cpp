#include "cube_lut_parallel_table.h"

#include "cube_lut_ascii_text.h"

#include <halcyte_objects/colour_processing/colour_lut_cube.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Colour = ColourLutCube::Colour;

constexpr std::size_t noRow = std::numeric_limits<std::size_t>::max();

struct Chunk {
    char const* first = nullptr;
    char const* last = nullptr;
    // From the first pass.
    std::size_t rows = 0;
    long long lines = 0;
    // The chunk's first row and the lines before it, over the whole text.
    std::size_t firstRow = 0;
    long long linesBefore = 0;
    // From the second pass: where the rows written end, the refused row
    // and its line, the line of the table's last row.
    std::size_t writtenEnd = 0;
    std::size_t faultRow = noRow;
    long long faultLine = 0;
    long long lastRowLine = -1;
};

// The threads that read tables, kept between reads: starting a thread
// costs about a millisecond on a busy machine.
Q_GLOBAL_STATIC(QThreadPool, tableThreads)

// work(task, slot) for every task, on up to `workers` threads, the calling
// one among them; each thread has a slot of its own, numbered from 0 up to
// below `workers`. The calling thread takes tasks too, so the tasks end
// even when the pool is busy.
template <class Work>
void runTasks(std::size_t workers, std::size_t tasks, Work const& work)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> nextSlot{0};
    auto loop = [&] {
        std::size_t const slot = nextSlot++;
        for (std::size_t task = next++; task < tasks; task = next++)
            work(task, slot);
    };
    int const helpers = int(std::min(workers, tasks)) - 1;
    QSemaphore finished;
    for (int i = 0; i < helpers; ++i) {
        tableThreads()->start([&] {
            loop();
            finished.release();
        });
    }
    loop();
    if (helpers > 0)
        finished.acquire(helpers);
}

// Lines and table rows of `first` to `last`, which starts a line: a
// line is a row unless it is empty, "\r" alone or a comment.
void countLines(char const* first, char const* last, int comment, Chunk& chunk)
{
    std::size_t const size = std::size_t(last - first);
    long long newlines = 0;
    long long others = 0;
    std::size_t i = 0;
    bool atStart = true;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a line start is the byte after a line
    // feed; the byte after each one is looked at through a second load.
    __m128i const lineFeed = _mm_set1_epi8('\n');
    __m128i const carriageReturn = _mm_set1_epi8('\r');
    __m128i const commentByte = _mm_set1_epi8(comment >= 0 && comment < 0x80 ? char(comment) : '\n');
    unsigned carry = 1;
    for (; i + 17 <= size; i += 16) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(first + i));
        __m128i const after = _mm_loadu_si128(reinterpret_cast<__m128i const*>(first + i + 1));
        auto const feeds = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
        auto const comments = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commentByte)));
        auto const returns = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriageReturn)));
        auto const feedsAfter = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(after, lineFeed)));
        unsigned const starts = ((feeds << 1) | carry) & 0xFFFFu;
        carry = feeds >> 15;
        newlines += __builtin_popcount(feeds);
        others += __builtin_popcount(starts & (feeds | comments | (returns & feedsAfter)));
    }
    atStart = carry != 0;
#endif
    for (; i < size; ++i) {
        char const c = first[i];
        if (atStart) {
            if (c == '\n' || int(static_cast<unsigned char>(c)) == comment
                || (c == '\r' && (i + 1 == size || first[i + 1] == '\n')))
                ++others;
        }
        atStart = c == '\n';
        if (atStart)
            ++newlines;
    }
    chunk.lines = newlines + (size > 0 && last[-1] != '\n' ? 1 : 0);
    chunk.rows = std::size_t(chunk.lines - others);
}

// Lays `count` rows that start at file row `row` into the cube. Rows come
// with red changing fastest, the cube takes blue fastest: whole blue
// slices are laid a stretch of each cube row at a time.
void layRows(ColourLutCube& cube, std::size_t row, Colour const* rows, std::size_t count)
{
    std::size_t const n = cube.size();
    std::size_t const slice = n * n;
    auto layOne = [&](std::size_t at, Colour const& entry) {
        std::size_t const within = at % slice;
        cube.at(within % n, within / n, at / slice) = entry;
    };
    std::size_t done = 0;
    for (; done < count && (row + done) % slice != 0; ++done)
        layOne(row + done, rows[done]);
    std::size_t const fullSlices = (count - done) / slice;
    if (fullSlices > 0) {
        std::size_t const firstSlice = (row + done) / slice;
        for (std::size_t g = 0; g < n; ++g) {
            for (std::size_t r = 0; r < n; ++r) {
                Colour* const target = cube.row(r, g) + firstSlice;
                Colour const* const source = rows + done + g * n + r;
                for (std::size_t k = 0; k < fullSlices; ++k)
                    target[k] = source[k * slice];
            }
        }
        done += fullSlices * slice;
    }
    for (; done < count; ++done)
        layOne(row + done, rows[done]);
}

void clearRows(ColourLutCube& cube, std::size_t from, std::size_t to)
{
    std::size_t const n = cube.size();
    std::size_t const slice = n * n;
    for (std::size_t at = from; at < to; ++at) {
        std::size_t const within = at % slice;
        cube.at(within % n, within / n, at / slice) = Colour{};
    }
}

// The text cut after line ends into chunks of about `bytes`.
std::vector<Chunk> cut(char const* first, char const* last, std::size_t bytes)
{
    std::vector<Chunk> chunks;
    char const* start = first;
    while (start != last) {
        char const* end = last;
        if (std::size_t(last - start) > bytes) {
            char const* const from = start + bytes;
            auto const* const newline = static_cast<char const*>(std::memchr(from, '\n', std::size_t(last - from)));
            end = newline ? newline + 1 : last;
        }
        Chunk chunk;
        chunk.first = start;
        chunk.last = end;
        chunks.push_back(chunk);
        start = end;
    }
    return chunks;
}

} // namespace

CubeLutParallelTable::CubeLutParallelTable(ColourLutCube& cube, long long linesBefore, int comment,
                                           std::size_t minimumChunkBytes)
    : m_cube(cube)
    , m_comment(comment)
    , m_minimumChunkBytes(minimumChunkBytes)
    , m_workers(std::size_t(std::max(1, QThread::idealThreadCount())))
    , m_lines(linesBefore)
{
}

CubeLutParallelTable::~CubeLutParallelTable() = default;

CubeLutParallelTable::Outcome CubeLutParallelTable::read(char const* first, char const* last, long long linesBefore,
                                                         int comment, std::size_t minimumChunkBytes,
                                                         ColourLutCube& cube)
{
    CubeLutParallelTable table(cube, linesBefore, comment, minimumChunkBytes);
    table.feed(first, last);
    return table.outcome();
}

CubeLutParallelTable::Outcome CubeLutParallelTable::outcome() const
{
    if (m_done)
        return m_last;
    Outcome outcome;
    outcome.result = EndsEarly;
    outcome.lineNumber = m_lines;
    return outcome;
}

bool CubeLutParallelTable::feed(char const* first, char const* last)
{
    using CubeLutAsciiText::Line;
    if (m_done || first == last)
        return !m_done;
    std::size_t const textBytes = std::size_t(last - first);
    std::size_t const chunkBytes = std::max<std::size_t>({m_minimumChunkBytes, textBytes / (2 * m_workers), 1});
    std::vector<Chunk> chunks = cut(first, last, chunkBytes);
    std::size_t const n = m_cube.size();
    std::size_t const total = n * n * n;
    int const comment = m_comment;

    // First pass: lines and rows of each chunk. With the first piece each
    // task also touches its share of the cube's pages, so that the system
    // clears them on every thread at once instead of on the first thread
    // to write each one.
    auto* const cubeBytes = reinterpret_cast<char*>(m_cube.data());
    std::size_t const cubeSize = m_cubeTouched ? 0 : total * sizeof(Colour);
    m_cubeTouched = true;
    std::size_t const pageBytes = 4096;
    runTasks(m_workers, chunks.size(), [&](std::size_t task, std::size_t) {
        Chunk& chunk = chunks[task];
        countLines(chunk.first, chunk.last, comment, chunk);
        std::size_t const from = cubeSize / chunks.size() * task;
        std::size_t const to = task + 1 == chunks.size() ? cubeSize : cubeSize / chunks.size() * (task + 1);
        // The cube is zeros: writing a zero keeps it so.
        for (std::size_t at = (from + pageBytes - 1) / pageBytes * pageBytes; at < to; at += pageBytes)
            cubeBytes[at] = 0;
    });
    std::size_t rows = m_rows;
    long long lines = m_lines;
    for (Chunk& chunk : chunks) {
        chunk.firstRow = rows;
        chunk.linesBefore = lines;
        chunk.writtenEnd = rows;
        rows += chunk.rows;
        lines += chunk.lines;
    }
    m_rows = rows;
    m_lines = lines;

    // Second pass: each chunk's rows into the cube, gathered a few blue
    // slices at a time. Chunks after a refused row stop early; what they
    // wrote is cleared below.
    std::size_t const blockRows = std::min<std::size_t>(n, 8) * n * n;
    std::size_t const threads = std::min(m_workers, chunks.size());
    if (m_blocks.size() < threads)
        m_blocks.resize(threads);
    for (std::unique_ptr<char[]>& block : m_blocks) {
        if (!block)
            block.reset(new char[blockRows * sizeof(Colour)]);
    }
    std::atomic<std::size_t> firstFault{noRow};
    ColourLutCube& cube = m_cube;
    runTasks(m_workers, chunks.size(), [&](std::size_t task, std::size_t slot) {
        Chunk& chunk = chunks[task];
        if (chunk.firstRow >= total || chunk.firstRow > firstFault.load())
            return;
        auto* const block = reinterpret_cast<Colour*>(m_blocks[slot].get());
        char const* cursor = chunk.first;
        std::size_t row = chunk.firstRow;
        long long line = chunk.linesBefore;
        std::size_t blockStart = row;
        auto flush = [&] {
            layRows(cube, blockStart, block, row - blockStart);
            blockStart = row;
            chunk.writtenEnd = row;
        };
        while (cursor != chunk.last && row < total) {
            Line const text = CubeLutAsciiText::takeLine(cursor, chunk.last);
            ++line;
            if (!CubeLutAsciiText::holdsData(text, comment))
                continue;
            if (!CubeLutAsciiText::parseRow(text, block[row - blockStart])) {
                // The refused row stays zeros: it is not laid.
                flush();
                chunk.faultRow = row;
                chunk.faultLine = line;
                std::size_t seen = firstFault.load();
                while (row < seen && !firstFault.compare_exchange_weak(seen, row)) {
                }
                return;
            }
            ++row;
            if (row == total)
                chunk.lastRowLine = line;
            if (row % blockRows == 0) {
                flush();
                if (row > firstFault.load())
                    return;
            }
        }
        flush();
    });

    auto const fault = std::find_if(chunks.begin(), chunks.end(), [](Chunk const& c) { return c.faultRow != noRow; });
    if (fault != chunks.end()) {
        for (auto later = fault + 1; later != chunks.end(); ++later)
            clearRows(cube, later->firstRow, later->writtenEnd);
        m_last.result = BadRow;
        m_last.lineNumber = fault->faultLine;
        m_done = true;
        return false;
    }
    if (rows < total)
        return true;
    for (Chunk const& chunk : chunks) {
        if (chunk.lastRowLine >= 0)
            m_last.lineNumber = chunk.lastRowLine;
    }
    m_last.result = Complete;
    m_done = true;
    return false;
}
