#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <map>
#include <utility>

class ManufacturerMap;

// One side of a ManufacturerMap, read-only: its keys in ascending order,
// each with the value the other side pairs it with.
template <typename Key, typename Value>
class ManufacturerMapSide
{
public:
    using const_iterator = typename std::map<Key, Value>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const_iterator find(Key const& key) const { return m_entries.find(key); }
    // Throws std::out_of_range when the key is absent.
    Value const& at(Key const& key) const { return m_entries.at(key); }
    std::size_t count(Key const& key) const { return m_entries.count(key); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    ManufacturerMapSide() = default;
    ManufacturerMapSide(ManufacturerMapSide const&) = default;
    ManufacturerMapSide(ManufacturerMapSide&&) noexcept = default;

private:
    friend class ManufacturerMap;

    // Only the map assigns a side, together with the other one.
    ManufacturerMapSide& operator=(ManufacturerMapSide const&) = default;
    ManufacturerMapSide& operator=(ManufacturerMapSide&&) noexcept = default;

    std::map<Key, Value> m_entries;
};

// The manufacturer names of a fixture pack: a bidirectional map between a
// 32-bit manufacturer id (left, iterated in ascending order) and its name
// (right), unique on both sides. Inserting a pair whose id or name is present
// already leaves the map unchanged. Two ordered maps rather than a generic
// bidirectional container: this header is in every file that sees a fixture
// pack, and such a container's templates cost seconds in each of them.
class ManufacturerMap
{
public:
    using value_type = std::pair<quint32, QString>;
    using left_map = ManufacturerMapSide<quint32, QString>;
    using right_map = ManufacturerMapSide<QString, quint32>;

    // The entry of the pair's id, and whether the pair went in.
    std::pair<left_map::const_iterator, bool> insert(value_type const& pair);
    void clear();
    std::size_t size() const { return left.size(); }
    bool empty() const { return left.empty(); }

    left_map left;
    right_map right;
};
