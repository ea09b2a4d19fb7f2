#pragma once

#include <QString>

class QByteArray;

namespace Gorvik {

// Why the vector graphics document in bytes would load more than its own
// text, in words for the user; empty when it holds nothing but shapes. A
// renderer loads an embedded or referenced image whole (and decodes it) as
// soon as it reads the document, even only for its size, and a reference to
// a file would let the document pick files of this machine: an image
// element, a reference to anything but a fragment of the document itself,
// and an entity declared outside it are refused, as is a document that is
// not well formed (the renderer would read it differently from this scan).
// Reads the text once, without allocating beyond its tokens. Any thread.
QString svgOutsideDataRefusal(QByteArray const& bytes);

} // namespace Gorvik
