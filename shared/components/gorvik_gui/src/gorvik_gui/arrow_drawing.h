#pragma once

class QBrush;
class QLineF;
class QPainter;
class QPen;

namespace Gorvik {

// An arrow along the line with its head at the line's end (and its tail
// too when double-ended): the shaft in the pen, the heads filled with the
// brush, antialiased. The painter is left as it was.
void drawArrow(QPainter& painter, QPen const& pen, QBrush const& brush, double headLength, double headWidth,
               QLineF const& line, bool doubleEnded);

} // namespace Gorvik
