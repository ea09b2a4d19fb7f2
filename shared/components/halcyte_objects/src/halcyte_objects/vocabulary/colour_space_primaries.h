#pragma once

#include "colour_standards.h"

#include <QPointF>

// The CIE 1931 xy chromaticities of the red, green and blue primaries of a
// colour space. A plain value.
struct ColourSpacePrimaries {
    QPointF red;
    QPointF green;
    QPointF blue;

    // The first standard whose primaries equal these (BT.601 625-line,
    // BT.601 525-line, BT.709, BT.2020, DCI-P3, ACES AP1), else Custom;
    // never Unknown.
    ColourSpaceStandard getStandard() const;
};

// Equal when all six coordinates agree within a relative difference of
// 1e-12, or an absolute difference of 1e-12 where either is zero.
bool operator==(ColourSpacePrimaries const& a, ColourSpacePrimaries const& b);
bool operator!=(ColourSpacePrimaries const& a, ColourSpacePrimaries const& b);
