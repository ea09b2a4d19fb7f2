#pragma once

class QByteArray;

// The file format of encoded image bytes as the installed image readers name
// it ("png", "jpeg", ...), told from the bytes themselves; empty when no
// reader recognises them. Kept with a stored frame and given back as the
// format hint when the frame is decoded. Only the readers' look at the first
// bytes runs, no pixel is decoded: for bytes that are not being read as an
// image, whose reading (Gorvik::readBoundedImage) tells the format itself.
// Safe on any thread.
QByteArray readFormatFromImageData(QByteArray const& data);
