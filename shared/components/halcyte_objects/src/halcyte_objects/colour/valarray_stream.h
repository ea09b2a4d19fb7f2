#pragma once

#include <valarray>

class InStream;
class OutStream;

// A sampled curve: a 32-bit sample count, then each sample as a double, with
// no tags. Reading replaces the contents; a count larger than the data left
// fails on the missing samples rather than allocating for it.
OutStream& operator<<(OutStream& out, std::valarray<double> const& samples);
InStream& operator>>(InStream& in, std::valarray<double>& samples);
