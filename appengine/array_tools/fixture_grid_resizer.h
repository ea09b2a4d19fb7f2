#pragma once

#include "object_grid_resizer.h"

#include <gorvik_core/bitvector_fwd.h>

namespace GridManipulation {

// The grid re-layout over the project's fixtures: each fixture is an object
// with its position, its template's size in pixel columns and rows and its
// rotation. Reads the current project; GUI thread only.
class FixtureGridResizer : public ObjectGridResizer
{
public:
    // Adds the fixtures whose ids are set, in increasing order; a fixture
    // that cannot be read is left out.
    explicit FixtureGridResizer(bitvector const& fixtures);

    // The template's pixel columns and rows; (0, 0) when it cannot be read,
    // so that its fixtures lie on no lattice.
    QSizeF getTemplateSize(unsigned int templateId);

private:
    std::map<unsigned int, QSizeF> m_templateSizes;
};

} // namespace GridManipulation
