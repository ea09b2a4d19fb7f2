#pragma once

#include <QtGlobal>

class ArchiveImageData;
class QByteArray;

namespace Halcyte {

// The background image found inside the canvas settings of a project of
// format version 125 or lower while it is loaded; project validation moves
// it into the project's background image. Process-wide, used on the thread
// that loads projects.
extern QByteArray legacyCanvasBackgroundImageData;

// Called by the project loader before each load, so that one project's
// image never reaches the next.
void clearLegacyCanvasBackgroundImageData();

// For project validation, inside its edit context: when the project's
// array 0 was stored with format version 125 or lower and an image was
// found, moves it into `image` (the background image object) and empties the
// process-wide copy. Returns whether `image` changed.
bool takeLegacyCanvasBackground(quint16 storedVersion, ArchiveImageData& image);

} // namespace Halcyte
