/*
 * Tests colour lookup tables from their archived bytes to the colours they produce. One group
 * saves and loads the reference, the 1D table and the cube, across archive versions and with
 * damaged data. Another checks interpolation against hand-computed values. The largest group
 * compares apply, applyScalar and applyRun bit for bit over generated tables and inputs, with the
 * scalar form as reference for the vector paths. The rest covers unusable tables, mixing by
 * strength, and cloning.
 */
#include <halcyte_objects/colour_processing/colour_lut.h>
#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_colour_corrector.h>
#include <halcyte_objects/data_model/archive_version.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Colour = ColourCorrector::Colour;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// With a tolerance of 0 this demands equal values, though 0 and -0 still pass. A NaN fails at any
// tolerance.
void expectColour(Colour const& actual, Colour const& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
}

Colour applied(ColourCorrector const& corrector, Colour const& in)
{
    // The output starts at -7, outside the results these tests expect, so a channel that apply
    // fails to write is noticed.
    Colour out{-7.0f, -7.0f, -7.0f};
    corrector.apply(in, out);
    return out;
}

// Entries equal to their grid coordinates scaled to 0..1.
ColourLut3dData::Planes identityCube(int n)
{
    // Planes are indexed by red, rows by green and entries by blue. With n of 1 the division is 0
    // / 0, so the entry is NaN; the test of unusable tables relies on that entry never reaching
    // the output.
    ColourLut3dData::Planes planes(n, ColourLut3dData::Plane(n, ColourLut3dData::Row(n)));
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                planes[r][g][b] = {float(r) / (n - 1), float(g) / (n - 1), float(b) / (n - 1)};
    return planes;
}

// The file name and title are the ones spelled out in the expected bytes of the table body test.
ColourLut1dData rampTable(std::vector<Colour> entries)
{
    ColourLut1dData table;
    table.fileName = QStringLiteral("a");
    table.title = QStringLiteral("T");
    table.entries = std::move(entries);
    return table;
}

