#pragma once

#include <QByteArray>

#include <random>

// Bytes that no compressor shrinks, the same for the same seed, so that an
// archive of them is as large as their data and a failure can be replayed.
inline QByteArray incompressibleBytes(int size, unsigned int seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}
