#pragma once

#include <initializer_list>

class QGridLayout;

// The label column of the Blinkward forms, lined up with the other sections
// of the camera panel. GUI thread only.
namespace LabelColumnWidth {

// The widest column 0 among the grids with their minimum widths reset: the
// laid-out width of cell (0, 0), or the widest size hint of the column's
// items where a grid is not laid out at its full size (a hidden group).
int measure(std::initializer_list<QGridLayout*> grids);
void apply(std::initializer_list<QGridLayout*> grids, int width);

} // namespace LabelColumnWidth
