// The main of a fuzz target's replaying program: hands each regular file
// below the folders given (in name order, folder by folder) to the target's
// entry point once. A folder that does not exist is passed over (not every
// target has found inputs); no input at all is a failure, so that a wrong
// path cannot pass for a clean run. An input the target fails on stops the
// program there, as the fuzzer would.
//
// A target decodes in its own process: a reading process started from it
// (FileArchive's or readBoundedImage's, ReadingProcess) is this program
// started again as the reading program, which ends the replay there.

#include <gorvik_core/reading/reading_process.h>

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <signal.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

namespace {

// Set for the reading programs the replay starts: this program itself.
constexpr char fuzzReplayGuard[] = "QV_FUZZ_REPLAY_STARTED_READER";

std::vector<std::filesystem::path> fuzzReplayInputs(std::filesystem::path const& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0 && std::getenv(fuzzReplayGuard)) {
        // The replay waits for this process to take the read; it ends
        // before it could go on as though the read had merely failed.
        std::fprintf(stderr, "the fuzz target started a reading process: it must decode in its own process\n");
        ::kill(::getppid(), SIGABRT);
        return 3;
    }
    ::setenv(fuzzReplayGuard, "1", 1);
    std::error_code ownError;
    std::filesystem::path const self = std::filesystem::read_symlink("/proc/self/exe", ownError);
    if (ownError) {
        std::fprintf(stderr, "cannot find this program: %s\n", ownError.message().c_str());
        return 1;
    }
    ReadingProcess::setProgram(QString::fromStdString(self.string()));
    LLVMFuzzerInitialize(&argc, &argv);

    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path const folder(argv[i]);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            std::printf("no folder %s: passed over\n", argv[i]);
            continue;
        }
        for (std::filesystem::path const& file : fuzzReplayInputs(folder)) {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) {
                std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
                return 1;
            }
            std::printf("%s (%zu bytes)\n", file.string().c_str(), bytes.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    std::printf("%zu inputs replayed\n", replayed);
    return 0;
}
