// What the pipeline tiles' picture scripts (draw_*_tile_pictures.cpp) draw
// alike: the writing of each picture at its size and at twice it, the
// pill-shaped switch and the stacked sheets.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QPainter;

// Draws `name` (a path below `dir`, without ".png") at width x height and at
// twice that size ("@2x"), antialiased, on a transparent ground; `draw` gets
// the painter scaled to the logical size and that size.
void make(QString const& dir, QString const& name, int width, int height,
          std::function<void(QPainter&, double, double)> const& draw);

// A pill-shaped switch with a dark rim: its knob on the right when `on`,
// else on the left.
void drawSwitch(QPainter& p, double w, double h, QColor const& track, QColor const& knob, bool on);

// Three sheets stacked one under another, seen from the side: each `depth`
// tall, `spacing` below the one above, each darker than the one above by
// `darkening` percent.
void drawStackedSheets(QPainter& p, double w, QColor const& colour, double spacing, double depth, int darkening);