TEST(ColourLut, ReferenceBodyAndOldDataNumber)
{
    ColourLut lut;
    lut.strength = 1000;
    lut.lutDataNumber = 5;
    lut.enabled = true;
    // Strength takes 16 bits (03e8 is 1000), the table's data number 32 bits, and the enabled flag
    // one byte.
    QByteArray const bytes = QByteArray::fromHex("03e8 00000005 01");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { lut.save(out); }), bytes);
    struct Case {
        quint16 version;
        quint32 dataNumber;
    };
    // The data number counts from version 363 on. In older data its four bytes are still read,
    // since the flag behind them must come out right, but the value is dropped and 0 stands in its
    // place.
    for (Case const c : {Case{Halcyte::archiveVersion, 5}, Case{363, 5}, Case{362, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.version);
        ColourLut read;
        EXPECT_EQ(readFrom(bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.lutDataNumber, c.dataNumber);
        EXPECT_EQ(read.strength, 1000);
        EXPECT_TRUE(read.enabled);
    }
    lut.resetToDefaults();
    EXPECT_EQ(lut, ColourLut());
    // The default strength is 1000, not 0.
    EXPECT_EQ(lut.strength, 1000);
}

TEST(ColourLut, TableBodiesInBothFloatWidths)
{
    ColourLut1dData const table = rampTable({{0, 0, 0}, {1, 0.5f, 0.25f}});
    struct Case {
        char const* name;
        quint16 version;
        char const* zero;
        char const* one;
        char const* half;
        char const* quarter;
    };
    // Floating-point values take eight bytes from version 404 on and four before it. The values
    // chosen are exact in both widths, which allows the comparison below without tolerance.
    Case const cases[] = {
        {"double width", Halcyte::archiveVersion, "0000000000000000", "3ff0000000000000", "3fe0000000000000",
         "3fd0000000000000"},
        {"404 double width", 404, "0000000000000000", "3ff0000000000000", "3fe0000000000000", "3fd0000000000000"},
        {"403 single width", 403, "00000000", "3f800000", "3f000000", "3e800000"},
        {"100 single width", 100, "00000000", "3f800000", "3f000000", "3e800000"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const zero = QByteArray::fromHex(c.zero);
        QByteArray const one = QByteArray::fromHex(c.one);
        // In order: file name and title as byte counts with 16-bit characters, the domain's three
        // minima and three maxima, then 0006, the entry count and the entries as red, green, blue.
        QByteArray const bytes = QByteArray::fromHex("00000002 0061 00000002 0054") + zero + zero + zero + one + one
            + one + QByteArray::fromHex("0006 00000002") + zero + zero + zero + one + QByteArray::fromHex(c.half)
            + QByteArray::fromHex(c.quarter);
        // Older layouts are checked for reading only.
        if (c.version == Halcyte::archiveVersion) {
            EXPECT_EQ(bytesWritten(c.version, [&](OutStream& out) { table.save(out); }), bytes);
        }
        ColourLut1dData read;
        EXPECT_EQ(readFrom(bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.fileName, table.fileName);
        EXPECT_EQ(read.title, table.title);
        ASSERT_EQ(read.size(), 2);
        expectColour(read.entries[1], table.entries[1], 0.0f);
        EXPECT_EQ(read.domainMaximum[2], 1.0f);
    }
}

TEST(ColourLut, CubeBodyNestsPlanesRowsAndEntries)
{
    ColourLut3dData table;
    table.fileName = QStringLiteral("a");
    table.title = QStringLiteral("T");
    // The four inner braces are one plane, one row, one entry and its three channels.
    table.setPlanes({{{{0.5f, 0.25f, 1.0f}}}});
    QByteArray const zero = QByteArray(8, '\0');
    QByteArray const one = QByteArray::fromHex("3ff0000000000000");
    // Each level of nesting brings its own 0006 and count, so even this single entry follows three
    // such headers.
    QByteArray const bytes = QByteArray::fromHex("00000002 0061 00000002 0054") + zero + zero + zero + one + one + one
        + QByteArray::fromHex("0006 00000001 0006 00000001 0006 00000001 3fe0000000000000 3fd0000000000000") + one;
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { table.save(out); }), bytes);

    ColourLut3dData read;
    // The target starts with a 2-point cube, so a load that added to the old planes instead of
    // replacing them would give the wrong size.
    read.setPlanes(identityCube(2));
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read.planes()[0].size(), 1u);
    expectColour(read.planes()[0][0][0], {0.5f, 0.25f, 1.0f}, 0.0f);

    // A full cube survives a round trip and stays usable.
    ColourLut3dData cube;
    cube.setPlanes(identityCube(3));
    QByteArray const cubeBytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { cube.save(out); });
    EXPECT_EQ(readFrom(cubeBytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_TRUE(read.isFullCube());
    expectColour(applied(read, {0.3f, 0.6f, 0.9f}), {0.3f, 0.6f, 0.9f});
}

TEST(ColourLut, DamagedTablesFailCleanly)
{
    // The 48 zero bytes are the six domain limits as doubles, so reading gets as far as the table
    // itself before it meets the damage.
    QByteArray const head = QByteArray::fromHex("00000002 0061 00000002 0054") + QByteArray(48, '\0');
    // Both table types must reject each tail. The third is cut for the 1D table too: after its
    // first count of 1, 20 bytes remain where an entry needs 24.
    char const* const tails[] = {
        "0006 ffffffff 0000000000000000",          // a count far beyond the data
        "0007 00000000",                           // not a vector
        "0006 00000001 0006 00000001 0006 00000002 0000000000000000", // cut inside an entry
        "",                                        // no table at all
    };
    for (char const* tail : tails) {
        SCOPED_TRACE(tail);
        ColourLut3dData cube;
        // Only std::runtime_error passes, so a count of ffffffff must not surface as a failed
        // allocation.
        EXPECT_THROW(readFrom(head + QByteArray::fromHex(tail), Halcyte::archiveVersion,
                              [&](InStream& in) { cube.load(in); }),
                     std::runtime_error);
        ColourLut1dData ramp;
        EXPECT_THROW(readFrom(head + QByteArray::fromHex(tail), Halcyte::archiveVersion,
                              [&](InStream& in) { ramp.load(in); }),
                     std::runtime_error);
    }
}

TEST(ColourLut, IndexAndFraction)
{
    ColourLut1dData table = rampTable(std::vector<Colour>(5));
    struct Case {
        char const* name;
        float value;
        float minimum;
        float maximum;
        unsigned int index;
        float fraction;
    };
    // Five entries make four cells. The index stops at 3, and the top of the domain is fraction 1
    // of that last cell, so index + 1 is still an entry. For 0.3 the position is 0.3 * 4 = 1.2,
    // hence index 1 and fraction 0.2. NaN is placed at the bottom.
    Case const cases[] = {
        {"top", 1.0f, 0, 1, 3, 1.0f},
        {"middle", 0.5f, 0, 1, 2, 0.0f},
        {"bottom", 0.0f, 0, 1, 0, 0.0f},
        {"inside", 0.3f, 0, 1, 1, 0.2f},
        {"above", 1.5f, 0, 1, 3, 1.0f},
        {"below", -0.5f, 0, 1, 0, 0.0f},
        {"not a number", kNaN, 0, 1, 0, 0.0f},
        {"infinite", kInf, 0, 1, 3, 1.0f},
        {"minus infinite", -kInf, 0, 1, 0, 0.0f},
        {"shifted domain", 0.0f, -1, 1, 2, 0.0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourLutData::IndexAndFraction const at = table.getIndexAndFraction(c.value, c.minimum, c.maximum);
        EXPECT_EQ(at.index, c.index);
        EXPECT_NEAR(at.fraction, c.fraction, 1e-6f);
    }
}

TEST(ColourLut, OneDimensionalTableInterpolatesEachChannel)
{
    ColourLut1dData const identity = rampTable({{0, 0, 0}, {1, 1, 1}});
    // Values outside the domain take the nearest end of the table instead of being extrapolated.
    expectColour(applied(identity, {0.25f, 1.5f, -1.0f}), {0.25f, 1.0f, 0.0f});
    expectColour(applied(identity, {kNaN, 0.5f, kInf}), {0.0f, 0.5f, 1.0f});

    // Channels use their own component of the entries and their own domain.
    ColourLut1dData table = rampTable({{0, 10, 20}, {1, 11, 21}, {3, 13, 23}});
    table.domainMinimum = {0.0f, 0.0f, -2.0f};
    table.domainMaximum = {1.0f, 2.0f, 2.0f};
    // Red is at position 1.5, between 1 and 3, giving 2. Green is 0.5 in a domain of 0 to 2, so
    // position 0.5 gives 10.5. Blue is 0 in -2 to 2, which lands on the middle entry, 21.
    expectColour(applied(table, {0.75f, 0.5f, 0.0f}), {2.0f, 10.5f, 21.0f});
}

TEST(ColourLut, CubeInterpolatesInEveryTetrahedron)
{
    ColourLut3dData identity;
    identity.setPlanes(identityCube(3));
    // Fractions (red, green, blue) inside the first cell of a 3-point grid,
    // one row per case of the tetrahedral split, in its order.
    struct Case {
        char const* name;
        float fr;
        float fg;
        float fb;
        float cornerWeight; // of C(0,1,0)
    };
    // The corner weight is green's fraction less the larger of the other two, and is zero unless
    // green is the largest.
    Case const cases[] = {
        {"g >= b >= r", 0.1f, 0.3f, 0.2f, 0.3f - 0.2f},
        {"b > r > g", 0.2f, 0.1f, 0.3f, 0.0f},
        {"b > g >= r", 0.1f, 0.2f, 0.3f, 0.0f},
        {"r >= g > b", 0.3f, 0.2f, 0.1f, 0.0f},
        {"g > r >= b", 0.2f, 0.3f, 0.1f, 0.3f - 0.2f},
        {"r >= b >= g", 0.3f, 0.1f, 0.2f, 0.0f},
        {"all equal", 0.4f, 0.4f, 0.4f, 0.0f},
    };
    ColourLut3dData::Planes single(2, ColourLut3dData::Plane(2, ColourLut3dData::Row(2)));
    // The identity cube alone cannot tell one kind of interpolation from another, as any linear
    // scheme reproduces it. With a single non-zero corner the weights become visible: for
    // fractions 0.1, 0.3, 0.2 the tetrahedral weight is 0.1, while a trilinear one would be 0.9 *
    // 0.3 * 0.8 = 0.216.
    single[0][1][0] = {1.0f, 2.0f, 4.0f};
    ColourLut3dData corner;
    corner.setPlanes(single);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A 3-point grid has cells 0.5 wide, so halving a fraction places it in the first cell.
        // The 2-point corner cube has one cell and takes the fractions as they are.
        Colour const in{c.fr / 2, c.fg / 2, c.fb / 2};
        expectColour(applied(identity, in), in);
        // Lifted into the second cell of each axis.
        Colour const upper{0.5f + c.fr / 2, 0.5f + c.fg / 2, 0.5f + c.fb / 2};
        expectColour(applied(identity, upper), upper);
        Colour const full{c.fr, c.fg, c.fb};
        float const w = c.cornerWeight;
        expectColour(applied(corner, full), {w, 2 * w, 4 * w});
    }
    expectColour(applied(identity, {1.0f, 1.0f, 1.0f}), {1.0f, 1.0f, 1.0f});
    expectColour(applied(identity, {kNaN, 2.0f, -1.0f}), {0.0f, 1.0f, 0.0f});
}

TEST(ColourLut, CubeGivesTheScalarResultToTheBit)
{
    // Entries that weigh every corner differently, over a domain that is not
    // 0 to 1, for inputs inside, on the grid, on ties of fractions, outside
    // the domain and not numbers.
    struct Table {
        int n;
        std::array<float, 3> minimum;
        std::array<float, 3> maximum;
    };
    Table const tablesToTry[] = {{2, {{0, 0, 0}}, {{1, 1, 1}}}, {5, {{-0.5f, 0, 0.25f}}, {{1.5f, 2, 0.75f}}},
                                 {17, {{0, 0, 0}}, {{1, 1, 1}}}};
    for (Table const& t : tablesToTry) {
        SCOPED_TRACE(t.n);
        ColourLut3dData::Planes planes(t.n, ColourLut3dData::Plane(t.n, ColourLut3dData::Row(t.n)));
        for (int r = 0; r < t.n; ++r)
            for (int g = 0; g < t.n; ++g)
                for (int b = 0; b < t.n; ++b)
                    planes[r][g][b] = {std::sin(float(r * 7 + g * 3 + b)), std::cos(float(r + g * 5 + b * 11)),
                                       float(r * g - b) / float(t.n)};
        ColourLut3dData table;
        table.setPlanes(planes);
        table.domainMinimum = t.minimum;
        table.domainMaximum = t.maximum;
        std::vector<Colour> inputs = {{kNaN, 0.5f, 0.5f}, {-kInf, kInf, kNaN}, {0.5f, 0.5f, 0.5f},
                                      {0.25f, 0.25f, 0.75f}, {1.0f, 0.0f, 1.0f}, {-3.0f, 7.0f, 0.1f}};
        std::uint32_t state = 99;
        auto next = [&state](float low, float high) {
            // The unsigned multiplication wraps by definition, so the sequence is the same on each
            // run. Dropping eight bits leaves a 24-bit number, which a float holds exactly.
            state = state * 1103515245u + 12345u;
            return low + (high - low) * float(state >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 20000; ++i) {
            // One range serves all channels, from the red minimum to the green maximum with a
            // margin. In the 5-point table it is -0.75 to 2.25, so many blue values fall outside
            // their domain of 0.25 to 0.75.
            float const low = t.minimum[0] - 0.25f;
            float const high = t.maximum[1] + 0.25f;
            Colour in{next(low, high), next(low, high), next(low, high)};
            // On grid points, or with two fractions alike.
            if (i % 4 == 1)
                in.green = in.red;
            if (i % 4 == 2)
                in.blue = std::round(in.blue * float(t.n - 1)) / float(t.n - 1);
            inputs.push_back(in);
        }
        for (Colour const& in : inputs) {
            Colour vector{-7.0f, -7.0f, -7.0f};
            Colour scalar = vector;
            table.apply(in, vector);
            table.applyScalar(in, scalar);
            // Comparing bytes is stricter than comparing floats: it tells -0 from 0 and shows a
            // difference in the last bit.
            ASSERT_EQ(std::memcmp(&vector, &scalar, sizeof(Colour)), 0)
                << in.red << ' ' << in.green << ' ' << in.blue;
        }
    }
}

TEST(ColourLut, RunsGiveTheBitsOfOneColourAtATime)
{
    // Every kind of corrector over a run of colours inside, outside and on
    // the edges of the domain and not numbers, against apply on each.
    ColourLut3dData::Planes planes(9, ColourLut3dData::Plane(9, ColourLut3dData::Row(9)));
    for (int r = 0; r < 9; ++r)
        for (int g = 0; g < 9; ++g)
            for (int b = 0; b < 9; ++b)
                planes[r][g][b] = {std::sin(float(r * 5 + g + b * 3)), float(g * g) / 64.0f, float(b - r) / 9.0f};
    auto* const cube = new ColourLut3dData;
    cube->setPlanes(planes);
    cube->domainMinimum = {{-0.25f, 0.0f, 0.1f}};
    // The raw pointer remains in use in the case list below, so this holder has to live until the
    // loop ends.
    Archive::ConstObjectPtr<ColourLutData> const shared{Archive::ObjectPtr<ColourLutData>(cube)};
    ColourLut1dData const ramp = rampTable({{1, 0, 0}, {0.5f, 0.25f, 2}, {0, 1, -1}});
    auto notACube = std::make_unique<ColourLut3dData>();
    ColourLut3dData::Planes ragged = identityCube(3);
    // One plane loses a row, so the planes no longer form a cube and runs must pass colours
    // through, like single calls do.
    ragged[1].pop_back();
    notACube->setPlanes(ragged);
    ColourLutColourCorrector const halfway(shared, 0.5f);
    // A corrector without a table must also copy its input over a whole run.
    ColourLutColourCorrector const none(Archive::ConstObjectPtr<ColourLutData>(), 0.5f);

    // Grids whose steps and domains are powers of two or not, in any mix.
    ColourLut3dData wholeRange;
    wholeRange.setPlanes(identityCube(33));
    ColourLut3dData mixedRange;
    ColourLut3dData::Planes seven = identityCube(7);
    // The constant -0 in green makes the sign of zero part of the comparison, and the new values
    // are computed from the old entry before it is replaced.
    for (auto& plane : seven)
        for (auto& row : plane)
            for (Colour& entry : row)
                entry = {entry.green * entry.blue, -0.0f, std::sqrt(entry.red) + 0.5f * entry.blue};
    mixedRange.setPlanes(seven);
    mixedRange.domainMinimum = {{-1.0f, -0.0f, 0.2f}};
    mixedRange.domainMaximum = {{1.0f, 0.3f, 0.7f}};

    std::vector<Colour> inputs = {{kNaN, 0.5f, 0.5f}, {-kInf, kInf, kNaN}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0},
                                  {-0.0f, -0.0f, -0.0f}, {0.25f, -0.0f, 0.25f}, {kNaN, kNaN, kNaN}};
    std::uint32_t state = 7;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return -0.5f + 2.0f * float(state >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 5000; ++i)
        inputs.push_back({next(), i % 3 ? next() : 0.375f, next()});
    // Grid points and ties of two or three fractions.
    for (int i = 0; i < 64; ++i)
        inputs.push_back({float(i) / 32.0f, float(i % 7) / 32.0f, i % 2 ? float(i) / 32.0f : 0.5f});

    struct Case {
        char const* name;
        ColourCorrector const* corrector;
    } const cases[] = {{"cube", cube},
                       {"cube at half strength", &halfway},
                       {"33-point cube over 0 to 1", &wholeRange},
                       {"7-point cube over odd domains", &mixedRange},
                       {"1D table", &ramp},
                       {"no cube", notACube.get()},
                       {"no table", &none}};
    // Runs of every length up to past two blocks of four, then the rest.
    std::size_t const lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Colour> one(inputs.size(), Colour{-7.0f, -7.0f, -7.0f});
        std::vector<Colour> run = one;
        std::vector<Colour> pieces = one;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            c.corrector->apply(inputs[i], one[i]);
        // The expected values come from single calls, so this test shows that runs agree with
        // apply, while agreement with applyScalar is checked elsewhere.
        c.corrector->applyRun(inputs.data(), run.data(), inputs.size());
        ASSERT_EQ(std::memcmp(one.data(), run.data(), one.size() * sizeof(Colour)), 0);
        // A run of length 0 must write nothing, so the earlier results have to survive it.
        c.corrector->applyRun(inputs.data(), run.data(), 0);
        ASSERT_EQ(std::memcmp(one.data(), run.data(), one.size() * sizeof(Colour)), 0);
        std::size_t start = 0;
        for (std::size_t k = 0; start < inputs.size(); ++k) {
            // The lengths repeat until the input is used up, and the last piece is shortened to
            // what remains. Blocks thus begin at changing offsets, and a leftover of one to three
            // colours occurs at many places.
            std::size_t const length = std::min(lengths[k % std::size(lengths)], inputs.size() - start);
            c.corrector->applyRun(inputs.data() + start, pieces.data() + start, length);
            start += length;
        }
        ASSERT_EQ(std::memcmp(one.data(), pieces.data(), one.size() * sizeof(Colour)), 0);
    }
}

