#pragma once

#include <gorvik_core/bitvector.h>

#include <boost/outcome/result.hpp>

#include <QString>

// Copies the fixtures at once, in an edit context of its own and outside the
// undo stack, as a duplicate-drag on the canvas starts; a
// DuplicateFixturesCommand later records the drag. `anchorId` naming one of
// the fixtures becomes the id of its copy. The result holds the copies' ids,
// or the translated reason why nothing was copied (too little room, or a
// database error); the project is unchanged on failure. GUI thread, with no
// edit context open.
boost::outcome_v2::result<bitvector, QString> duplicateFixtures(bitvector const& fixtureIds, unsigned int& anchorId);
