#pragma once

namespace Gorvik {

// Loads the fonts that come with the program (the free sans faces its
// pipeline tiles draw with), once, so that every process of the program
// draws text with the same faces whatever fonts the system holds: a tile's
// title in the window, an SVG's text in the reading process as in the
// program. Needs a QGuiApplication; any thread.
void loadProgramFonts();

} // namespace Gorvik
