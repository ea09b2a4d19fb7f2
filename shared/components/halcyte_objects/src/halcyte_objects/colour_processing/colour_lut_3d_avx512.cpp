#include "colour_lut_3d_avx512_p.h"

#include "colour_lut_not_a_number_p.h"

#include <algorithm>
#include <cstdint>

// Only the avx512f target. It brings fused multiply-add with it, so the file
// is built with floating-point contraction off: a product and a sum fused
// into one rounding would give other bits than the scalar code.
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
    // Sixteen packed colours are three registers of sixteen floats. The
    // channel c of colour i is float 3i + c: the first two registers hold it
    // up to float 31, the third from float 32 (the lanes of fromThird).
    __m512i firstTwo[3];
    __m512i third[3];
    __mmask16 fromThird[3];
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
    // of a finite minimum is +0, and so are u, the index and its float from
    // there on: the zeroing forms give those lanes their values. (They also
    // keep GCC 12 from warning about the undefined sources of its own
    // unmasked forms.)
    __m512 const minimum = k.minimum[channel];
    __mmask16 const inside = _mm512_cmp_ps_mask(value, minimum, _CMP_GE_OQ);
    __m512 const offset =
        _mm512_maskz_sub_ps(inside, _mm512_maskz_min_ps(inside, k.maximum[channel], value), minimum);
    __m512 const u = MultiplyByReciprocalRange ? _mm512_mul_ps(offset, k.range[channel])
                                               : _mm512_div_ps(offset, k.range[channel]);
    // u is within 0 to 1, so the truncation fits a signed lane.
    __m512i const index =
        _mm512_maskz_min_epi32(inside, _mm512_maskz_cvttps_epi32(inside, _mm512_mul_ps(u, k.scale)), k.last);
    __m512 const below = _mm512_sub_ps(u, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(inside, index), k.step));
    return {index, MultiplyByScale ? _mm512_mul_ps(below, k.scale) : _mm512_div_ps(below, k.step)};
}

// Sixteen colours placed on the grid: the weights of the four corners of
// each colour's tetrahedron and the float offsets in the cube of the first
// three (the fourth is always the opposite corner of the first).
struct Prepared {
    alignas(64) float weight[4][16];
    alignas(64) std::int32_t corner[3][16];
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
    _mm512_store_ps(block.weight[0], _mm512_sub_ps(k.one, f0));
    _mm512_store_ps(block.weight[1], _mm512_sub_ps(f0, f1));
    _mm512_store_ps(block.weight[2], _mm512_sub_ps(f1, f2));
    _mm512_store_ps(block.weight[3], f2);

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
}

// ((w0·c0 + w1·c1) + w2·c2) + w3·c3, the order of the scalar mix, for
// colour i of a block, with the scalar mix's one NaN.
AVX512_FUNCTION inline __m128 mixed(float const* cube, float const* opposite, Prepared const& block, unsigned i)
{
    std::int32_t const base = block.corner[0][i];
    __m128 sum = _mm_add_ps(
        _mm_mul_ps(_mm_broadcast_ss(&block.weight[0][i]), _mm_loadu_ps(cube + base)),
        _mm_mul_ps(_mm_broadcast_ss(&block.weight[1][i]), _mm_loadu_ps(cube + block.corner[1][i])));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_broadcast_ss(&block.weight[2][i]), _mm_loadu_ps(cube + block.corner[2][i])));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_broadcast_ss(&block.weight[3][i]), _mm_loadu_ps(opposite + base)));
    return ColourLutNotANumber::single(sum);
}

// Mixes the corners of the first colours of a prepared block into packed
// colours, one colour at a time: the corners load as four floats (the
// fourth is the next entry's, or the cube's spare one) and each weight as
// a broadcast, so that no lane crosses another, and the mix takes no
// shuffles at all. Each colour is stored as four floats, the fourth
// overwritten by the next colour's, except the last, stored as three so that
// nothing past the end of the output is touched.
AVX512_FUNCTION inline void mixColours(float const* cube, float const* opposite, Prepared const& block, float* target,
                                       unsigned colours)
{
    for (unsigned i = 0; i + 1 < colours; ++i)
        _mm_storeu_ps(target + 3 * i, mixed(cube, opposite, block, i));
    __m128 const last = mixed(cube, opposite, block, colours - 1);
    float* const at = target + 3 * (colours - 1);
    _mm_storel_pi(reinterpret_cast<__m64*>(at), last);
    _mm_store_ss(at + 2, _mm_movehl_ps(last, last));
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
    for (int c = 0; c < 3; ++c) {
        std::int32_t firstTwo[16] = {}, third[16] = {};
        unsigned fromThird = 0;
        for (int i = 0; i < 16; ++i) {
            int const at = 3 * i + c;
            if (at < 32) {
                firstTwo[i] = at;
            } else {
                third[i] = at - 32;
                fromThird |= 1u << i;
            }
        }
        k.firstTwo[c] = indices(firstTwo);
        k.third[c] = indices(third);
        k.fromThird[c] = __mmask16(fromThird);
    }

    float const* const source = &in->red;
    float* const target = &out->red;
    __mmask16 const whole[3] = {0xffff, 0xffff, 0xffff};
    // A few blocks are placed before any is mixed: the processor then
    // overlaps more blocks' cube loads, and the offsets are in the cache by
    // the time they are read back.
    constexpr std::size_t blocksAtOnce = 4;
    Prepared prepared[blocksAtOnce];
    float const* const opposite = grid.cube + (stride[0] + stride[1] + stride[2]);
    std::size_t done = 0;
    while (count - done >= 16) {
        std::size_t const blocks = std::min(blocksAtOnce, (count - done) / 16);
        for (std::size_t i = 0; i < blocks; ++i)
            prepare<MultiplyByReciprocalRange, MultiplyByScale>(k, source + 3 * (done + 16 * i), whole, prepared[i]);
        for (std::size_t i = 0; i < blocks; ++i)
            mixColours(grid.cube, opposite, prepared[i], target + 3 * (done + 16 * i), 16);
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
        mixColours(grid.cube, opposite, prepared[0], target + 3 * done, unsigned(count - done));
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
    if (!grid.hasLaneOffsets())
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

} // namespace ColourLut3dAvx512
