// Parsing and verifying a 64 MiB layered firmware image whose sections carry
// SHA-256 and CRC-32 verification, against hashing the same bytes with
// SHA-256 alone (the crypto library's digest in one call, the baseline) and
// with CRC-32 alone. Throughput (MB/s) is in the table; the parse-and-verify
// throughput as a share of the plain ones is printed after it.

#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/image_builder.h>
#include <halcyte_objects/firmware/image_parser.h>
#include <halcyte_objects/firmware/q_byte_array_random_access_data_interface.h>
#include <halcyte_objects/firmware/sha256_verification_calculator.h>
#include <halcyte_objects/firmware/std_vector_random_access_data_interface.h>
#include <halcyte_objects/firmware/std_vector_sequential_data_interface.h>

#include <gorvik_core/crc32b.h>
#include <gorvik_core/software_version.h>

#include <QByteArray>

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Firmware::ImageInfoV2;

constexpr std::size_t kSectionCount = 4;
constexpr std::size_t kSectionSize = 16u << 20; // four sections make 64 MiB of data
// Both the builder and the parser get this value. It divides a 16 MiB section into 16 equal parts
// with no remainder.
constexpr std::uint32_t kChunkSize = 1u << 20;

// Makes new calculator objects on each call, so the builder and each parser have their own and
// share no hashing state. The list must cover each verification type that buildImage() asks for,
// here SHA-256 and CRC-32.
std::vector<std::shared_ptr<AbstractVerificationCalculator>> calculators()
{
    return {std::make_shared<Sha256VerificationCalculator>(), std::make_shared<Crc32bVerificationCalculator>()};
}

QByteArray buildImage()
{
    // The sections below take pointers to these vectors, so the outer vector must not be resized
    // and must live until writeImage() has returned.
    std::vector<ByteVector> sources(kSectionCount, ByteVector(kSectionSize));
    std::uint32_t state = 12345;
    for (ByteVector& source : sources) {
        for (std::uint8_t& byte : source) {
            state = state * 1103515245u + 12345u;
            // The top byte is taken because the low bits of a generator modulo 2^32 repeat after
            // short periods. From 12345 the first state is 3554416254, which gives the byte 211.
            // The state runs on from one section to the next, so they don't start alike.
            byte = std::uint8_t(state >> 24);
        }
    }
    auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
    ImageBuilder builder(target, Product::VQ, SoftwareVersion(1, 0, 0, 0), calculators(),
                         {{VerificationType::Crc32b, {}}}, kChunkSize);
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        auto info = std::make_shared<ImageBuilder::SectionInfo>();
        info->name = QStringLiteral("part %1").arg(i);
        // Types run from 1 to 4, so no two sections share one.
        info->identifier.type = std::uint8_t(i + 1);
        info->data = std::make_shared<StdVectorSequentialDataInterface>(ReadWrite::Read, &sources[i]);
        info->verificationMethods = {{VerificationType::Sha256, {}}, {VerificationType::Crc32b, {}}};
        if (builder.addSection(info) != RetCode::Ok)
            std::abort();
    }
    if (builder.writeImage() != RetCode::Ok)
        std::abort();
    ByteVector const& bytes = *target->getWriteData(0);
    // This constructor copies the bytes, so the result outlives the target. The size, a little
    // over 67 million bytes, fits an int.
    return QByteArray(reinterpret_cast<char const*>(bytes.data()), int(bytes.size()));
}

QByteArray const& image()
{
    // Built once, on the first call, which each benchmark makes before its timed loop. Later calls
    // return the same bytes, so the three benchmarks measure identical input.
    static QByteArray const bytes = buildImage();
    return bytes;
}

void BM_ParseAndVerifyImage(benchmark::State& state)
{
    QByteArray const& bytes = image();
    for (auto _ : state) {
        // Constructed inside the loop so that no iteration can reuse an earlier one's results; the
        // set-up of the parser and its calculators is therefore timed too.
        ImageParser parser(std::make_shared<QByteArrayRandomAccessDataInterface>(bytes), PlacementInfo::Transit,
                           DataValidationPolicy::All, VerificationDataValidationPolicy::All, Product::VQ, {},
                           calculators(), kChunkSize);
        if (parser.validateAll() != RetCode::Ok)
            state.SkipWithError("image did not verify");
    }
    // Counts the whole image, headers included, as the two baselines do, so throughputs compare as
    // the inverse of the times.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseAndVerifyImage)->Unit(benchmark::kMillisecond);

void BM_Sha256(benchmark::State& state)
{
    QByteArray const& bytes = image();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        // EVP_Digest returns 1 on success.
        if (EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
            state.SkipWithError("SHA-256 failed");
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state)
{
    QByteArray const& bytes = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32b::generate(bytes.constData(), unsigned(bytes.size()), 0));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The benchmark names are plain strings that must match the registered functions; the compiler
    // won't notice a rename.
    return runRatioBenchmarks(argc, argv,
                              {{"parse and verify / SHA-256 alone throughput", "BM_ParseAndVerifyImage", "BM_Sha256"},
                               {"parse and verify / CRC-32 alone throughput", "BM_ParseAndVerifyImage", "BM_Crc32"}});
}
