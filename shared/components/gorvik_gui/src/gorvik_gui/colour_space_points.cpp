#include "colour_space_points.h"

#include <QByteArray>
#include <QtEndian>

#include <array>
#include <cmath>

namespace Gorvik {

namespace {

using ColourVector = std::array<double, 3>;

// A 3 x 3 matrix by its rows.
using ColourMatrix = std::array<ColourVector, 3>;

ColourVector colourMap(ColourMatrix const& m, ColourVector const& v)
{
    ColourVector out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

ColourMatrix colourProduct(ColourMatrix const& a, ColourMatrix const& b)
{
    ColourMatrix out{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            out[row][column] = a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
    }
    return out;
}

double colourDeterminant(ColourMatrix const& m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
           + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The inverse, false for a matrix without one: whose determinant is within
// rounding (a millionth) of nothing beside its columns' lengths.
bool colourInverse(ColourMatrix const& m, ColourMatrix& inverse)
{
    double const det = colourDeterminant(m);
    double scale = 1;
    for (int column = 0; column < 3; ++column)
        scale *= std::hypot(m[0][column], m[1][column], m[2][column]);
    if (!std::isfinite(det) || !std::isfinite(scale) || !(std::abs(det) >= 1e-6 * scale))
        return false;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The cofactor of (column, row), over the determinant.
            int const r0 = (column + 1) % 3;
            int const r1 = (column + 2) % 3;
            int const c0 = (row + 1) % 3;
            int const c1 = (row + 2) % 3;
            inverse[row][column] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    return true;
}

// The white every space's colours are adapted to, and the Bradford cone
// responses Qt adapts with, in its own (single) precision: points that
// build a space again must take Qt's own steps back.
constexpr float colourD50[3] = {0.96421f, 1.0f, 0.82519f};
constexpr float colourBradford[3][3] = {
    {0.8951f, 0.2664f, -0.1614f}, {-0.7502f, 1.7135f, 0.0367f}, {0.0389f, -0.0685f, 1.0296f}};
constexpr float colourBradfordInverse[3][3] = {{0.9869929f, -0.1470543f, 0.1599627f},
                                               {0.4323053f, 0.5183603f, 0.0492912f},
                                               {-0.0085287f, 0.0400428f, 0.9684867f}};

ColourMatrix colourMatrixOf(float const (&m)[3][3])
{
    ColourMatrix out{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            out[row][column] = double(m[row][column]);
    }
    return out;
}

// A chromaticity's XYZ of Y 1, in the single precision Qt holds it in.
ColourVector colourOfChromaticity(QPointF const& point)
{
    return {double(float(point.x() / point.y())), 1.0,
            double(float((1.0 - point.x() - point.y()) / point.y()))};
}

// Whether Qt takes the white for D50 and adapts nothing: within its
// tolerance of a 2048th in each of X, Y and Z.
bool colourIsD50(ColourVector const& white)
{
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(float(white[i]) - colourD50[i]) < 1.0f / 2048.0f))
            return false;
    }
    return true;
}

// Qt's adaptation of colours of the white to D50.
ColourMatrix colourAdaptation(ColourVector const& white)
{
    ColourMatrix const bradford = colourMatrixOf(colourBradford);
    ColourVector const source = colourMap(bradford, white);
    ColourVector const target = colourMap(bradford, {double(colourD50[0]), 1.0, double(colourD50[2])});
    ColourMatrix scale{};
    for (int i = 0; i < 3; ++i)
        scale[i][i] = target[i] / source[i];
    return colourProduct(colourMatrixOf(colourBradfordInverse), colourProduct(scale, bradford));
}

bool colourValidChromaticity(QPointF const& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && point.x() >= 0 && point.x() <= 1
           && point.y() >= 1e-5 && point.y() <= 1 && point.x() + point.y() <= 1;
}

QPointF colourChromaticity(ColourVector const& xyz)
{
    double const sum = xyz[0] + xyz[1] + xyz[2];
    return QPointF(xyz[0] / sum, xyz[1] / sum);
}

// A profile's XYZ tag: the tag table checked against the profile's bytes.
bool colourProfileXyz(QByteArray const& profile, char const (&signature)[5], ColourVector& xyz)
{
    constexpr qint64 header = 128;
    qint64 const size = profile.size();
    if (size < header + 4)
        return false;
    auto const word = [&profile](qint64 at) { return qFromBigEndian<quint32>(profile.constData() + at); };
    quint32 const tags = word(header);
    if (tags > quint32((size - header - 4) / 12))
        return false;
    quint32 const wanted = qFromBigEndian<quint32>(signature);
    for (quint32 i = 0; i < tags; ++i) {
        qint64 const entry = header + 4 + qint64(i) * 12;
        if (word(entry) != wanted)
            continue;
        qint64 const offset = word(entry + 4);
        qint64 const length = word(entry + 8);
        if (length < 20 || offset > size - 20 || offset + length > size || word(offset) != 0x58595a20u)
            return false;
        for (int c = 0; c < 3; ++c)
            xyz[c] = double(float(qint32(word(offset + 8 + 4 * c))) * (1.0f / 65536.0f));
        return true;
    }
    return false;
}

// The points of a profile's primaries: a matrix profile's columns taken
// back through Qt's adaptation of its white, or the sRGB primaries a grey
// profile's white is given.
bool colourProfilePoints(QByteArray const& profile, ColourSpacePoints& points)
{
    ColourVector white{};
    if (profile.size() < 20 || !colourProfileXyz(profile, "wtpt", white) || white[1] <= 0)
        return false;
    bool const grey = qFromBigEndian<quint32>(profile.constData() + 16) == 0x47524159u; // "GRAY"
    if (grey) {
        float const y = 1.0f / (1.0f + float(white[2]) - float(white[0]));
        points.white = QPointF(double(float(white[0]) * y), double(y));
        points.red = QPointF(0.640, 0.330);
        points.green = QPointF(0.300, 0.600);
        points.blue = QPointF(0.150, 0.060);
        return std::isfinite(y);
    }
    ColourVector columns[3]{};
    if (!colourProfileXyz(profile, "rXYZ", columns[0]) || !colourProfileXyz(profile, "gXYZ", columns[1])
        || !colourProfileXyz(profile, "bXYZ", columns[2]))
        return false;
    points.white = colourChromaticity(white);
    if (!colourValidChromaticity(points.white))
        return false;
    ColourMatrix toXyz{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            toXyz[row][column] = columns[column][row];
    }
    ColourVector const whiteXyz = colourOfChromaticity(points.white);
    if (!colourIsD50(whiteXyz)) {
        ColourMatrix back{};
        if (!colourInverse(colourAdaptation(whiteXyz), back))
            return false;
        toXyz = colourProduct(back, toXyz);
    }
    QPointF* const primaries[3] = {&points.red, &points.green, &points.blue};
    for (int column = 0; column < 3; ++column) {
        *primaries[column] = colourChromaticity({toXyz[0][column], toXyz[1][column], toXyz[2][column]});
        if (!colourValidChromaticity(*primaries[column]))
            return false;
    }
    return true;
}

} // namespace

