#pragma once

class QColor;

namespace Gorvik {

// The colour a proportion t of the way from one colour to the other, each
// channel and alpha linear. An invalid end fades: from an invalid colour the
// result is the other at alpha t, towards one it is from at alpha 1 - t.
QColor interpolateColour(QColor const& from, QColor const& to, double t);

} // namespace Gorvik
