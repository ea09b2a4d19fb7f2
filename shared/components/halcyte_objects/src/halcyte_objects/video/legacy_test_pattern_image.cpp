/*
 * Defines the one shared image buffer and empties it on request.
 */
#include "legacy_test_pattern_image.h"

#include <QByteArray>

namespace Halcyte {

QByteArray legacyCustomTestPatternImageData;

void clearLegacyCustomTestPatternImageData()
{
    legacyCustomTestPatternImageData.clear();
}

} // namespace Halcyte