bool colourSpacePoints(QColorSpace const& space, ColourSpacePoints& points)
{
    if (!space.isValid() || space.primaries() != QColorSpace::Primaries::Custom
        || space.transferFunction() == QColorSpace::TransferFunction::Custom)
        return false;
    if (!colourProfilePoints(space.iccProfile(), points))
        return false;
    QColorSpace const built = colourSpaceFromPoints(points, space.transferFunction(), space.gamma());
    return built.isValid() && built == space;
}

QColorSpace colourSpaceFromPoints(ColourSpacePoints const& points, QColorSpace::TransferFunction transfer,
                                  float gamma)
{
    if (!colourValidChromaticity(points.white) || !colourValidChromaticity(points.red)
        || !colourValidChromaticity(points.green) || !colourValidChromaticity(points.blue))
        return QColorSpace();
    // The primaries' colours of Y 1, and the weights that add them up to
    // the white: none of no weight, or Qt's space would have no inverse.
    ColourVector const red = colourOfChromaticity(points.red);
    ColourVector const green = colourOfChromaticity(points.green);
    ColourVector const blue = colourOfChromaticity(points.blue);
    ColourMatrix const primaries{{{red[0], green[0], blue[0]}, {red[1], green[1], blue[1]}, {red[2], green[2], blue[2]}}};
    ColourMatrix inverse{};
    if (!colourInverse(primaries, inverse))
        return QColorSpace();
    ColourVector const weights = colourMap(inverse, colourOfChromaticity(points.white));
    for (double const weight : weights) {
        if (!std::isfinite(weight) || std::abs(weight) < 1e-6)
            return QColorSpace();
    }
    QColorSpace const space(points.white, points.red, points.green, points.blue, transfer, gamma);
    return space.isValid() ? space : QColorSpace();
}

} // namespace Gorvik
