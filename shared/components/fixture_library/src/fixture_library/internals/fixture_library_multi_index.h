#pragma once

#include "flat_fixture_mi_entry.h"
#include "manufacturer_entry.h"

#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index/ordered_index.hpp>

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

class FixAndPackKey;
class FixturePack;
class ManufacturersCache;

// The fixture library's index of every fixture type that every loaded pack
// offers, grouped by manufacturer: one row per manufacturer, in the order in
// which manufacturers first appeared, each holding one source per (fixture
// key, pack). A row lives exactly while it has a source. The item model of
// all packs shows the rows; the library's cache update walks the sources.
//
// The sources of a row are ordered by the packs' current priority, so the
// library calls packOrderChanged() after every change of the pack order;
// until then lookups by fixture-and-pack key may miss. Owned by value by the
// fixture library and used on its thread; no lock.
class FixtureLibraryMultiIndex
{
public:
    struct ByManufacturerId {};
    // Rows in order of first appearance; ordered and unique by manufacturer id.
    using ManusContainer = boost::multi_index_container<FixtureLibraryDetail::ManufacturerEntry,
        boost::multi_index::indexed_by<boost::multi_index::random_access<>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByManufacturerId>,
                boost::multi_index::member<FixtureLibraryDetail::ManufacturerEntry, quint16,
                    &FixtureLibraryDetail::ManufacturerEntry::manufacturerId>>>>;

    static constexpr unsigned int noRow = 0xFFFFFFFF;

    void clear();
    // The number of manufacturer rows.
    unsigned int size() const;
    // The number of sources of all rows.
    unsigned int getPackCount() const;
    // The manufacturer's row; noRow when it has none.
    unsigned int manufacturerRow(unsigned short manufacturerId) const;
    // The row's name; none without a row or while the name holds "Unknown".
    std::optional<QString> getManufacturerName(unsigned short manufacturerId) const;

    // Every entry of the pack, in key order.
    void addPackContents(FixturePack const& pack, ManufacturersCache const& cache);
    // The pack's entry of the key; throws std::out_of_range when the pack lacks it.
    void addFixEntry(FixturePack const& pack, FixTemplateKey const& key, ManufacturersCache const& cache);
    // Adds one source, creating its manufacturer's row or naming it better:
    // a name holding "Unknown" gives way to one that does not.
    void internalAddFixEntry(
        FixturePack const& pack, FixturePack::FixtureEntry const& entry, ManufacturersCache const& cache);
    // Adds a source carried by the session archive, its row named as carried
    // when new. The source's position in its row and whether it was added
    // (false: an equivalent source is held).
    std::pair<unsigned int, bool> addFixEntry(FixtureLibraryDetail::FlatFixtureMiEntry const& flat);

    // Each removal also drops the rows left without sources; the rows after
    // them move up.
    // The sources equivalent to the key in fixture-and-pack order.
    void removeFixEntries(FixAndPackKey const& fixAndPack);
    void removeFixEntries(FixTemplateKey const& key);
    void removeFixEntries(FixturePack::Id const& packId);

    // Re-sorts every row's sources by the packs' current priorities. Where
    // two sources of one key have become equivalent (both packs outside the
    // order), the one of the lower pack id stays.
    void packOrderChanged();

    ManusContainer const& manufacturers() const { return m_manufacturers; }
    // The row's manufacturer; null past the last row.
    FixtureLibraryDetail::ManufacturerEntry const* manufacturerAt(unsigned int row) const;
    // The source at a position of a row in fixture-and-pack order; null
    // when there is none.
    FixtureLibraryDetail::FixtureSource const* sourceAt(unsigned int row, unsigned int position) const;
    // The position within its manufacturer's row of the source equivalent to
    // the key; noRow when there is none.
    unsigned int sourcePosition(FixAndPackKey const& fixAndPack) const;
    // Every source with its manufacturer, row by row, each row in
    // fixture-and-pack order: the form the session archive carries.
    std::vector<FixtureLibraryDetail::FlatFixtureMiEntry> flatEntries() const;

    void printContents() const;

private:
    template <typename Erase>
    void eraseSources(Erase const& erase);

    ManusContainer m_manufacturers;
};
