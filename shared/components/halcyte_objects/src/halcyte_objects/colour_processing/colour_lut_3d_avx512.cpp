#include "colour_lut_3d_avx512_p.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

// Only the avx512f target. It implies fma, so the file is built with
// floating-point contraction off: a product and a sum fused into one
// rounding would give other bits than the scalar code.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define COLOUR_LUT_AVX512 1
#include <immintrin.h>
#define AVX512_FUNCTION __attribute__((target("avx512f")))
#endif

namespace ColourLut3dAvx512 {

#if defined(COLOUR_LUT_AVX512)

namespace {

using Colour = ColourCorrector::Colour;

// What a run's blocks share, broadcast into registers.
struct Constants {
    __m512 minimum[3];
    __m512 maximum[3];
    // The range or its reciprocal, as the grid says.
    __m512 range[3];
    __m512 scale;
    __m512 step;
    __m512 one;
    __m512i last;
    // Floats from one grid point to the next along red, green and blue.
    __m512i stride[3];
    // From the base corner to the corner before the opposite one, by the
    // axis the path takes last: red, green, blue.
    __m512i secondByLast[3];
    __m512i opposite;
    // Sixteen packed colours are three registers of sixteen floats. The
    // channel c of colour i is float 3i + c: the first two registers hold it
    // up to float 31, the third from float 32 (the lanes of fromThird).
    __m512i firstTwo[3];
    __m512i third[3];
    __mmask16 fromThird[3];
    // The reverse: each output register takes red and green by one
    // two-register permutation and blue by a masked one.
    __m512i redGreen[3];
    __m512i blue[3];
    __mmask16 blueLanes[3];
};

// A channel of sixteen colours on the grid: the lower grid index and the
// fraction towards the next grid point, operation for operation as the
// scalar code computes them.
struct Placed {
    __m512i index;
    __m512 fraction;
};

template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX512_FUNCTION inline Placed place(Constants const& k, int channel, __m512 value)
{
    // The scalar clamp is !(value >= minimum) ? minimum : (value > maximum ?
    // maximum : value). min(maximum, value) is value > maximum ? maximum :
    // value to the bit, a value that is not a number included, which then
    // fails value >= minimum. Where it fails, the offset minimum − minimum
    // of a finite minimum is +0, what the zeroing subtraction leaves.
    __m512 const minimum = k.minimum[channel];
    __mmask16 const inside = _mm512_cmp_ps_mask(value, minimum, _CMP_GE_OQ);
    __m512 const offset = _mm512_maskz_sub_ps(inside, _mm512_min_ps(k.maximum[channel], value), minimum);
    __m512 const u = MultiplyByReciprocalRange ? _mm512_mul_ps(offset, k.range[channel])
                                               : _mm512_div_ps(offset, k.range[channel]);
    // u is within 0 to 1, so the truncation fits a signed lane.
    __m512i const index = _mm512_min_epi32(_mm512_cvttps_epi32(_mm512_mul_ps(u, k.scale)), k.last);
    __m512 const below = _mm512_sub_ps(u, _mm512_mul_ps(_mm512_cvtepi32_ps(index), k.step));
    return {index, MultiplyByScale ? _mm512_mul_ps(below, k.scale) : _mm512_div_ps(below, k.step)};
}

// ((w0·c0 + w1·c1) + w2·c2) + w3·c3, the order of the scalar mix.
AVX512_FUNCTION inline __m512 mix(__m512 const* w, __m512 c0, __m512 c1, __m512 c2, __m512 c3)
{
    __m512 sum = _mm512_add_ps(_mm512_mul_ps(w[0], c0), _mm512_mul_ps(w[1], c1));
    sum = _mm512_add_ps(sum, _mm512_mul_ps(w[2], c2));
    return _mm512_add_ps(sum, _mm512_mul_ps(w[3], c3));
}

// Sixteen colours placed on the grid: the weights of the four corners of
// each colour's tetrahedron and the corners' float offsets in the cube.
struct Prepared {
    __m512 weight[4];
    alignas(64) std::int32_t corner[4][16];
};

// Places sixteen colours, or the first few under the float masks. Masked-off
// input lanes read as zeros, which place like any value.
template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX512_FUNCTION inline void prepare(Constants const& k, float const* source, __mmask16 const* floats,
                                    Prepared& block)
{
    __m512 const v0 = _mm512_maskz_loadu_ps(floats[0], source);
    __m512 const v1 = _mm512_maskz_loadu_ps(floats[1], source + 16);
    __m512 const v2 = _mm512_maskz_loadu_ps(floats[2], source + 32);
    Placed placed[3];
    for (int c = 0; c < 3; ++c) {
        __m512 const value = _mm512_mask_permutexvar_ps(_mm512_permutex2var_ps(v0, k.firstTwo[c], v1), k.fromThird[c],
                                                        k.third[c], v2);
        placed[c] = place<MultiplyByReciprocalRange, MultiplyByScale>(k, c, value);
    }
    __m512 const fr = placed[0].fraction, fg = placed[1].fraction, fb = placed[2].fraction;

    // The scalar code takes the first of six tetrahedra whose condition
    // holds, ties included; as the path from the base corner to the opposite
    // one, axes first to last: g b r, b r g, b g r, r g b, g r b, r b g.
    // Fractions are finite, so one always holds, and working through the
    // orders of three fractions with every tie gives which axis comes first
    // and last in terms of six comparisons:
    // - first blue where blue is above both others; else first green where
    //   green >= red, unless red = green and blue is below them;
    // - last red where red <= both others; else last green where
    //   green <= blue;
    // - the middle one is the axis neither first nor last.
    __mmask16 const rGeG = _mm512_cmp_ps_mask(fr, fg, _CMP_GE_OQ);
    __mmask16 const gGeR = _mm512_cmp_ps_mask(fg, fr, _CMP_GE_OQ);
    __mmask16 const gGeB = _mm512_cmp_ps_mask(fg, fb, _CMP_GE_OQ);
    __mmask16 const bGeG = _mm512_cmp_ps_mask(fb, fg, _CMP_GE_OQ);
    __mmask16 const bGeR = _mm512_cmp_ps_mask(fb, fr, _CMP_GE_OQ);
    __mmask16 const rGeB = _mm512_cmp_ps_mask(fr, fb, _CMP_GE_OQ);
    __mmask16 const firstNotBlue = _kor_mask16(rGeB, gGeB);
    __mmask16 const firstGreen = _kandn_mask16(_kandn_mask16(bGeR, rGeG), gGeR);
    __mmask16 const lastRed = _kand_mask16(gGeR, bGeR);
    __mmask16 const firstRed = _kandn_mask16(firstGreen, firstNotBlue);
    __mmask16 const middleNotRed = _kor_mask16(firstRed, lastRed);
    __mmask16 const middleBlue = _kand_mask16(firstNotBlue, _kor_mask16(lastRed, bGeG));

    __m512 const f0 = _mm512_mask_mov_ps(fb, firstNotBlue, _mm512_mask_mov_ps(fr, firstGreen, fg));
    __m512 const f1 = _mm512_mask_mov_ps(fr, middleNotRed, _mm512_mask_mov_ps(fg, middleBlue, fb));
    __m512 const f2 = _mm512_mask_mov_ps(_mm512_mask_mov_ps(fb, bGeG, fg), lastRed, fr);
    block.weight[0] = _mm512_sub_ps(k.one, f0);
    block.weight[1] = _mm512_sub_ps(f0, f1);
    block.weight[2] = _mm512_sub_ps(f1, f2);
    block.weight[3] = f2;

    __m512i const base = _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(placed[0].index, k.stride[0]),
                                                           _mm512_mullo_epi32(placed[1].index, k.stride[1])),
                                          _mm512_mullo_epi32(placed[2].index, k.stride[2]));
    __m512i const firstStep =
        _mm512_mask_mov_epi32(k.stride[2], firstNotBlue, _mm512_mask_mov_epi32(k.stride[0], firstGreen, k.stride[1]));
    __m512i const secondStep = _mm512_mask_mov_epi32(
        _mm512_mask_mov_epi32(k.secondByLast[2], bGeG, k.secondByLast[1]), lastRed, k.secondByLast[0]);
    _mm512_store_si512(block.corner[0], base);
    _mm512_store_si512(block.corner[1], _mm512_add_epi32(base, firstStep));
    _mm512_store_si512(block.corner[2], _mm512_add_epi32(base, secondStep));
    _mm512_store_si512(block.corner[3], _mm512_add_epi32(base, k.opposite));
}

