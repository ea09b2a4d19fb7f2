#include "colour_lut_3d_avx2_p.h"

#include "colour_lut_not_a_number_p.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Only the avx2 target: with fma enabled the compiler could fuse a product
// and a sum into one rounding, and the bits would differ from the scalar
// code. The file is also built with floating-point contraction off.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define COLOUR_LUT_AVX2 1
#include <immintrin.h>
#define AVX2_FUNCTION __attribute__((target("avx2")))
#endif

namespace ColourLut3dAvx2 {

#if defined(COLOUR_LUT_AVX2)

namespace {

using Colour = ColourCorrector::Colour;

// What a run's blocks share, broadcast into registers.
struct Constants {
    __m256 minimum[3];
    __m256 maximum[3];
    // The range or its reciprocal, as the grid says.
    __m256 range[3];
    __m256 scale;
    __m256 step;
    __m256i last;
    __m256i stride[3];
    __m256i opposite;
    // By tetrahedron (the place of its condition in the scalar chain, 6 for
    // none): its number as a float bit pattern for the blends, the steps from
    // the base corner to its second and third corners, and the axes its
    // weights take the fractions of, one bit each from the top: first green,
    // first blue, second green, second blue, third green, third blue (red
    // where neither).
    __m256 caseNumber[7];
    __m256i noCase;
    __m256i firstStep;
    __m256i secondStep;
    __m256i axisBits;
    // Eight packed colours are three registers r0 g0 b0 r1 g1 b1 r2 g2 |
    // b2 r3 g3 b3 r4 g4 b4 r5 | g5 b5 r6 g6 b6 r7 g7 b7. Each channel takes
    // disjoint lanes of the three, so two blends and one permutation gather
    // it, and the reverse scatters it back.
    __m256i redOrder;
    __m256i greenOrder;
    __m256i blueOrder;
    __m256i greenBack;
    __m256 one;
};

// A block of eight colours ready to be mixed: the weights of the four
// corners of each colour's tetrahedron and their float offsets in the cube.
struct Prepared {
    __m256 weight[4];
    __m256i corner[4];
};

// A channel of eight colours on the grid: the lower grid index and the
// fraction towards the next grid point, operation for operation as the
// scalar code computes them.
struct Placed {
    __m256i index;
    __m256 fraction;
};

template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX2_FUNCTION inline Placed place(Constants const& k, int channel, __m256 value)
{
    // !(value >= minimum) ? minimum : (value > maximum ? maximum : value)
    __m256 const maximum = k.maximum[channel];
    __m256 const minimum = k.minimum[channel];
    __m256 const upper = _mm256_blendv_ps(value, maximum, _mm256_cmp_ps(value, maximum, _CMP_GT_OQ));
    __m256 const clamped = _mm256_blendv_ps(minimum, upper, _mm256_cmp_ps(value, minimum, _CMP_GE_OQ));
    __m256 const offset = _mm256_sub_ps(clamped, minimum);
    __m256 const u = MultiplyByReciprocalRange ? _mm256_mul_ps(offset, k.range[channel])
                                               : _mm256_div_ps(offset, k.range[channel]);
    // u is within 0 to 1, so the truncation fits a signed lane.
    __m256i const index = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(u, k.scale)), k.last);
    __m256 const below = _mm256_sub_ps(u, _mm256_mul_ps(_mm256_cvtepi32_ps(index), k.step));
    return {index, MultiplyByScale ? _mm256_mul_ps(below, k.scale) : _mm256_div_ps(below, k.step)};
}

// The fraction of the axis that the bits Bit (green) and Bit + 1 (blue)
// from the top of each lane's axes name; red where neither.
template <int Bit>
AVX2_FUNCTION inline __m256 fractionOf(__m256 const* f, __m256i axes)
{
    __m256 const green = _mm256_castsi256_ps(_mm256_slli_epi32(axes, Bit));
    __m256 const blue = _mm256_castsi256_ps(_mm256_slli_epi32(axes, Bit + 1));
    return _mm256_blendv_ps(_mm256_blendv_ps(f[0], f[1], green), f[2], blue);
}

