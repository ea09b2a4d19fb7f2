// The set-up every fuzz target shares, run once before its first input by
// the fuzzer and by the replaying main (replay/): the target decodes in its
// own process, never in a reading process, so that the fuzzer sees the
// decoders' coverage and catches their crashes rather than a child's exit.

#include <gorvik_core/reading/reading_process.h>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    ReadingProcess::setReadsHere(true);
    return 0;
}
