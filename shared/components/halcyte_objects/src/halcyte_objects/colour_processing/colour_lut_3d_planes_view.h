#pragma once

#include "colour_corrector.h"

#include <cstddef>
#include <vector>

// A 3D table's entries read as planes of rows of entries, whether the table
// is a full cube kept flat (blue fastest, then green, then red) or a stored
// form of another shape kept as nested vectors. Indexing and iterating give
// lighter views of the same kind; each view converts to the nested vectors
// it stands for (a copy). A view is valid while its table is unchanged.
class ColourLut3dPlanesView
{
public:
    using Colour = ColourCorrector::Colour;
    using Row = std::vector<Colour>;
    using Plane = std::vector<Row>;
    using Planes = std::vector<Plane>;

    // Walks a view's items by index.
    template <class View, class Item>
    class Iterator
    {
    public:
        Iterator(View const* view, std::size_t index)
            : m_view(view)
            , m_index(index)
        {
        }
        Item operator*() const { return (*m_view)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(Iterator const& other) const { return m_index == other.m_index; }
        bool operator!=(Iterator const& other) const { return m_index != other.m_index; }

    private:
        View const* m_view;
        std::size_t m_index;
    };

    class RowView
    {
    public:
        RowView(Colour const* entries, std::size_t size)
            : m_entries(entries)
            , m_size(size)
        {
        }
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        Colour const& operator[](std::size_t b) const { return m_entries[b]; }
        Colour const* begin() const { return m_entries; }
        Colour const* end() const { return m_entries + m_size; }
        operator Row() const { return Row(begin(), end()); }

    private:
        Colour const* m_entries;
        std::size_t m_size;
    };

    class PlaneView
    {
    public:
        PlaneView(Plane const* nested, Colour const* flat, std::size_t n)
            : m_nested(nested)
            , m_flat(flat)
            , m_n(n)
        {
        }
        std::size_t size() const { return m_nested ? m_nested->size() : m_n; }
        bool empty() const { return size() == 0; }
        RowView operator[](std::size_t g) const
        {
            return m_nested ? RowView((*m_nested)[g].data(), (*m_nested)[g].size()) : RowView(m_flat + g * m_n, m_n);
        }
        Iterator<PlaneView, RowView> begin() const { return {this, 0}; }
        Iterator<PlaneView, RowView> end() const { return {this, size()}; }
        operator Plane() const
        {
            Plane plane;
            plane.reserve(size());
            for (RowView const row : *this)
                plane.emplace_back(row);
            return plane;
        }

    private:
        Plane const* m_nested;
        Colour const* m_flat;
        std::size_t m_n;
    };

    // No planes.
    ColourLut3dPlanesView() = default;
    // Nested vectors of any shape.
    explicit ColourLut3dPlanesView(Planes const& nested)
        : m_nested(&nested)
    {
    }
    // A flat cube of n points per axis.
    ColourLut3dPlanesView(Colour const* flat, std::size_t n)
        : m_flat(flat)
        , m_n(n)
    {
    }

    std::size_t size() const { return m_nested ? m_nested->size() : m_n; }
    bool empty() const { return size() == 0; }
    PlaneView operator[](std::size_t r) const
    {
        return m_nested ? PlaneView(&(*m_nested)[r], nullptr, 0) : PlaneView(nullptr, m_flat + r * m_n * m_n, m_n);
    }
    Iterator<ColourLut3dPlanesView, PlaneView> begin() const { return {this, 0}; }
    Iterator<ColourLut3dPlanesView, PlaneView> end() const { return {this, size()}; }
    operator Planes() const
    {
        Planes planes;
        planes.reserve(size());
        for (PlaneView const plane : *this)
            planes.emplace_back(plane);
        return planes;
    }

private:
    Planes const* m_nested = nullptr;
    Colour const* m_flat = nullptr;
    std::size_t m_n = 0;
};
