#include "bitvector.h"

#include <os/debug.h>

#include <cstring>

void bitvectorToBytes(bitvector const& bits, unsigned char* bytes)
{
    std::size_t const count = (bits.size() + 7) / 8;
    std::memset(bytes, 0, count);
    for (std::size_t i = bits.find_first(); i != bitvector::npos; i = bits.find_next(i))
        bytes[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
}

void bytesToBitvector(bitvector& bits, unsigned char const* bytes)
{
    std::size_t const size = bits.size();
    for (std::size_t i = 0; i < size; ++i)
        bits[i] = (bytes[i / 8] >> (i % 8)) & 1u;
}

void batchedCallback(bitvector const& bits, std::function<void(unsigned long, unsigned long)> const& fn)
{
    std::size_t start = bits.find_first();
    if (start == bitvector::npos)
        return;
    std::size_t last = start;
    for (std::size_t d = bits.find_next(last); d != bitvector::npos; d = bits.find_next(d)) {
        if (d == last + 1) {
            last = d;
            continue;
        }
        fn(start, last);
        start = last = d;
    }
    fn(start, last);
}

namespace Gorvik {

bitvector makeBitvector(unsigned long size, unsigned int bit)
{
    bitvector bits(size);
    if (bit != NoBit && G_LOGIC_ASSERT(bit < size))
        bits.set(bit);
    return bits;
}

bool safeBitvectorTest(bitvector const& bits, unsigned int position)
{
    return position < bits.size() && bits.test(position);
}

bool safeBitvectorSet(bitvector& bits, unsigned int position, bool grow)
{
    if (position >= bits.size()) {
        if (!grow)
            return false;
        bits.resize(std::size_t(position) + 1);
    }
    bits.set(position);
    return true;
}

bool safeBitvectorReset(bitvector& bits, unsigned int position)
{
    if (position >= bits.size())
        return false;
    bits.reset(position);
    return true;
}

bool safeBitvectorFlip(bitvector& bits, unsigned int position, bool grow)
{
    if (position >= bits.size()) {
        if (!grow)
            return false;
        bits.resize(std::size_t(position) + 1);
    }
    bits.flip(position);
    return true;
}

} // namespace Gorvik
