#pragma once

#include "colour_lut_data.h"

#include <vector>

// A 3D look-up table: planes by red grid index, rows by green, entries by
// blue, so that the entry at (r, g, b) is the output of grid point r, g, b.
// The stored form takes any shape; only a full N x N x N cube is
// interpolated, from a flat copy kept beside the stored form.
class ColourLut3dData : public ColourLutData
{
public:
    using Row = std::vector<Colour>;
    using Plane = std::vector<Row>;
    using Planes = std::vector<Plane>;

    static unsigned int _getClassTag() { return 264; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    // The common part, then the planes as nested vectors of rows and entries.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    ColourLut3dData* clone() const override;

    // The number of planes.
    int size() const override;
    // Tetrahedral interpolation; a table that is no full cube or cannot be
    // interpolated (see canInterpolate) leaves the colour unchanged.
    void apply(Colour const& in, Colour& out) const override;
    // The same in plain scalar code, where apply uses the processor's vector
    // registers: both give the same bits.
    void applyScalar(Colour const& in, Colour& out) const;

    Planes const& planes() const { return m_planes; }
    void setPlanes(Planes planes);
    bool isFullCube() const { return !m_cube.empty(); }

private:
    void rebuildCube();
#if defined(__SSE2__)
    void applySse(Colour const& in, Colour& out) const;
#endif

    Planes m_planes;
    // The entries of a full cube in (r, g, b) order and one spare entry after
    // them; empty otherwise.
    std::vector<Colour> m_cube;
};