// Inputs that try every branch of placing a colour on a grid: random ones
// inside and around the domain, grid points, the domain's edges and the
// floats next to them, ties of two and three channels, and values that are
// not numbers, infinite, minus zero or denormal.
std::vector<Colour> awkwardInputs(int n, std::array<float, 3> const& minimum, std::array<float, 3> const& maximum)
{
    std::vector<float> special = {kNaN, kInf, -kInf, -0.0f, 0.0f, 1e-40f, -1e-40f, 1e30f, -1e30f};
    for (int c = 0; c < 3; ++c) {
        // The neighbouring floats matter because clamping and the choice of cell change exactly at
        // the edge.
        for (float edge : {minimum[c], maximum[c]})
            special.insert(special.end(), {edge, std::nextafter(edge, kInf), std::nextafter(edge, -kInf)});
        // The step keeps the list short for large grids: 65 points use every 13th, giving five,
        // while grids of up to nine points use them all.
        for (int i = 0; i < n; i += std::max(1, n / 5))
            special.push_back(minimum[c] + (maximum[c] - minimum[c]) * float(i) / float(n - 1));
    }
    std::vector<Colour> inputs;
    for (float a : special)
        for (float b : {special[3], special[9], special[12], special[15], a})
            inputs.push_back({a, b, special[(inputs.size() * 7) % special.size()]});
    std::uint32_t state = 2024;
    auto next = [&state](float low, float high) {
        state = state * 1103515245u + 12345u;
        return low + (high - low) * float(state >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 3000; ++i) {
        Colour in;
        for (int c = 0; c < 3; ++c) {
            // A quarter of the range is added on both sides, so for a domain of 0 to 1 the values
            // run from -0.25 to 1.25.
            float const margin = (maximum[c] - minimum[c]) / 4;
            (&in.red)[c] = next(minimum[c] - margin, maximum[c] + margin);
        }
        // Ties of fractions, on and off grid points.
        if (i % 5 == 1)
            in.green = in.red;
        if (i % 5 == 2)
            in.blue = in.green = in.red;
        // Rounding to a whole step puts blue on a grid point, up to the rounding of the
        // arithmetic, where its fraction is close to 0 or 1.
        if (i % 5 == 3)
            in.blue = minimum[2] + (maximum[2] - minimum[2]) * std::round(next(0, 1) * float(n - 1)) / float(n - 1);
        inputs.push_back(in);
    }
    return inputs;
}

// Whether every NaN among the colours has the bits of the one NaN the tables
// give, whichever NaN the colour or the table brought: which of two a sum
// keeps is the compiler's choice of operand order.
::testing::AssertionResult everyNotANumberIsTheOne(std::vector<Colour> const& colours)
{
    // NaN is unequal to itself, so the check has to look at the bits.
    float const one = kNaN;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (float const channel : {colours[i].red, colours[i].green, colours[i].blue})
            if (std::isnan(channel) && std::memcmp(&channel, &one, sizeof one) != 0)
                return ::testing::AssertionFailure() << "colour " << i << " has another NaN";
    return ::testing::AssertionSuccess();
}

// A vector path that runs take: the widest the processor has is the
// default; tests forbid the wider ones to reach the narrower.
struct RunPath {
    char const* name;
    bool avx512;
    bool avx2;
};

// GoogleTest finds this overload by argument type and prints the path's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(RunPath const& path, std::ostream* os)
{
    *os << path.name;
}

// Runs each test once for each vector path. The permissions are static in ColourLut3dData and so
// outlast a test, which is why they are set before and put back after each one.
class ColourLutRunPath : public ::testing::TestWithParam<RunPath>
{
protected:
    void SetUp() override
    {
        RunPath const path = GetParam();
        // The setters return what is in force afterwards. Asking for AVX2 on a processor without
        // it yields false, and the mismatch skips the test instead of letting a narrower path pass
        // under the wrong name.
        bool const avx2 = ColourLut3dData::setAvx2Allowed(path.avx2);
        bool const avx512 = ColourLut3dData::setAvx512Allowed(path.avx512);
        if (avx2 != path.avx2 || avx512 != path.avx512)
            GTEST_SKIP() << "this processor has no " << path.name;
    }

    void TearDown() override
    {
        // This also runs when SetUp skipped the test, so later tests get the default choice of
        // path again.
        ColourLut3dData::setAvx2Allowed(true);
        ColourLut3dData::setAvx512Allowed(true);
    }
};

// The AVX512 case permits AVX2 as well, and the SSE2 case forbids both. The names become part of
// the test names, where GoogleTest accepts only letters, digits and, depending on its version,
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ColourLutRunPath,
                         ::testing::Values(RunPath{"AVX512", true, true}, RunPath{"AVX2", false, true},
                                           RunPath{"SSE2", false, false}),
                         [](::testing::TestParamInfo<RunPath> const& info) { return std::string(info.param.name); });