// The channels of sixteen cube entries at the given float offsets, each
// loaded as four floats (the fourth is the next entry's, or the cube's spare
// one) and turned into one register per channel.
AVX512_FUNCTION inline void loadCorners(float const* cube, std::int32_t const* offsets, __m512* channel)
{
    // Lane k of q[i] is the entry of colour 4k + i.
    __m512 q[4];
    for (int i = 0; i < 4; ++i) {
        __m512 v = _mm512_castps128_ps512(_mm_loadu_ps(cube + offsets[i]));
        v = _mm512_insertf32x4(v, _mm_loadu_ps(cube + offsets[i + 4]), 1);
        v = _mm512_insertf32x4(v, _mm_loadu_ps(cube + offsets[i + 8]), 2);
        q[i] = _mm512_insertf32x4(v, _mm_loadu_ps(cube + offsets[i + 12]), 3);
    }
    // Per lane: r0 r1 g0 g1, r2 r3 g2 g3, and the blues the same way.
    __m512 const low01 = _mm512_unpacklo_ps(q[0], q[1]);
    __m512 const low23 = _mm512_unpacklo_ps(q[2], q[3]);
    __m512 const high01 = _mm512_unpackhi_ps(q[0], q[1]);
    __m512 const high23 = _mm512_unpackhi_ps(q[2], q[3]);
    channel[0] = _mm512_shuffle_ps(low01, low23, _MM_SHUFFLE(1, 0, 1, 0));
    channel[1] = _mm512_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 2, 3, 2));
    channel[2] = _mm512_shuffle_ps(high01, high23, _MM_SHUFFLE(1, 0, 1, 0));
}

