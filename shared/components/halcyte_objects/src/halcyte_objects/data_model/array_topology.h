#pragma once

// The walk order of a fixture array: in which order the cells of a grid,
// circle or radial array follow one another and which of them are chained
// by data links. Values 0-16 are grid orders (9-16 the snake orders, which
// run every other row or column backwards), 17-19 circle orders and 20-24
// radial orders; the values are stored and never renumbered.
enum ArrayTopology : int {
    NoGridTopology = 0,
    RowLtrTtbTopology = 1,
    RowRtlTtbTopology = 2,
    RowLtrBttTopology = 3,
    RowRtlBttTopology = 4,
    ColumnTtbLtrTopology = 5,
    ColumnTtbRtlTopology = 6,
    ColumnBttLtrTopology = 7,
    ColumnBttRtlTopology = 8,
    SnakeLtrTtbTopology = 9,
    SnakeRtlTtbTopology = 10,
    SnakeLtrBttTopology = 11,
    SnakeRtlBttTopology = 12,
    SnakeTtbLtrTopology = 13,
    SnakeTtbRtlTopology = 14,
    SnakeBttLtrTopology = 15,
    SnakeBttRtlTopology = 16,
    NoCircleTopology = 17,
    ClockwiseCircleTopology = 18,
    AnticlockwiseCircleTopology = 19,
    NoRadialTopology = 20,
    InwardRadialTopology = 21,
    OutwardRadialTopology = 22,
    ClockwiseRingRadialTopology = 23,
    AnticlockwiseRingRadialTopology = 24,
};

namespace Halcyte {

// Whether alternate rows or columns of the walk run backwards (9 to 16).
bool isSnakeTopology(ArrayTopology topology);

} // namespace Halcyte
