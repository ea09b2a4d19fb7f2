#pragma once

#include <Qt>

class QPainter;
class QRectF;
class QString;

namespace Gorvik {

// Draws the text word-wrapped to the rectangle's width in the painter's font,
// at most maxLines lines (0 counts as 1; 0xFFFFFFFF as many as fit); the last
// line that fits takes the rest of the text elided at the right. The
// alignment's horizontal part aligns each line; AlignBottom or AlignVCenter
// place the block of maxLines lines in a taller rectangle.
void renderMultiLineElidedText(QPainter& painter, QRectF const& rect, QString const& text,
                               Qt::Alignment alignment, unsigned int maxLines);

} // namespace Gorvik
