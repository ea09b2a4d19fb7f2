/*
 * Holds one background image between the loading of an old project and its validation, in a
 * process-wide buffer that is emptied once handed over.
 */
#include "legacy_canvas_background.h"

#include "archive_image_data.h"

#include <QByteArray>

namespace Halcyte {

QByteArray legacyCanvasBackgroundImageData;

void clearLegacyCanvasBackgroundImageData()
{
    legacyCanvasBackgroundImageData.clear();
}

// When this returns false, neither the image nor the buffer has changed.
bool takeLegacyCanvasBackground(quint16 storedVersion, ArchiveImageData& image)
{
    // The canvas settings stopped carrying the image at version 126.
    if (storedVersion > 125 || legacyCanvasBackgroundImageData.isEmpty())
        return false;
    image.imageData = legacyCanvasBackgroundImageData;
    clearLegacyCanvasBackgroundImageData();
    return true;
}

} // namespace Halcyte
