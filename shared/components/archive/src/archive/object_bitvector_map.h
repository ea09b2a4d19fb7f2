#pragma once

#include <QMetaType>

#include <boost/dynamic_bitset.hpp>

#include <map>

namespace Archive {

// Per array id, a set of object ids of that array; can travel in a QVariant.
using ObjectBitvectorMap = std::map<unsigned int, boost::dynamic_bitset<>>;

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectBitvectorMap)