TEST_P(ColourLutRunPath, EveryRunPathGivesTheScalarBits)
{
    // Grids whose steps are powers of two or not, over domains whose ranges
    // are powers of two or not, through runs whole and in pieces of every
    // length up to past two blocks of sixteen, and through single colours;
    // at half strength, runs against single colours.
    struct Domain {
        char const* name;
        std::array<float, 3> minimum;
        std::array<float, 3> maximum;
    };
    // Ranges of 1 and 2 are powers of two and 2.5 is not. The fourth domain mixes both kinds
    // between channels, and the last goes from a range of 2^-20 up to 2^127, close to the largest
    // float.
    Domain const domains[] = {{"0 to 1", {{0, 0, 0}}, {{1, 1, 1}}},
                              {"-0.5 to 1.5", {{-0.5f, -0.5f, -0.5f}}, {{1.5f, 1.5f, 1.5f}}},
                              {"-0.5 to 2", {{-0.5f, -0.5f, -0.5f}}, {{2, 2, 2}}},
                              {"a range per channel", {{-1, 0.2f, -0.0f}}, {{1, 0.7f, 0.25f}}},
                              {"ranges of extreme powers", {{0, -0x1p126f, 0}}, {{0x1p-20f, 0x1p126f, 0x1p127f}}}};
    // The steps number one less than the points: 1, 2, 16, 32 and 64 are powers of two, and the
    // 32-point grid with 31 steps is the one that is not.
    int const grids[] = {2, 3, 17, 32, 33, 65};
    for (int n : grids) {
        ColourLut3dData::Planes planes(n, ColourLut3dData::Plane(n, ColourLut3dData::Row(n)));
        // Green has -0 where r + g + b is a multiple of 5, to expose a lost sign. Blue has a
        // denormal where r * g - b is a multiple of 7, to expose a path that flushes such values
        // to zero.
        for (int r = 0; r < n; ++r)
            for (int g = 0; g < n; ++g)
                for (int b = 0; b < n; ++b)
                    // Red infinite here and there, so that a corner the
                    // weights give nothing still shows: 0·∞ is not a number.
                    planes[r][g][b] = {(r * 7 + g * 3 + b) % 11 ? std::sin(float(r * 7 + g * 3 + b)) : kInf,
                                       (r + g + b) % 5 ? float(g * b) : -0.0f,
                                       (r * g - b) % 7 ? float(r * g - b) / float(n) : 1e-40f};
        auto* const owned = new ColourLut3dData;
        Archive::ConstObjectPtr<ColourLutData> const shared{Archive::ObjectPtr<ColourLutData>(owned)};
        // The corrector takes its table through a pointer to const, so this reference is what lets
        // the loop change the domain of the same object between rounds.
        ColourLut3dData& table = *owned;
        table.setPlanes(std::move(planes));
        ColourLutColourCorrector const halfway(shared, 0.5f);
        for (Domain const& d : domains) {
            SCOPED_TRACE(std::to_string(n) + " points, " + d.name);
            table.domainMinimum = d.minimum;
            table.domainMaximum = d.maximum;
            std::vector<Colour> const inputs = awkwardInputs(n, d.minimum, d.maximum);
            std::vector<Colour> expected(inputs.size(), Colour{-7.0f, -7.0f, -7.0f});
            for (std::size_t i = 0; i < inputs.size(); ++i)
                table.applyScalar(inputs[i], expected[i]);
            std::vector<Colour> whole(inputs.size(), Colour{-7.0f, -7.0f, -7.0f});
            std::vector<Colour> pieces = whole;
            std::vector<Colour> single = whole;
            table.applyRun(inputs.data(), whole.data(), inputs.size());
            // Lengths cycle from 0 to 33, that is, up to two blocks of sixteen and one more. A
            // length of 0 leaves start where it is, and the loop still advances because the next
            // length is 1.
            for (std::size_t start = 0, length = 0; start < inputs.size(); length = (length + 1) % 34) {
                std::size_t const take = std::min(length, inputs.size() - start);
                table.applyRun(inputs.data() + start, pieces.data() + start, take);
                start += take;
            }
            for (std::size_t i = 0; i < inputs.size(); ++i)
                table.apply(inputs[i], single[i]);
            // The byte comparison below can only succeed if NaN has one agreed bit pattern, so the
            // reference results are checked for that first.
            ASSERT_TRUE(everyNotANumberIsTheOne(expected));
            for (auto const* got : {&whole, &pieces, &single})
                ASSERT_EQ(std::memcmp(got->data(), expected.data(), expected.size() * sizeof(Colour)), 0);
            // The buffers are reused: from here single holds the half-strength results of apply,
            // which serve as the reference for the half-strength run.
            for (std::size_t i = 0; i < inputs.size(); ++i)
                halfway.apply(inputs[i], single[i]);
            halfway.applyRun(inputs.data(), whole.data(), inputs.size());
            ASSERT_TRUE(everyNotANumberIsTheOne(single));
            ASSERT_EQ(std::memcmp(whole.data(), single.data(), single.size() * sizeof(Colour)), 0);
        }
    }
}

