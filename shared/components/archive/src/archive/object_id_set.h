#pragma once

#include <QMetaType>

#include <set>

namespace Archive {

// An ordered set of object ids that can travel in a queued signal.
using ObjectIdSet = std::set<unsigned int>;

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectIdSet)
