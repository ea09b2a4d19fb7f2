#pragma once

#include <QString>

#include <functional>

class QByteArray;

namespace Gorvik {

// Why an image embedded in vector graphics is not decoded, in words for the
// user; empty when it may be. Called with the bytes the renderer would
// decode.
using SvgEmbeddedImageCheck = std::function<QString(QByteArray const& image)>;

// Why the vector graphics document in bytes would load more than its own
// text, or more than it can be bounded by, in words for the user; empty when
// it may be read. A renderer loads an embedded or referenced image whole
// (and decodes it) as soon as it reads the document, even only for its size,
// and a reference to a file would let the document pick files of this
// machine: an image that is not embedded as data and a reference to
// anything but a fragment of the document itself are refused (a hyperlink
// loads nothing and is let through); an image embedded as base64 data is
// handed to embeddedImage, and refused whole when embeddedImage is empty.
// A document that declares anything in its document type (entities, which
// the reader expands without a bound on their uses, parameter entities,
// which it expands while still reading the declaration, attribute defaults)
// is refused before any reader reads that declaration, as is a document that
// is not well formed (the renderer would read it differently from this
// scan). Reads the text once, without allocating beyond its tokens and the
// embedded images' bytes. Any thread.
QString svgOutsideDataRefusal(QByteArray const& bytes, SvgEmbeddedImageCheck const& embeddedImage = {});

} // namespace Gorvik