TEST(ColourLut, UnusableTablesLeaveTheColourUnchanged)
{
    Colour const in{0.2f, 0.4f, 0.6f};
    ColourLut3dData::Planes notACube = identityCube(3);
    notACube[1].pop_back();
    ColourLut3dData::Planes shortRow = identityCube(3);
    shortRow[2][2].pop_back();
    ColourLut3dData::Planes single = identityCube(1);

    std::vector<std::unique_ptr<ColourLutData>> tables;
    tables.push_back(std::make_unique<ColourLutData>());
    tables.push_back(std::make_unique<ColourLut3dData>());
    // These fail for different reasons: a plane short of a row, a row short of an entry, and a
    // cube with a single point, which has no cell to interpolate in.
    for (auto const& planes : {notACube, shortRow, single}) {
        auto cube = std::make_unique<ColourLut3dData>();
        cube->setPlanes(planes);
        tables.push_back(std::move(cube));
    }
    // A 1D table with one entry likewise has no cell; if it were applied, the result would be 1 in
    // all channels.
    tables.push_back(std::make_unique<ColourLut1dData>(rampTable({{1, 1, 1}})));
    auto flat = std::make_unique<ColourLut1dData>(rampTable({{1, 1, 1}, {0, 0, 0}}));
    // Green's domain is now 0 to 0, a range that cannot be divided by. One bad channel is enough
    // to leave all three unchanged. The table itself inverts, so applying it would turn 0.2 into
    // 0.8.
    flat->domainMaximum[1] = 0.0f;
    tables.push_back(std::move(flat));
    auto inverted = std::make_unique<ColourLut3dData>();
    inverted->setPlanes(identityCube(2));
    // Blue's minimum of 2 now lies above its maximum.
    inverted->domainMinimum[2] = 2.0f;
    tables.push_back(std::move(inverted));
    auto unbounded = std::make_unique<ColourLut3dData>();
    unbounded->setPlanes(identityCube(2));
    unbounded->domainMaximum[0] = kInf;
    tables.push_back(std::move(unbounded));
    auto notANumber = std::make_unique<ColourLut1dData>(rampTable({{1, 1, 1}, {0, 0, 0}}));
    notANumber->domainMinimum[0] = kNaN;
    tables.push_back(std::move(notANumber));

    for (std::size_t i = 0; i < tables.size(); ++i) {
        // The number identifies the table by the order of insertion: 0 is the base class, 1 the
        // empty cube, 2 to 4 the malformed cubes, 5 the single entry, and 6 to 9 the bad domains.
        SCOPED_TRACE(i);
        expectColour(applied(*tables[i], in), in, 0.0f);
    }
}