// Mixes the corners of a prepared block into sixteen packed colours, or the
// first few under the float masks.
AVX512_FUNCTION inline void mixBlock(Constants const& k, float const* cube, Prepared const& block, float* target,
                                     __mmask16 const* floats)
{
    __m512 corner[4][3];
    for (int i = 0; i < 4; ++i)
        loadCorners(cube, block.corner[i], corner[i]);
    __m512 result[3];
    for (int c = 0; c < 3; ++c)
        result[c] = mix(block.weight, corner[0][c], corner[1][c], corner[2][c], corner[3][c]);
    for (int q = 0; q < 3; ++q) {
        __m512 const packed = _mm512_mask_permutexvar_ps(_mm512_permutex2var_ps(result[0], k.redGreen[q], result[1]),
                                                         k.blueLanes[q], k.blue[q], result[2]);
        _mm512_mask_storeu_ps(target + 16 * q, floats[q], packed);
    }
}

AVX512_FUNCTION inline __m512i indices(std::int32_t const (&lanes)[16])
{
    return _mm512_loadu_si512(lanes);
}

template <bool MultiplyByReciprocalRange, bool MultiplyByScale>
AVX512_FUNCTION std::size_t applyRun(ColourLut3dGrid const& grid, Colour const* in, Colour* out, std::size_t count)
{
    Constants k;
    for (int c = 0; c < 3; ++c) {
        k.minimum[c] = _mm512_set1_ps(grid.minimum[c]);
        k.maximum[c] = _mm512_set1_ps(grid.maximum[c]);
        k.range[c] = _mm512_set1_ps(MultiplyByReciprocalRange ? grid.reciprocalRange[c] : grid.range[c]);
    }
    k.scale = _mm512_set1_ps(grid.scale);
    k.step = _mm512_set1_ps(grid.step);
    k.one = _mm512_set1_ps(1.0f);
    int const n = int(grid.n);
    k.last = _mm512_set1_epi32(n - 2);
    int const stride[3] = {3 * n * n, 3 * n, 3};
    for (int c = 0; c < 3; ++c) {
        k.stride[c] = _mm512_set1_epi32(stride[c]);
        k.secondByLast[c] = _mm512_set1_epi32(stride[0] + stride[1] + stride[2] - stride[c]);
    }
    k.opposite = _mm512_set1_epi32(stride[0] + stride[1] + stride[2]);
    for (int c = 0; c < 3; ++c) {
        std::int32_t firstTwo[16] = {}, third[16] = {}, redGreen[16] = {}, blue[16] = {};
        unsigned fromThird = 0, blueLanes = 0;
        for (int i = 0; i < 16; ++i) {
            int const at = 3 * i + c;
            if (at < 32) {
                firstTwo[i] = at;
            } else {
                third[i] = at - 32;
                fromThird |= 1u << i;
            }
            // Here c is the output register and i its lane.
            int const j = 16 * c + i;
            if (j % 3 == 2) {
                blue[i] = j / 3;
                blueLanes |= 1u << i;
            } else {
                redGreen[i] = j / 3 + 16 * (j % 3);
            }
        }
        k.firstTwo[c] = indices(firstTwo);
        k.third[c] = indices(third);
        k.fromThird[c] = __mmask16(fromThird);
        k.redGreen[c] = indices(redGreen);
        k.blue[c] = indices(blue);
        k.blueLanes[c] = __mmask16(blueLanes);
    }

    float const* const source = &in->red;
    float* const target = &out->red;
    __mmask16 const whole[3] = {0xffff, 0xffff, 0xffff};
    // A few blocks are placed before any is mixed: the processor then
    // overlaps more blocks' cube loads, and the offsets are in the cache by
    // the time they are read back.
    constexpr std::size_t blocksAtOnce = 8;
    Prepared prepared[blocksAtOnce];
    std::size_t done = 0;
    while (count - done >= 16) {
        std::size_t const blocks = std::min(blocksAtOnce, (count - done) / 16);
        for (std::size_t i = 0; i < blocks; ++i)
            prepare<MultiplyByReciprocalRange, MultiplyByScale>(k, source + 3 * (done + 16 * i), whole, prepared[i]);
        for (std::size_t i = 0; i < blocks; ++i)
            mixBlock(k, grid.cube, prepared[i], target + 3 * (done + 16 * i), whole);
        done += 16 * blocks;
    }
    if (done < count) {
        unsigned const floats = unsigned(3 * (count - done));
        __mmask16 tail[3];
        for (unsigned q = 0; q < 3; ++q) {
            unsigned const inRegister = floats > 16 * q ? floats - 16 * q : 0;
            tail[q] = __mmask16(inRegister >= 16 ? 0xffffu : (1u << inRegister) - 1);
        }
        prepare<MultiplyByReciprocalRange, MultiplyByScale>(k, source + 3 * done, tail, prepared[0]);
        mixBlock(k, grid.cube, prepared[0], target + 3 * done, tail);
    }
    return count;
}

} // namespace