// The channels of eight cube entries at the given float offsets, each
// loaded as four floats (the fourth is the next entry's, or the cube's spare
// one) and turned into one register per channel.
AVX2_FUNCTION inline void loadCorners(float const* cube, __m256i offsets, __m256* channel)
{
    __m128i const low = _mm256_castsi256_si128(offsets);
    __m128i const high = _mm256_extracti128_si256(offsets, 1);
    std::uint64_t const pairs[4] = {std::uint64_t(_mm_cvtsi128_si64(low)), std::uint64_t(_mm_extract_epi64(low, 1)),
                                    std::uint64_t(_mm_cvtsi128_si64(high)), std::uint64_t(_mm_extract_epi64(high, 1))};
    auto at = [cube](std::uint64_t pair, int half) {
        return _mm_loadu_ps(cube + std::uint32_t(pair >> (32 * half)));
    };
    __m256 q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = _mm256_insertf128_ps(_mm256_castps128_ps256(at(pairs[i / 2], i % 2)), at(pairs[2 + i / 2], i % 2), 1);
    // r0 r1 g0 g1 | r4 r5 g4 g5, r2 r3 g2 g3 | r6 r7 g6 g7, and the blues.
    __m256 const low01 = _mm256_unpacklo_ps(q[0], q[1]);
    __m256 const low23 = _mm256_unpacklo_ps(q[2], q[3]);
    __m256 const high01 = _mm256_unpackhi_ps(q[0], q[1]);
    __m256 const high23 = _mm256_unpackhi_ps(q[2], q[3]);
    channel[0] = _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(1, 0, 1, 0));
    channel[1] = _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 2, 3, 2));
    channel[2] = _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(1, 0, 1, 0));
}

// Each lane's NaN as the tables' one (colour_lut_not_a_number_p.h).
AVX2_FUNCTION inline __m256 singleNotANumber(__m256 values)
{
    return _mm256_blendv_ps(values, _mm256_set1_ps(std::numeric_limits<float>::quiet_NaN()),
                            _mm256_cmp_ps(values, values, _CMP_UNORD_Q));
}

// ((w0·c0 + w1·c1) + w2·c2) + w3·c3, the order of the scalar mix, with its
// one NaN.
AVX2_FUNCTION inline __m256 mix(__m256 const* w, __m256 c0, __m256 c1, __m256 c2, __m256 c3)
{
    __m256 sum = _mm256_add_ps(_mm256_mul_ps(w[0], c0), _mm256_mul_ps(w[1], c1));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(w[2], c2));
    return singleNotANumber(_mm256_add_ps(sum, _mm256_mul_ps(w[3], c3)));
}

