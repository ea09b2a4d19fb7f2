#pragma once

#include <QtGlobal>

class QColorSpace;
class QDataStream;
class QImage;
class ReadingPayload;

namespace Gorvik {

// An image's colour space as a reading process tells it to the program: its
// primaries by name, or by the points (a white point and three primaries)
// QColorSpace builds primaries of no name from; its transfer function by
// name, and the gamma of a plain gamma curve; from which the program builds
// the space itself. A colour profile's bytes never cross: parsing them is
// decoding outside bytes, which only the reading process does.

// The reading process's side, before the image is told: an image whose
// colour space cannot be told in those words (a curve of a table or of its
// own, a gamma past what the program takes, primaries whose points do not
// build them again) has its pixels converted to sRGB and is tagged sRGB, as
// the program would show it; when that conversion cannot have its memory,
// the pixels stay as decoded and the image is told without a colour space,
// and when the converted pixels cannot have theirs back in the image's
// format it throws std::bad_alloc (the read is past its memory). An image
// whose space can be told keeps its pixels as decoded. The format and size
// stay.
void makeColourSpaceTellable(QImage& image);

// Writes the image's colour space in those words: nothing named (all zeros)
// for one that has none or none that can be told; the points follow where
// the primaries have no name.
void writeToldColourSpace(QDataStream& reply, QColorSpace const& space);

// The program's side: the colour space the words build, invalid for none.
// False, the payload failed with the cause, for words the reading process
// never writes (a name out of range, a gamma that is not a number or past
// the bound, a gamma where the curve has none, points that are no gamut:
// see colourSpaceFromPoints).
bool readToldColourSpace(ReadingPayload& reply, QColorSpace& space);

} // namespace Gorvik
