#pragma once

#include <gorvik_core/bitvector.h>

#include <boost/outcome/result.hpp>

#include <QString>

// Copies the groups with their fixtures at once, in an edit context of its
// own and outside the undo stack, as a duplicate-drag of groups on the canvas
// starts; a DuplicateGroupsCommand later records the drag. Each copy lies on
// its source (same placement) and holds copies of its source's fixtures at
// the same group-relative places. `followedGroupId` naming one of the groups
// becomes the id of its copy. The result holds the copies' ids (a set as wide
// as the group array), or the translated reason why nothing was copied (too
// few free groups, checked first, or fixtures, or a database error); the
// project is unchanged on failure. GUI thread, with no edit context open.
boost::outcome_v2::result<bitvector, QString> duplicateGroups(bitvector const& groupIds,
                                                              unsigned int& followedGroupId);
