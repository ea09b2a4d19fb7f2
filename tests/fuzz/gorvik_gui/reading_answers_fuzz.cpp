// The program's side of the reads it hands to a reading process, fed any
// stream of messages (see feedReadingAnswers): sizes past the message or the
// request, descriptors where none belong, memory files of any length, sealed
// or not, and answers out of turn. Each read must end with its result or a
// cause, map no pixels past what it asked for, and touch nothing outside the
// destination. A memory file may claim terabytes that are never touched:
// only what a result describes is mapped, and its first and last rows read.
// Its waits run the program's own reads in real reading processes, a
// scripted peer (reading_answers_peer, beside the target) playing the
// input: each read ends within its bound, shortened for them, and within a
// second of a cancel from another thread. The waits ran clean for 15
// minutes (31 December: 5 from the seeds and an earlier corpus, 1,270
// inputs, at most 199 MB resident; 10 from the seeds once the scripted
// reader takes the read's own connection, 3,255 inputs, at most 257 MB
// resident; beside other builds).
// Ran clean for 30 minutes (19 December: 10 minutes from nothing, 367,387
// inputs; 10 from the seeds and that corpus, 590,145 inputs; 5 more once a
// stopped commit is journaled, 198,181 inputs; 5 from the seeds once an
// image's colour space is told by name, 401,768 inputs; at most 260 MB
// resident, beside other builds) with
//   -rss_limit_mb=512 -max_len=4096

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedReadingAnswers(data, size))
        __builtin_trap();
    return 0;
}
