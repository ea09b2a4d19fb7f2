#pragma once

#include "colour_corrector.h"

#include <cstddef>

// The entries of a full N x N x N 3D look-up table in one block, in (red,
// green, blue) grid order with blue changing fastest, and one spare entry
// after them so that the last entry loads as four floats. A large cube is
// mapped in huge pages where the system offers them, so that filling it
// takes a few hundred page faults instead of one per 4 KiB. Entries start
// as zeros.
class ColourLutCube
{
public:
    using Colour = ColourCorrector::Colour;

    ColourLutCube() = default;
    // A cube of n points per axis.
    explicit ColourLutCube(std::size_t n);
    ColourLutCube(ColourLutCube const& other);
    ColourLutCube(ColourLutCube&& other) noexcept;
    ColourLutCube& operator=(ColourLutCube const& other);
    ColourLutCube& operator=(ColourLutCube&& other) noexcept;
    ~ColourLutCube();

    bool empty() const { return m_n == 0; }
    // Grid points per axis.
    std::size_t size() const { return m_n; }
    Colour* data() { return m_entries; }
    Colour const* data() const { return m_entries; }
    // The n entries of grid row (r, g), blue from 0 up.
    Colour* row(std::size_t r, std::size_t g) { return m_entries + (r * m_n + g) * m_n; }
    Colour& at(std::size_t r, std::size_t g, std::size_t b) { return row(r, g)[b]; }

private:
    void release() noexcept;

    Colour* m_entries = nullptr;
    std::size_t m_n = 0;
    // The mapping's start and length; null when the entries are on the heap.
    void* m_mapping = nullptr;
    std::size_t m_mappedBytes = 0;
};
