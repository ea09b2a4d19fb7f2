/*
 * Checks GraviskGamut, made of three primaries, a white point and a luminance, and the matrix
 * functions that work on it. The tests set these values, then read the derived ones: the RGB
 * luminances, the XYZ matrix and a white point bounded to the triangle. Since derived values are
 * cached, several tests read them, change or load the gamut, and read again. The rest cover the
 * byte forms, the ordering and degenerate input, which has to give zeros or finite numbers.
 */
#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/xyz.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/gravisk/gamut_transform.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/gravisk/gravisk_matrix.h>
#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_core/math/triangle.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>

namespace {

using Gravisk::Matrix3;

// Sets all three parts, since a new gamut starts with Rec. 2020 primaries, D65 white and a
// luminance of 1000.
GraviskGamut gamutOf(ColourSpacePrimaries const& primaries, QPointF const& white, double luminance)
{
    GraviskGamut gamut;
    gamut.setPrimaries(primaries);
    gamut.setWhiteTarget(white);
    gamut.setLuminance(luminance);
    return gamut;
}

// The constructor gets a bare pointer and no count, so the list must hold nine values. They go row
// by row; in an XYZ matrix a row is one primary and the columns are X, Y and Z.
Matrix3 matrixOf(std::initializer_list<double> values)
{
    return Matrix3(std::data(values));
}

// A tolerance of 0.0 demands equal values.
void expectMatrixNear(Matrix3 const& actual, Matrix3 const& expected, double tolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << r << "," << c;
}

TEST(GraviskGamut, Rec709GivesThePublishedLuminanceCoefficients)
{
    GraviskGamut const gamut = gamutOf(getRec709Primaries(), getWhiteTargetD65(), 1.0);
    std::array<double, 3> const& luminances = gamut.cacheRgbLuminance();
    EXPECT_NEAR(luminances[0], 0.2126, 1e-4);
    EXPECT_NEAR(luminances[1], 0.7152, 1e-4);
    EXPECT_NEAR(luminances[2], 0.0722, 1e-4);
    EXPECT_NEAR(luminances[0] + luminances[1] + luminances[2], 1.0, 1e-12);

    expectMatrixNear(gamut.getXyzMatrix3(),
                     matrixOf({0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505}), 2e-4);

    // The luminance scales every row.
    GraviskGamut const bright = gamutOf(getRec709Primaries(), getWhiteTargetD65(), 1000.0);
    // Row 1, column 1 is the Y of green: 0.7152 * 1000 = 715.2.
    EXPECT_NEAR(bright.getXyzMatrix3()(1, 1), 715.2, 0.1);
}

TEST(GraviskGamut, DefaultsAndStreamForm)
{
    GraviskGamut const gamut;
    EXPECT_EQ(gamut.primaries(), getRec2020Primaries());
    EXPECT_EQ(gamut.whiteTarget(), getWhiteTargetD65());
    EXPECT_EQ(gamut.luminance(), 1000.0);

    GraviskGamut const sample = gamutOf(getRec709Primaries(), QPointF(0.5, 0.25), 100.0);
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { sample.save(out); });
    // Nine doubles of 8 bytes: six for the primaries, which fill the first 48 bytes, then white x
    // 0.5, white y 0.25 and luminance 100.
    EXPECT_EQ(bytes.size(), 72);
    EXPECT_EQ(bytes.mid(48), QByteArray::fromHex("3fe0000000000000 3fd0000000000000 4059000000000000"));
    GraviskGamut read;
    // Fills the caches with the default gamut, so that the comparison after the load would show a
    // stale matrix.
    read.getXyzMatrix3();
    EXPECT_EQ(readFrom(bytes, 0, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, sample);
    // The caches of the gamut read into were dropped.
    expectMatrixNear(read.getXyzMatrix3(), sample.getXyzMatrix3(), 0.0);
    // 70 bytes end 6 bytes into the luminance, the last double.
    EXPECT_THROW(readFrom(bytes.left(70), 0, [&](InStream& in) { read.load(in); }), std::runtime_error);
}

TEST(GraviskGamut, ValidWhiteStaysInsideTheTriangle)
{
    Gorvik::Triangle const rec709(getRec709Primaries().red, getRec709Primaries().green, getRec709Primaries().blue);
    struct Case {
        char const* name;
        QPointF white;
        bool moves;
    };
    Case const cases[] = {
        {"D65 inside", getWhiteTargetD65(), false},
        {"beyond red", QPointF(0.7, 0.2), true},
        {"below blue", QPointF(0.15, 0.0), true},
        {"far outside", QPointF(-1.0, 5.0), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GraviskGamut const gamut = gamutOf(getRec709Primaries(), c.white, 100.0);
        QPointF const valid = gamut.getValidWhiteTarget();
        EXPECT_TRUE(rec709.contains(valid));
        if (!c.moves) {
            EXPECT_EQ(valid, c.white);
            continue;
        }
        // On the edge of the slightly shrunk triangle: just inside the true one.
        QPointF const edge = rec709.boundPointTo(c.white);
        // The bounded point must differ from the exact edge, yet by less than 1e-5, so that
        // rounding cannot put it outside the triangle.
        EXPECT_NE(valid, edge);
        EXPECT_NEAR(valid.x(), edge.x(), 1e-5);
        EXPECT_NEAR(valid.y(), edge.y(), 1e-5);
        // The bounding changes just the derived point; the white that was set stays readable as
        // given.
        EXPECT_EQ(gamut.whiteTarget(), c.white);
    }

    // A primary below y 0.03 is raised only for the bounding.
    ColourSpacePrimaries low = getRec709Primaries();
    low.blue = QPointF(0.15, 0.01);
    // The white lies straight below blue. With blue raised from 0.01 to 0.03 for the bounding, the
    // nearest allowed white is at about (0.15, 0.03), while blueTarget still returns 0.01.
    GraviskGamut const gamut = gamutOf(low, QPointF(0.15, 0.02), 100.0);
    EXPECT_EQ(gamut.blueTarget().y(), 0.01);
    EXPECT_NEAR(gamut.getValidWhiteTarget().y(), 0.03, 1e-3);
    EXPECT_GE(gamut.getValidWhiteTarget().y(), 0.03);
}

TEST(GraviskGamut, SettersIgnoreFuzzyEqualPoints)
{
    GraviskGamut gamut = gamutOf(getRec709Primaries(), QPointF(0.7, 0.2), 100.0);
    QPointF const valid = gamut.getValidWhiteTarget();
    // A shift of 1e-13 counts as equal, so the setter keeps the old point exactly and the bounded
    // white stays the same.
    gamut.setWhiteTarget(QPointF(0.7 + 1e-13, 0.2));
    EXPECT_EQ(gamut.whiteTarget().x(), 0.7);
    EXPECT_EQ(gamut.getValidWhiteTarget(), valid);
    // A real change has to drop the cached white; otherwise the old bounded point would be
    // returned here.
    gamut.setWhiteTarget(getWhiteTargetD65());
    EXPECT_EQ(gamut.getValidWhiteTarget(), getWhiteTargetD65());

    // The result tells whether the primaries changed.
    EXPECT_FALSE(gamut.setPrimaries(getRec709Primaries()));
    EXPECT_TRUE(gamut.setPrimaries(getDciP3Primaries()));
    gamut.setRedTarget(QPointF(0.6, 0.3));
    gamut.setGreenTarget(QPointF(0.3, 0.6));
    gamut.setBlueTarget(QPointF(0.1, 0.1));
    EXPECT_EQ(gamut.primaries(), (ColourSpacePrimaries{{0.6, 0.3}, {0.3, 0.6}, {0.1, 0.1}}));

    Gravisk::Targets targets;
    targets.setTargetsType(Gravisk::RgbAcesCg);
    // Takes primaries and white from the targets but leaves the luminance at the 100 set above.
    gamut.setTargets(targets);
    EXPECT_EQ(gamut.primaries(), getAp1Primaries());
    EXPECT_EQ(gamut.whiteTarget(), getWhiteTargetAces());
    EXPECT_EQ(gamut.luminance(), 100.0);
}

TEST(GraviskGamut, CollinearPrimariesGiveZero)
{
    // These coordinates are exact in binary, so rounding cannot turn the line into a thin
    // triangle, and the results can be compared with exact zeros.
    ColourSpacePrimaries const line{{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}};
    GraviskGamut const gamut = gamutOf(line, QPointF(0.3, 0.3), 100.0);
    std::array<double, 3> const& luminances = gamut.cacheRgbLuminance();
    EXPECT_EQ(luminances[0], 0.0);
    EXPECT_EQ(luminances[1], 0.0);
    EXPECT_EQ(luminances[2], 0.0);
    Matrix3 zero;
    zero.fill(0.0);
    EXPECT_EQ(gamut.getXyzMatrix3(), zero);
    // A singular matrix has no inverse; the function returns zeros for it, and achievableLuminance
    // then gives 0 as well.
    EXPECT_EQ(Gravisk::matrixInverse3(gamut.getXyzMatrix3()), zero);
    EXPECT_EQ(Gravisk::achievableLuminance(gamut.getXyzMatrix3(), ColourApi::XYZ(0.95, 1.0, 1.09)), 0.0);

    // A primary on y = 0 gives no luminance and no division by zero.
    ColourSpacePrimaries const flat{{0.7, 0.0}, {0.2, 0.0}, {0.1, 0.0}};
    GraviskGamut const degenerate = gamutOf(flat, QPointF(0.3, 0.3), 100.0);
    Matrix3 const m = degenerate.getXyzMatrix3();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isfinite(m(r, c))) << r << "," << c;
}

TEST(GraviskGamut, MatrixHelpers)
{
    // The determinant is 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = 1, so the adjugate and the
    // inverse are the same matrix. The second matrix has determinant 2 * 4 * 8 = 64, and its
    // inverse consists of exact binary fractions, which allows comparison without a tolerance.
    Matrix3 const m = matrixOf({1, 2, 3, 0, 1, 4, 5, 6, 0});
    EXPECT_EQ(Gravisk::matrixDet3(m), 1.0);
    Matrix3 const inverse = matrixOf({-24, 18, 5, 20, -15, -4, -5, 4, 1});
    EXPECT_EQ(Gravisk::matrixAdjugate3(m), inverse);
    EXPECT_EQ(Gravisk::matrixInverse3(m), inverse);
    Matrix3 const scaled = matrixOf({2, 0, 0, 0, 4, 0, 0, 0, 8});
    EXPECT_EQ(Gravisk::matrixDet3(scaled), 64.0);
    EXPECT_EQ(Gravisk::matrixInverse3(scaled), matrixOf({0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}));
    // A default Matrix3 is the identity.
    EXPECT_EQ(Gravisk::matrixInverse3(scaled) * scaled, Matrix3());

    ColourSpacePrimaries primaries = getRec709Primaries();
    EXPECT_EQ(Gravisk::getPrimary(primaries, Gravisk::Red), primaries.red);
    EXPECT_EQ(Gravisk::getPrimary(primaries, Gravisk::Blue), primaries.blue);
    // White is not a primary, and asking for it gives green.
    EXPECT_EQ(Gravisk::getPrimary(primaries, Gravisk::White), primaries.green);
    // getModPrimary returns a reference into the primaries, so assigning to it changes them in
    // place.
    Gravisk::getModPrimary(primaries, Gravisk::Blue) = QPointF(0.1, 0.1);
    EXPECT_EQ(primaries.blue, QPointF(0.1, 0.1));
}

TEST(GraviskGamut, AchievableLuminance)
{
    Matrix3 const m = gamutOf(getRec709Primaries(), getWhiteTargetD65(), 100.0).getXyzMatrix3();
    struct Case {
        char const* name;
        ColourApi::XYZ target;
        double expected;
    };
    // The result is the luminance reached when the target colour is scaled until its strongest
    // primary is at full drive. Half red therefore gives the same 21.26 as red, which is 0.2126 *
    // 100. With no positive drive there is nothing to scale, and the result is 0.
    Case const cases[] = {
        // The white is the mix of all three at full drive.
        {"white", ColourApi::Lxy(1.0, 0.3127, 0.329).toXYZ(), 100.0},
        {"red", ColourApi::XYZ(m(0, 0), m(0, 1), m(0, 2)), 21.26},
        {"half red", ColourApi::XYZ(m(0, 0) / 2, m(0, 1) / 2, m(0, 2) / 2), 21.26},
        {"black", ColourApi::XYZ(0.0, 0.0, 0.0), 0.0},
        {"negative drive only", ColourApi::XYZ(-1.0, -1.0, -1.0), 0.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Gravisk::achievableLuminance(m, c.target), c.expected, 0.02);
    }
}

TEST(GraviskGamut, FromProtocolRecord)
{
    // The record has 21 bytes. After the first come eight big-endian 16-bit coordinates, divided
    // by 65535: a3d7 is 41943, or 0.64. The last four bytes are the luminance in steps of 1/256:
    // 00010080 is 65664, and 65664 / 256 = 256.5. Extra bytes are ignored.
    QByteArray const record = QByteArray::fromHex("ee a3d7 547a 4ccc 9999 2666 0f5c 500d 5439 00010080");
    GraviskGamut const gamut = GraviskGamut::fromByteArray(record);
    EXPECT_NEAR(gamut.redTarget().x(), 0.64, 1e-4);
    EXPECT_NEAR(gamut.greenTarget().y(), 0.6, 1e-4);
    EXPECT_EQ(gamut.blueTarget(), QPointF(9830 / 65535.0, 3932 / 65535.0));
    EXPECT_EQ(gamut.whiteTarget(), QPointF(20493 / 65535.0, 21561 / 65535.0));
    EXPECT_EQ(gamut.luminance(), 256.5);
    EXPECT_EQ(GraviskGamut::fromByteArray(record + "tail"), gamut);

    // A size of 20 is one byte short, and the result is the default gamut, not a partly filled
    // one.
    for (int size : {0, 1, 20}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(GraviskGamut::fromByteArray(record.left(size)), GraviskGamut());
    }
}

TEST(GraviskGamut, EqualityAndOrder)
{
    GraviskGamut const base = gamutOf(getRec709Primaries(), getWhiteTargetD65(), 100.0);
    GraviskGamut nudged = base;
    // A difference of 1e-14 counts as equal, and the order must agree: if either were less than
    // the other, a std::set would keep both.
    nudged.setWhiteTarget(QPointF(0.3127 + 1e-14, 0.329));
    EXPECT_EQ(nudged, base);
    EXPECT_FALSE(nudged < base);
    EXPECT_FALSE(base < nudged);

    struct Case {
        char const* name;
        GraviskGamut smaller;
        GraviskGamut larger;
    };
    ColourSpacePrimaries redY = getRec709Primaries();
    redY.red.ry() += 0.01;
    ColourSpacePrimaries blueX = getRec709Primaries();
    blueX.blue.rx() += 0.01;
    // In the first three rows the larger gamut has the lower luminance, so an order that compared
    // luminance too early would fail. In the third, white x decides although white y points the
    // other way.
    Case const cases[] = {
        {"red y decides", base, gamutOf(redY, QPointF(0.0, 0.0), 1.0)},
        {"red before blue", gamutOf(blueX, getWhiteTargetD65(), 100.0), gamutOf(redY, getWhiteTargetD65(), 1.0)},
        {"white next", base, gamutOf(getRec709Primaries(), QPointF(0.32, 0.2), 1.0)},
        {"luminance last", base, gamutOf(getRec709Primaries(), getWhiteTargetD65(), 101.0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
        EXPECT_NE(c.smaller, c.larger);
    }
    // nudged equals base and is dropped, which leaves base, the gamut with the shifted blue and
    // the one with luminance 101.
    std::set<GraviskGamut> const set{base, nudged, cases[1].smaller, cases[3].larger};
    EXPECT_EQ(set.size(), 3u);
}

TEST(GraviskGamut, PackedTransform)
{
    Gravisk::GamutTransform transform;
    // The nine coefficients go out as big-endian 32-bit integers, with -1 as ffffffff, and the
    // divisor follows as one byte: 9 * 4 + 1 = 37 bytes. The input coefficients do not appear in
    // the packed form.
    transform.coefficients = {1, -1, 0x01020304, 0, 0, 0, 0, 0, 0x7FFFFFFF};
    transform.inputCoefficients = {1024, 0, 0, 0, 1024, 0, 0, 0, 1024};
    transform.divisor = 7;
    QByteArray const packed = Gravisk::packGamutTransform(transform);
    EXPECT_EQ(packed, QByteArray::fromHex("00000001 ffffffff 01020304 00000000 00000000 00000000 00000000 00000000 "
                                          "7fffffff 07"));
}

} // namespace