bool supported()
{
    static bool const available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return available;
}

std::size_t apply(ColourLut3dGrid const& grid, Colour const* in, Colour* out, std::size_t count)
{
    static_assert(sizeof(Colour) == 3 * sizeof(float), "packed colours");
    // Float offsets into the cube are 32-bit lanes.
    if (grid.n < 2 || grid.n > 1000 || 3 * grid.n * grid.n * grid.n >= std::size_t(std::numeric_limits<int>::max()))
        return 0;
    if (grid.multiplyByReciprocalRange)
        return grid.multiplyByScale ? applyRun<true, true>(grid, in, out, count)
                                    : applyRun<true, false>(grid, in, out, count);
    return grid.multiplyByScale ? applyRun<false, true>(grid, in, out, count)
                                : applyRun<false, false>(grid, in, out, count);
}

#else

bool supported()
{
    return false;
}

std::size_t apply(ColourLut3dGrid const&, ColourCorrector::Colour const*, ColourCorrector::Colour*, std::size_t)
{
    return 0;
}

#endif

namespace {

std::atomic<bool> s_allowed{true};

} // namespace

bool enabled()
{
    return s_allowed && supported();
}

void setAllowed(bool allowed)
{
    s_allowed = allowed;
}

} // namespace ColourLut3dAvx512
