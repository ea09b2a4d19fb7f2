#pragma once

#include <QtGlobal>

class QByteArray;

namespace Gorvik {

// The bytes of coefficients a JPEG decoder keeps beside the pixels while it
// decodes the JPEG in bytes, read from its frame header and first scan's
// header without decoding anything: an image of several scans (progressive,
// or one scan for each component) is decoded only once every scan is read,
// so every coefficient of it is kept, two bytes each, for each component
// at its own sampling and rounded up to whole units as the decoder lays
// them out. Nothing for an image of one scan, which is decoded as it is
// read, for bytes that are not a JPEG, and for headers cut short before
// they tell (the decoder then refuses them itself). Any thread.
qint64 jpegCoefficientBytes(QByteArray const& bytes);

} // namespace Gorvik
