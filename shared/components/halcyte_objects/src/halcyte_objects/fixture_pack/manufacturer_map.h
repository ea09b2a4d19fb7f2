#pragma once

#include <QString>
#include <QtGlobal>

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>

// The manufacturer names of a fixture pack: a bidirectional map between a
// 32-bit manufacturer id (left, iterated in ascending order) and its name
// (right), unique on both sides. Inserting a pair whose id or name is present
// already leaves the map unchanged.
using ManufacturerMap = boost::bimap<boost::bimaps::set_of<quint32>, boost::bimaps::set_of<QString>>;
