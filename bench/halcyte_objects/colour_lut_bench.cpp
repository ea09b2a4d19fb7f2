// Applying a 33-point 3D look-up table to every pixel of a 3840 x 2160 frame
// of float RGB values, through the colour-corrector interface that previews
// use (a run of pixels per call, a line at a time), alone and mixed at half
// strength. The baseline is the cheapest useful per-pixel colour transform
// over the same frame through the same interface: a 3 x 3 matrix.
// Pixels per second are in the table; the LUT time as a multiple of the
// matrix time is printed after it.

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_colour_corrector.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Colour = ColourCorrector::Colour;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kGrid = 33;

std::vector<Colour> const& frame()
{
    static std::vector<Colour> const pixels = [] {
        std::vector<Colour> result(std::size_t(kWidth) * kHeight);
        std::uint32_t state = 12345;
        for (Colour& pixel : result) {
            float channel[3];
            for (float& value : channel) {
                state = state * 1103515245u + 12345u;
                value = float(state >> 8) / float(1u << 24);
            }
            pixel = {channel[0], channel[1], channel[2]};
        }
        return result;
    }();
    return pixels;
}

// A cube that is not linear, so that every tetrahedron weighs its corners.
Archive::ConstObjectPtr<ColourLutData> const& cube()
{
    static Archive::ConstObjectPtr<ColourLutData> const data = [] {
        ColourLut3dData::Planes planes(kGrid, ColourLut3dData::Plane(kGrid, ColourLut3dData::Row(kGrid)));
        for (int r = 0; r < kGrid; ++r)
            for (int g = 0; g < kGrid; ++g)
                for (int b = 0; b < kGrid; ++b) {
                    float const red = float(r) / (kGrid - 1);
                    float const green = float(g) / (kGrid - 1);
                    float const blue = float(b) / (kGrid - 1);
                    planes[r][g][b] = {std::sqrt(red) * 0.9f + blue * 0.1f, green * green, 0.5f * (blue + red)};
                }
        auto* const table = new ColourLut3dData;
        table->setPlanes(std::move(planes));
        return Archive::ConstObjectPtr<ColourLutData>(Archive::ObjectPtr<ColourLutData>(table));
    }();
    return data;
}

void applyAll(benchmark::State& state, ColourCorrector const& corrector)
{
    std::vector<Colour> const& in = frame();
    std::vector<Colour> out(in.size());
    for (auto _ : state) {
        for (std::size_t line = 0; line < in.size(); line += kWidth)
            corrector.applyRun(in.data() + line, out.data() + line, kWidth);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(in.size()));
}

void BM_Lut33CubeFrame(benchmark::State& state)
{
    if (!cube()->size()) {
        state.SkipWithError("no table");
        return;
    }
    applyAll(state, *cube());
}
BENCHMARK(BM_Lut33CubeFrame)->Unit(benchmark::kMillisecond);

void BM_Lut33CubeHalfStrengthFrame(benchmark::State& state)
{
    ColourLutColourCorrector const corrector(cube(), 0.5f);
    applyAll(state, corrector);
}
BENCHMARK(BM_Lut33CubeHalfStrengthFrame)->Unit(benchmark::kMillisecond);

// The baseline: a 3 x 3 matrix per pixel.
class MatrixCorrector : public ColourCorrector
{
public:
    void apply(Colour const& in, Colour& out) const override
    {
        out.red = 0.8f * in.red + 0.15f * in.green + 0.05f * in.blue;
        out.green = 0.1f * in.red + 0.85f * in.green + 0.05f * in.blue;
        out.blue = 0.02f * in.red + 0.08f * in.green + 0.9f * in.blue;
    }
    void applyRun(Colour const* in, Colour* out, std::size_t count) const override
    {
        for (std::size_t i = 0; i < count; ++i)
            MatrixCorrector::apply(in[i], out[i]);
    }
};

void BM_MatrixFrame(benchmark::State& state)
{
    MatrixCorrector const corrector;
    applyAll(state, corrector);
}
BENCHMARK(BM_MatrixFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    auto const figures = [](RatioReporter const& reporter) {
        double const lutMs = reporter.wallTime("BM_Lut33CubeFrame");
        if (lutMs > 0)
            std::printf("33-point LUT pixels per second: %.3g\n", double(kWidth) * kHeight / (lutMs / 1e3));
    };
    return runRatioBenchmarks(argc, argv,
                              {{"33-point LUT / 3x3 matrix throughput", "BM_Lut33CubeFrame", "BM_MatrixFrame"},
                               {"LUT at half strength / 3x3 matrix throughput", "BM_Lut33CubeHalfStrengthFrame",
                                "BM_MatrixFrame"}}, figures);
}
