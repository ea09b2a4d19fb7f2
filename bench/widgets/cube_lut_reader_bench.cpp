// Reading ".cube" LUT files from memory: a 65-point cube (274,625 rows, a
// common size) and the largest cube the format allows (256 points, 16.8
// million rows, 453 MB of text; 33 points in a build without
// optimisation or with the sanitizers, where the largest would take minutes). The baseline reads the same text line
// by line through the same text stream without converting anything: the
// cost of the lines alone. Rows per second are in the table; the reader's
// throughput as a share of the baseline's is printed after it. A large cube
// is read on several threads, so CPU time is the whole process's.

#include <widgets/colour_properties/cube_lut_file_reader.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define CUBE_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CUBE_BENCH_SANITIZED 1
#endif

#if defined(__OPTIMIZE__) && !defined(CUBE_BENCH_SANITIZED)
constexpr int largestCube = 256;
#else
constexpr int largestCube = 33;
#endif

QByteArray const& cubeText(int n)
{
    static std::map<int, QByteArray> texts;
    QByteArray& text = texts[n];
    if (text.isEmpty()) {
        text = "TITLE \"Benchmark\"\nLUT_3D_SIZE " + QByteArray::number(n) + "\n";
        text.reserve(int(std::size_t(n) * n * n * 27 + 64));
        double const step = 1.0 / (n - 1);
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r)
                    text += QByteArray::number(r * step, 'f', 6) + ' ' + QByteArray::number(g * step, 'f', 6) + ' '
                            + QByteArray::number(b * step, 'f', 6) + '\n';
    }
    return text;
}

void readCube(benchmark::State& state, int n)
{
    QByteArray const& text = cubeText(n);
    for (auto _ : state) {
        CubeLutFileReader reader;
        Archive::ConstObjectPtr<ColourLutData> const lut = reader.parse(text);
        if (!lut || lut->size() != n) {
            state.SkipWithError("not read");
            return;
        }
        benchmark::DoNotOptimize(lut.get());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * n * n * n);
}

void readLines(benchmark::State& state, int n)
{
    QByteArray const& text = cubeText(n);
    for (auto _ : state) {
        QTextStream stream(text, QIODevice::ReadOnly);
        stream.setCodec("UTF-8");
        qint64 characters = 0;
        while (!stream.atEnd())
            characters += stream.readLine().size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * n * n * n);
}

void BM_Read65Cube(benchmark::State& state)
{
    readCube(state, 65);
}
BENCHMARK(BM_Read65Cube)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Lines65Cube(benchmark::State& state)
{
    readLines(state, 65);
}
BENCHMARK(BM_Lines65Cube)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadLargestCube(benchmark::State& state)
{
    readCube(state, largestCube);
}
BENCHMARK(BM_ReadLargestCube)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();

void BM_LinesLargestCube(benchmark::State& state)
{
    readLines(state, largestCube);
}
BENCHMARK(BM_LinesLargestCube)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();

// The largest cube read from a file, as the LUT stage opens one: the file
// is written once, in the system's temporary folder, and is in its cache.
void BM_ReadLargestCubeFile(benchmark::State& state)
{
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("largest.cube"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(cubeText(largestCube)) < 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.close();
    for (auto _ : state) {
        CubeLutFileReader reader;
        Archive::ConstObjectPtr<ColourLutData> const lut = reader.parse(path);
        if (!lut || lut->size() != largestCube) {
            state.SkipWithError("not read");
            return;
        }
        benchmark::DoNotOptimize(lut.get());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * largestCube * largestCube * largestCube);
}
BENCHMARK(BM_ReadLargestCubeFile)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    auto const figures = [](RatioReporter const& reporter) {
        double const ms = reporter.wallTime("BM_ReadLargestCube");
        if (ms > 0)
            std::printf("%d-point cube read in %.0f ms\n", largestCube, ms);
        double const fileMs = reporter.wallTime("BM_ReadLargestCubeFile");
        if (fileMs > 0)
            std::printf("%d-point cube file read in %.0f ms\n", largestCube, fileMs);
    };
    return runRatioBenchmarks(argc, argv,
                              {{"65-point cube: reader / line reading throughput", "BM_Read65Cube", "BM_Lines65Cube"},
                               {"largest cube: reader / line reading throughput", "BM_ReadLargestCube",
                                "BM_LinesLargestCube"}},
                              figures);
}
