#pragma once

#include <boost/dynamic_bitset_fwd.hpp>

// A growable set of object ids: bit i stands for id i (see bitvector.h).
using bitvector = boost::dynamic_bitset<unsigned long>;
