#include "bitvector.h"

#include <os/debug.h>

#include <cstring>
#include <vector>

void bitvectorToBytes(bitvector const& bits, unsigned char* bytes)
{
    std::size_t const count = (bits.size() + 7) / 8;
    std::memset(bytes, 0, count);
    for (std::size_t i = bits.find_first(); i != bitvector::npos; i = bits.find_next(i))
        bytes[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
}

// A block at a time: byte k holds bits 8k to 8k+7, least significant first,
// which is the blocks' own order. Bits beyond the size stay clear.
void bytesToBitvector(bitvector& bits, unsigned char const* bytes)
{
    using Block = bitvector::block_type;
    constexpr std::size_t kBytesPerBlock = sizeof(Block);
    std::size_t const size = bits.size();
    if (size == 0)
        return;
    std::size_t const byteCount = (size + 7) / 8;
    std::vector<Block> blocks(bits.num_blocks(), 0);
    for (std::size_t i = 0; i < byteCount; ++i)
        blocks[i / kBytesPerBlock] |= Block(bytes[i]) << (8 * (i % kBytesPerBlock));
    std::size_t const tail = size % bitvector::bits_per_block;
    if (tail != 0)
        blocks.back() &= (Block(1) << tail) - 1;
    boost::from_block_range(blocks.begin(), blocks.end(), bits);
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