TEST(ColourLut, StrengthMixesTheTableWithTheInput)
{
    auto* const table = new ColourLut1dData(rampTable({{1, 1, 1}, {0, 0, 0}}));
    Archive::ConstObjectPtr<ColourLutData> const shared{Archive::ObjectPtr<ColourLutData>(table)};
    Colour const in{0.25f, 0.5f, 1.0f};
    struct Case {
        float strength;
        Colour expected;
    };
    // The table inverts, so the input 0.25, 0.5, 1 becomes 0.75, 0.5, 0 at full strength. Half
    // strength is the mean of input and result, 0.5 in each channel.
    Case const cases[] = {
        {0.0f, in},
        {1.0f, {0.75f, 0.5f, 0.0f}},
        {0.5f, {0.5f, 0.5f, 0.5f}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.strength);
        expectColour(applied(ColourLutColourCorrector(shared, c.strength), in), c.expected);
    }
    expectColour(applied(ColourLutColourCorrector(Archive::ConstObjectPtr<ColourLutData>(), 1.0f), in), in, 0.0f);
}

TEST(ColourLut, SourceAndClone)
{
    ColourLut3dData empty;
    empty.fileName = QStringLiteral("look.cube");
    // An empty cube counts as having no table even though it names a file. With planes present,
    // the file name alone decides between Network and File.
    EXPECT_EQ(empty.source(), ColourLutData::NoTable);
    ColourLut3dData cube;
    cube.setPlanes(identityCube(2));
    EXPECT_EQ(cube.source(), ColourLutData::Network);
    cube.fileName = QStringLiteral("look.cube");
    EXPECT_EQ(cube.source(), ColourLutData::File);

    // The base class has nothing to copy and returns null, so code that clones through a base
    // pointer must be ready for it.
    EXPECT_EQ(ColourLutData().clone(), nullptr);
    // The caller owns the copy that clone returns.
    std::unique_ptr<ColourLut3dData> const copy(cube.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->fileName, cube.fileName);
    EXPECT_EQ(copy->size(), 2);
    expectColour(applied(*copy, {0.5f, 0.25f, 0.75f}), {0.5f, 0.25f, 0.75f});
    std::unique_ptr<ColourLut1dData> const ramp(rampTable({{0, 0, 0}, {1, 1, 1}}).clone());
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->size(), 2);
    EXPECT_EQ(ramp->getInstanceTag(), 263u);
}

} // namespace
