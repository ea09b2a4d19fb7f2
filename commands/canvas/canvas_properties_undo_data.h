#pragma once

#include <QPointF>

#include <map>
#include <optional>
#include <utility>

class CanvasProperties;

// What an edit that may change the canvas's pixel pitch or interpolation
// keeps: the values to give the canvas, the background and the positions of
// fixtures and groups. Applying it swaps every value with the stored one, so
// after an apply it holds what the project had before.
struct CanvasPropertiesUndoData {
    // Group offset and anchor.
    using GroupPositions = std::map<unsigned, std::map<unsigned, std::pair<QPointF, QPointF>>>;

    std::optional<bool> interpolated;
    std::optional<double> pixelPitch;
    std::optional<double> backgroundScale;
    std::optional<QPointF> backgroundPosition;
    // Fixture id to position.
    std::map<unsigned, QPointF> fixturePositions;
    // Preset id to group id to (offset, anchor).
    GroupPositions groupPositions;

    // `interpolated` when set, else the canvas's own flag.
    bool willCanvasBeInterpolated(CanvasProperties const& canvas) const;
};
