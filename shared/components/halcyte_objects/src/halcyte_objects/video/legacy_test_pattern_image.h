#pragma once

class QByteArray;

namespace Halcyte {

// The image of the old custom test pattern, found while loading the video
// properties of a project from before the test-pattern properties existed;
// the project loader migrates it. Process-wide, used on the thread that
// loads projects.
extern QByteArray legacyCustomTestPatternImageData;

// Called by the project loader before each load, so that one project's
// image never reaches the next.
void clearLegacyCustomTestPatternImageData();

} // namespace Halcyte