// Places eight colours on the grid and picks their tetrahedra; false,
// with the block untouched, when a colour falls in none.
template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX2_FUNCTION inline bool prepare(Constants const& k, float const* source, Prepared& block)
{
    __m256 const v0 = _mm256_loadu_ps(source);
    __m256 const v1 = _mm256_loadu_ps(source + 8);
    __m256 const v2 = _mm256_loadu_ps(source + 16);
    __m256 const value[3] = {
        _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x92), v2, 0x24), k.redOrder),
        _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x24), v2, 0x49), k.greenOrder),
        _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x49), v2, 0x92), k.blueOrder)};

    Placed const r = place<MultiplyByReciprocalRange, MultiplyByScale>(k, 0, value[0]);
    Placed const g = place<MultiplyByReciprocalRange, MultiplyByScale>(k, 1, value[1]);
    Placed const b = place<MultiplyByReciprocalRange, MultiplyByScale>(k, 2, value[2]);
    __m256 const f[3] = {r.fraction, g.fraction, b.fraction};
    __m256 const fr = f[0], fg = f[1], fb = f[2];

    // The scalar chain of conditions, each lane taking the first that
    // holds, ties and all: the case is its place in the chain, 6 none.
    __m256 const c[6] = {
        _mm256_and_ps(_mm256_cmp_ps(fg, fb, _CMP_GE_OQ), _mm256_cmp_ps(fb, fr, _CMP_GE_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fb, fr, _CMP_GT_OQ), _mm256_cmp_ps(fr, fg, _CMP_GT_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fb, fg, _CMP_GT_OQ), _mm256_cmp_ps(fg, fr, _CMP_GE_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fr, fg, _CMP_GE_OQ), _mm256_cmp_ps(fg, fb, _CMP_GT_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fg, fr, _CMP_GT_OQ), _mm256_cmp_ps(fr, fb, _CMP_GE_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fr, fb, _CMP_GE_OQ), _mm256_cmp_ps(fb, fg, _CMP_GE_OQ))};
    __m256 chosen = k.caseNumber[6];
    for (int i = 5; i >= 0; --i)
        chosen = _mm256_blendv_ps(chosen, k.caseNumber[i], c[i]);
    __m256i const tetrahedron = _mm256_castps_si256(chosen);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(tetrahedron, k.noCase))) != 0)
        return false;

    // Which fraction each weight takes, as sign bits for the blends.
    __m256i const axes = _mm256_permutevar8x32_epi32(k.axisBits, tetrahedron);
    __m256 const f0 = fractionOf<0>(f, axes);
    __m256 const f1 = fractionOf<2>(f, axes);
    __m256 const f2 = fractionOf<4>(f, axes);
    block.weight[0] = _mm256_sub_ps(k.one, f0);
    block.weight[1] = _mm256_sub_ps(f0, f1);
    block.weight[2] = _mm256_sub_ps(f1, f2);
    block.weight[3] = f2;

    __m256i const base = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(r.index, k.stride[0]), _mm256_mullo_epi32(g.index, k.stride[1])),
        _mm256_mullo_epi32(b.index, k.stride[2]));
    block.corner[0] = base;
    block.corner[1] = _mm256_add_epi32(base, _mm256_permutevar8x32_epi32(k.firstStep, tetrahedron));
    block.corner[2] = _mm256_add_epi32(base, _mm256_permutevar8x32_epi32(k.secondStep, tetrahedron));
    block.corner[3] = _mm256_add_epi32(base, k.opposite);
    return true;
}

// Mixes the corners of a prepared block into eight packed colours.
AVX2_FUNCTION inline void mixBlock(Constants const& k, float const* cube, Prepared const& block, float* target)
{
    __m256 corner[4][3];
    for (int i = 0; i < 4; ++i)
        loadCorners(cube, block.corner[i], corner[i]);
    __m256 result[3];
    for (int c = 0; c < 3; ++c)
        result[c] = mix(block.weight, corner[0][c], corner[1][c], corner[2][c], corner[3][c]);
    __m256 const red = _mm256_permutevar8x32_ps(result[0], k.redOrder);
    __m256 const green = _mm256_permutevar8x32_ps(result[1], k.greenBack);
    __m256 const blue = _mm256_permutevar8x32_ps(result[2], k.blueOrder);
    _mm256_storeu_ps(target, _mm256_blend_ps(_mm256_blend_ps(red, green, 0x92), blue, 0x24));
    _mm256_storeu_ps(target + 8, _mm256_blend_ps(_mm256_blend_ps(red, green, 0x24), blue, 0x49));
    _mm256_storeu_ps(target + 16, _mm256_blend_ps(_mm256_blend_ps(red, green, 0x49), blue, 0x92));
}

