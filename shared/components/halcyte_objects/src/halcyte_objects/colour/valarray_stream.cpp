/*
 * Streams a sampled curve as a count followed by its samples.
 */
#include "valarray_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <vector>

OutStream& operator<<(OutStream& out, std::valarray<double> const& samples)
{
    out << quint32(samples.size());
    for (double sample : samples)
        out << sample;
    return out;
}

InStream& operator>>(InStream& in, std::valarray<double>& samples)
{
    quint32 count = 0;
    in >> count;
    // Resizing a valarray resets its elements, so the samples gather in a vector that grows as
    // they are read.
    std::vector<double> read;
    for (quint32 i = 0; i < count; ++i) {
        double sample = 0.0;
        in >> sample;
        read.push_back(sample);
    }
    samples = std::valarray<double>(read.data(), read.size());
    return in;
}
