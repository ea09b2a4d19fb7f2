#include "colour_lut_cube.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this a cube is a plain heap block: a 65-point cube is 3.3 MB.
constexpr std::size_t kMappedFrom = std::size_t(8) << 20;
#endif

} // namespace

ColourLutCube::ColourLutCube(std::size_t n)
    : m_n(n)
{
    if (n == 0)
        return;
    std::size_t const count = n * n * n + 1;
    std::size_t const bytes = count * sizeof(Colour);
#if defined(__linux__)
    if (bytes >= kMappedFrom) {
        // Aligned to a huge page, so that every 2 MiB of it can be one:
        // map a huge page more and give the unaligned ends back.
        std::size_t const length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* const mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            auto const start = reinterpret_cast<std::uintptr_t>(mapped);
            std::uintptr_t const aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
            if (aligned > start)
                munmap(mapped, aligned - start);
            std::size_t const tail = start + length + kHugePage - (aligned + length);
            if (tail > 0)
                munmap(reinterpret_cast<void*>(aligned + length), tail);
            // Only advice: without it the cube is in ordinary pages.
            madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
            m_mapping = reinterpret_cast<void*>(aligned);
            m_mappedBytes = length;
            // Anonymous pages read as zeros: the entries start as zeros.
            m_entries = static_cast<Colour*>(m_mapping);
            return;
        }
    }
#endif
    m_entries = new Colour[count]();
}

ColourLutCube::ColourLutCube(ColourLutCube const& other)
    : ColourLutCube(other.m_n)
{
    if (m_n != 0)
        std::copy(other.m_entries, other.m_entries + m_n * m_n * m_n + 1, m_entries);
}

ColourLutCube::ColourLutCube(ColourLutCube&& other) noexcept
    : m_entries(std::exchange(other.m_entries, nullptr))
    , m_n(std::exchange(other.m_n, 0))
    , m_mapping(std::exchange(other.m_mapping, nullptr))
    , m_mappedBytes(std::exchange(other.m_mappedBytes, 0))
{
}

ColourLutCube& ColourLutCube::operator=(ColourLutCube const& other)
{
    if (this != &other)
        *this = ColourLutCube(other);
    return *this;
}

ColourLutCube& ColourLutCube::operator=(ColourLutCube&& other) noexcept
{
    if (this != &other) {
        release();
        m_entries = std::exchange(other.m_entries, nullptr);
        m_n = std::exchange(other.m_n, 0);
        m_mapping = std::exchange(other.m_mapping, nullptr);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}

ColourLutCube::~ColourLutCube()
{
    release();
}

void ColourLutCube::release() noexcept
{
#if defined(__linux__)
    if (m_mapping)
        munmap(m_mapping, m_mappedBytes);
    else
#endif
        delete[] m_entries;
    m_entries = nullptr;
    m_n = 0;
    m_mapping = nullptr;
    m_mappedBytes = 0;
}
