#pragma once

class QByteArray;

// The file format of encoded image bytes as the installed image readers name
// it ("png", "jpeg", ...), told from the bytes themselves; empty when no
// reader recognises them. Kept with a stored frame and given back as the
// format hint when the frame is decoded. Safe on any thread.
QByteArray readFormatFromImageData(QByteArray const& data);
