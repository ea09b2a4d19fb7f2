#pragma once

#include "colour_lut_3d_planes_view.h"
#include "colour_lut_cube.h"
#include "colour_lut_data.h"

#include <vector>

// A 3D look-up table: planes by red grid index, rows by green, entries by
// blue, so that the entry at (r, g, b) is the output of grid point r, g, b.
// The stored form takes any shape; only a full N x N x N cube is
// interpolated. A full cube is kept flat and only flat; a table of another
// shape as the nested vectors it came in.
class ColourLut3dData : public ColourLutData
{
public:
    using Row = std::vector<Colour>;
    using Plane = std::vector<Row>;
    using Planes = std::vector<Plane>;
    using PlanesView = ColourLut3dPlanesView;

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
    // The same over a run, with the table's set-up done once.
    void applyRun(Colour const* in, Colour* out, std::size_t count) const override;
    // The same in plain scalar code, where apply uses the processor's vector
    // registers: both give the same bits.
    void applyScalar(Colour const& in, Colour& out) const;
    // Whether runs, and the mixes of table correctors at a strength, may use
    // AVX2 where the processor has it (the default); tests turn it off to
    // reach the SSE2 paths on such a processor. Returns whether they use AVX2
    // from now on. Both paths give the same bits.
    static bool setAvx2Allowed(bool allowed);
    // Whether runs may use AVX-512 where the processor has it and AVX2 is
    // allowed (the default); tests turn it off to reach the AVX2 paths on
    // such a processor. Returns whether runs use AVX-512 from now on. All
    // paths give the same bits.
    static bool setAvx512Allowed(bool allowed);

    // The entries as planes, rows and entries, in whichever way they are kept.
    PlanesView planes() const;
    void setPlanes(Planes planes);
    // Takes a full cube as it is.
    void setCube(ColourLutCube cube);
    bool isFullCube() const { return !m_cube.empty(); }

private:
#if defined(__SSE2__)
    void applySse(Colour const& in, Colour& out) const;
#endif

    // A table that is no full cube; empty otherwise.
    Planes m_planes;
    // A full cube; empty otherwise.
    ColourLutCube m_cube;
};
