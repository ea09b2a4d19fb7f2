#pragma once

class QColor;

namespace Gorvik {

// a over b in proportion t (0 gives b, 1 gives a), each colour weighted by
// its own alpha; two fully transparent colours give Qt::transparent.
QColor alphaBlend(QColor const& a, QColor const& b, double t);
// The grey of qGray's weights (11, 16, 5 / 32) with the colour's alpha.
QColor toGreyscale(QColor const& colour);

} // namespace Gorvik
