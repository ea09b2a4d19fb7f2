#include "fixture_library_multi_index.h"

#include <fixture_library/fix_and_pack_key.h>
#include <fixture_library/manufacturers_cache.h>

#include <os/debug.h>

#include <QLatin1String>

using FixtureLibraryDetail::BySource;
using FixtureLibraryDetail::ByKey;
using FixtureLibraryDetail::ByPack;
using FixtureLibraryDetail::FixtureSource;
using FixtureLibraryDetail::FlatFixtureMiEntry;
using FixtureLibraryDetail::ManufacturerEntry;
using FixtureLibraryDetail::SourceContainer;

namespace {

bool isUnknown(QString const& name)
{
    return name.contains(QLatin1String("Unknown"));
}

} // namespace

void FixtureLibraryMultiIndex::clear()
{
    m_manufacturers.clear();
}

unsigned int FixtureLibraryMultiIndex::size() const
{
    return unsigned(m_manufacturers.size());
}

unsigned int FixtureLibraryMultiIndex::getPackCount() const
{
    std::size_t count = 0;
    for (ManufacturerEntry const& manufacturer : m_manufacturers)
        count += manufacturer.sources.size();
    return unsigned(count);
}

unsigned int FixtureLibraryMultiIndex::manufacturerRow(unsigned short manufacturerId) const
{
    auto const& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    auto const iManu = manufacturerIdIndex.find(manufacturerId);
    if (iManu == manufacturerIdIndex.end())
        return noRow;
    return unsigned(m_manufacturers.project<0>(iManu) - m_manufacturers.begin());
}

std::optional<QString> FixtureLibraryMultiIndex::getManufacturerName(unsigned short manufacturerId) const
{
    auto const& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    auto const iManu = manufacturerIdIndex.find(manufacturerId);
    if (iManu == manufacturerIdIndex.end() || isUnknown(iManu->name))
        return std::nullopt;
    return iManu->name;
}

void FixtureLibraryMultiIndex::addPackContents(FixturePack const& pack, ManufacturersCache const& cache)
{
    for (auto const& keyAndEntry : pack.fixtures)
        internalAddFixEntry(pack, keyAndEntry.second, cache);
}

void FixtureLibraryMultiIndex::addFixEntry(
    FixturePack const& pack, FixTemplateKey const& key, ManufacturersCache const& cache)
{
    internalAddFixEntry(pack, pack.fixtures.at(key), cache);
}

void FixtureLibraryMultiIndex::internalAddFixEntry(
    FixturePack const& pack, FixturePack::FixtureEntry const& entry, ManufacturersCache const& cache)
{
    quint16 const manufacturerId = entry.key.manufacturerId;
    QString const packName = pack.getManufacturerName(manufacturerId);

    auto& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    auto iManu = manufacturerIdIndex.find(manufacturerId);
    if (iManu != manufacturerIdIndex.end()) {
        if (isUnknown(iManu->name) && !isUnknown(packName))
            iManu->name = packName;
    } else {
        QString name = packName;
        if (isUnknown(packName)) {
            if (std::optional<QString> const cached = cache.getManufacturerName(manufacturerId))
                name = *cached;
        }
        m_manufacturers.push_back(ManufacturerEntry(manufacturerId, name));
        iManu = manufacturerIdIndex.find(manufacturerId);
    }
    iManu->sources.insert(FixtureSource{entry.key, pack.id, entry});
}

std::pair<unsigned int, bool> FixtureLibraryMultiIndex::addFixEntry(FlatFixtureMiEntry const& flat)
{
    auto& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    auto iManu = manufacturerIdIndex.find(flat.manufacturerId);
    if (iManu == manufacturerIdIndex.end()) {
        m_manufacturers.push_back(ManufacturerEntry(flat.manufacturerId, flat.manufacturerName));
        iManu = manufacturerIdIndex.find(flat.manufacturerId);
    }
    G_ASSERT(iManu != manufacturerIdIndex.end());
    auto const [position, inserted] = iManu->sources.insert(FixtureSource{flat.key, flat.packId, flat.fixtureEntry});
    return {unsigned(iManu->sources.get<BySource>().rank(position)), inserted};
}