template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX2_FUNCTION std::size_t applyBlocks(ColourLut3dGrid const& grid, Colour const* in, Colour* out, std::size_t count)
{
    Constants k;
    for (int c = 0; c < 3; ++c) {
        k.minimum[c] = _mm256_set1_ps(grid.minimum[c]);
        k.maximum[c] = _mm256_set1_ps(grid.maximum[c]);
        k.range[c] = _mm256_set1_ps(MultiplyByReciprocalRange ? grid.reciprocalRange[c] : grid.range[c]);
    }
    k.scale = _mm256_set1_ps(grid.scale);
    k.step = _mm256_set1_ps(grid.step);
    int const n = int(grid.n);
    k.last = _mm256_set1_epi32(n - 2);
    k.stride[0] = _mm256_set1_epi32(3 * n * n);
    k.stride[1] = _mm256_set1_epi32(3 * n);
    k.stride[2] = _mm256_set1_epi32(3);
    k.opposite = _mm256_set1_epi32(3 * n * n + 3 * n + 3);
    for (int i = 0; i < 7; ++i)
        k.caseNumber[i] = _mm256_castsi256_ps(_mm256_set1_epi32(i));
    k.noCase = _mm256_set1_epi32(6);
    // The axes of the six tetrahedra in the order the path from the base
    // corner takes them: g b r, b r g, b g r, r g b, g r b, r b g.
    int const red = 3 * n * n, green = 3 * n, blue = 3;
    k.firstStep = _mm256_setr_epi32(green, blue, blue, red, green, red, 0, 0);
    k.secondStep = _mm256_setr_epi32(green + blue, blue + red, blue + green, red + green, green + red, red + blue, 0, 0);
    constexpr std::uint32_t firstGreen = 1u << 31, firstBlue = 1u << 30, secondGreen = 1u << 29,
                            secondBlue = 1u << 28, thirdGreen = 1u << 27, thirdBlue = 1u << 26;
    k.axisBits = _mm256_setr_epi32(int(firstGreen | secondBlue), int(firstBlue | thirdGreen),
                                   int(firstBlue | secondGreen), int(secondGreen | thirdBlue),
                                   int(firstGreen | thirdBlue), int(secondBlue | thirdGreen), 0, 0);
    k.redOrder = _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5);
    k.greenOrder = _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6);
    k.blueOrder = _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7);
    k.greenBack = _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2);
    k.one = _mm256_set1_ps(1.0f);

    // A few blocks are prepared before any is mixed: the two halves have
    // short chains of their own, and the processor overlaps more blocks'
    // cube loads than when each block runs from input to output in turn.
    constexpr std::size_t blocksAtOnce = 8;
    Prepared prepared[blocksAtOnce];
    std::size_t done = 0;
    while (count - done >= 8) {
        std::size_t const blocks = std::min(blocksAtOnce, (count - done) / 8);
        std::size_t ready = 0;
        while (ready < blocks
               && prepare<MultiplyByReciprocalRange, MultiplyByScale>(k, &in[done + 8 * ready].red, prepared[ready]))
            ++ready;
        for (std::size_t i = 0; i < ready; ++i)
            mixBlock(k, grid.cube, prepared[i], &out[done + 8 * i].red);
        done += 8 * ready;
        if (ready < blocks)
            break;
    }
    return done;
}

} // namespace

bool supported()
{
    static bool const available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

AVX2_FUNCTION void mixFloats(float const* in, float* out, std::size_t count, float keep, float strength)
{
    // Written out in vectors: a compiler need not vectorise the loop with
    // its choice of NaN in it.
    __m256 const keeps = _mm256_set1_ps(keep);
    __m256 const strengths = _mm256_set1_ps(strength);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 const mixed = _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(in + i), keeps),
                                           _mm256_mul_ps(_mm256_loadu_ps(out + i), strengths));
        _mm256_storeu_ps(out + i, singleNotANumber(mixed));
    }
    for (; i < count; ++i)
        out[i] = ColourLutNotANumber::single(in[i] * keep + out[i] * strength);
}

std::size_t apply(ColourLut3dGrid const& grid, Colour const* in, Colour* out, std::size_t count)
{
    static_assert(sizeof(Colour) == 3 * sizeof(float), "packed colours");
    if (!grid.hasLaneOffsets())
        return 0;
    if (grid.multiplyByReciprocalRange)
        return grid.multiplyByScale ? applyBlocks<true, true>(grid, in, out, count)
                                    : applyBlocks<true, false>(grid, in, out, count);
    return grid.multiplyByScale ? applyBlocks<false, true>(grid, in, out, count)
                                : applyBlocks<false, false>(grid, in, out, count);
}

#else

bool supported()
{
    return false;
}

void mixFloats(float const*, float*, std::size_t, float, float)
{
}

std::size_t apply(ColourLut3dGrid const&, ColourCorrector::Colour const*, ColourCorrector::Colour*, std::size_t)
{
    return 0;
}

#endif

} // namespace ColourLut3dAvx2
