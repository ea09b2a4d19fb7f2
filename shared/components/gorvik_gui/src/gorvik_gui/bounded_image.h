#pragma once

#include <QImage>

class QByteArray;

namespace Gorvik {

// The largest image, in pixels a side, that is ever decoded from outside
// bytes: beyond it a crafted header of a few bytes would claim more memory
// than any machine holds.
constexpr int maximumImageSide = 16384;

// The image encoded in bytes, decoded only when its header declares a size
// of at most maximumSide pixels a side. A size that cannot be read before
// decoding counts as too large. A null image for anything refused or
// undecodable. Any thread.
QImage decodeBoundedImage(QByteArray const& bytes, int maximumSide = maximumImageSide);

} // namespace Gorvik