template <typename Erase>
void FixtureLibraryMultiIndex::eraseSources(Erase const& erase)
{
    auto& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    std::vector<quint16> emptied;
    for (ManufacturerEntry const& manufacturer : manufacturerIdIndex) {
        erase(manufacturer.sources);
        if (manufacturer.sources.empty())
            emptied.push_back(manufacturer.manufacturerId);
    }
    for (quint16 const id : emptied)
        manufacturerIdIndex.erase(id);
}

void FixtureLibraryMultiIndex::removeFixEntries(FixAndPackKey const& fixAndPack)
{
    eraseSources([&fixAndPack](SourceContainer& sources) { sources.get<BySource>().erase(fixAndPack); });
}

void FixtureLibraryMultiIndex::removeFixEntries(FixTemplateKey const& key)
{
    eraseSources([&key](SourceContainer& sources) { sources.get<ByKey>().erase(key); });
}

void FixtureLibraryMultiIndex::removeFixEntries(FixturePack::Id const& packId)
{
    eraseSources([&packId](SourceContainer& sources) { sources.get<ByPack>().erase(packId); });
}

void FixtureLibraryMultiIndex::packOrderChanged()
{
    for (ManufacturerEntry const& manufacturer : m_manufacturers) {
        // Insertion into a fresh container uses only the current priorities;
        // the stale order of the old one is never consulted.
        SourceContainer resorted;
        for (FixtureSource const& source : manufacturer.sources.get<ByPack>())
            resorted.insert(source);
        manufacturer.sources.swap(resorted);
    }
}

ManufacturerEntry const* FixtureLibraryMultiIndex::manufacturerAt(unsigned int row) const
{
    return row < m_manufacturers.size() ? &m_manufacturers[row] : nullptr;
}

FixtureSource const* FixtureLibraryMultiIndex::sourceAt(unsigned int row, unsigned int position) const
{
    ManufacturerEntry const* manufacturer = manufacturerAt(row);
    if (!manufacturer || position >= manufacturer->sources.size())
        return nullptr;
    return &*manufacturer->sources.get<BySource>().nth(position);
}

unsigned int FixtureLibraryMultiIndex::sourcePosition(FixAndPackKey const& fixAndPack) const
{
    auto const& manufacturerIdIndex = m_manufacturers.get<ByManufacturerId>();
    auto const iManu = manufacturerIdIndex.find(fixAndPack.manufacturerId);
    if (iManu == manufacturerIdIndex.end())
        return noRow;
    auto const& sources = iManu->sources.get<BySource>();
    auto const found = sources.find(fixAndPack);
    return found == sources.end() ? noRow : unsigned(sources.rank(found));
}

std::vector<FlatFixtureMiEntry> FixtureLibraryMultiIndex::flatEntries() const
{
    std::vector<FlatFixtureMiEntry> entries;
    entries.reserve(getPackCount());
    for (ManufacturerEntry const& manufacturer : m_manufacturers) {
        for (FixtureSource const& source : manufacturer.sources.get<BySource>())
            entries.emplace_back(manufacturer, source);
    }
    return entries;
}

void FixtureLibraryMultiIndex::printContents() const
{
    _gDebugPrint("ManusContainer contents:\n");
    int row = 0;
    for (ManufacturerEntry const& manufacturer : m_manufacturers) {
        // The row number stands in the place of the user number.
        _gDebugPrint("   ManuEntry: manufacturerId = %d, name = %s, userNum = %d\n", int(manufacturer.manufacturerId),
            manufacturer.name.toLocal8Bit().constData(), row++);
        for (FixtureSource const& source : manufacturer.sources.get<BySource>()) {
            _gDebugPrint("       SourceEntry: FixTemplateKey = %d.%d.%d, packId = %s\n", int(source.key.manufacturerId),
                int(source.key.familyId), int(source.key.productId),
                source.packId.toMachineString().toLocal8Bit().constData());
        }
    }
}
