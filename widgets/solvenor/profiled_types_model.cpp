/*
 * Keeps a two-level tree of manufacturers and fixture types in step with the cached profiles by
 * counting the profiles of each type. The constructor fills it from the current database; later
 * array changes go through addFixture() and removeFixture(), which announce rows only when a type
 * or manufacturer appears or goes. The item model functions find their entry from an index's row
 * and internal id, so both must agree with the positions in the vectors.
 */
#include "profiled_types_model.h"

#include "cached_profiles.h"

#include <archive/array_change.h>
#include <fixture_library/fixture_library.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <algorithm>

namespace Solvenor::Models {

namespace {

// Marks an index as a manufacturer. Any other internal id is read as a manufacturer's row, so a
// real row must never reach this value.
constexpr quintptr profiledTypesTopLevel = 0xFFFFFFFFu;

} // namespace

// The pointer leads into the vector and is good only until types are added or removed.
ProfiledTypesModel::TypeEntry* ProfiledTypesModel::ManufacturerEntry::type(FixTemplateKey const& key)
{
    auto const found = std::find_if(types.begin(), types.end(), [&key](TypeEntry const& t) { return t.key == key; });
    return found == types.end() ? nullptr : &*found;
}

// The new entry starts at 0; addFixture() sets the count to 1 once the row has been announced.
ProfiledTypesModel::TypeEntry& ProfiledTypesModel::ManufacturerEntry::addType(FixTemplateKey const& key,
                                                                             FixtureLibrary const& library)
{
    types.push_back(TypeEntry{key, library.fixtureKeyToName(key), 0});
    return types.back();
}

// The library is kept by reference and has to outlive the model. The lambda is tied to this
// object, so the connection ends with it.
ProfiledTypesModel::ProfiledTypesModel(FixtureLibrary const& library, QObject* parent)
    : QAbstractItemModel(parent)
    , m_library(library)
{
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : cachedProfilesOfCurrentDatabase())
        addFixture(profile->metadata().fixtureType);
    connect(&library, &FixtureLibrary::endChangeFixtures, this, [this] { refreshTypeNames(); });
}

ProfiledTypesModel::~ProfiledTypesModel() = default;

// Additions come before removals. When a type's only profile is replaced by another of the same
// type, its count goes 1, 2, 1 and the row stays; the other order would drop the row and insert it
// again.
void ProfiledTypesModel::onProfileArrayChange(Archive::ArrayChange<CachedProfile> const& change)
{
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : change.added) {
        if (profile)
            addFixture(profile->metadata().fixtureType);
    }
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : change.removed) {
        if (profile)
            removeFixture(profile->metadata().fixtureType);
    }
}

void ProfiledTypesModel::refreshTypeNames()
{
    for (ManufacturerEntry& entry : m_manufacturers) {
        entry.name = m_library.getManufacturerName(entry.id);
        for (TypeEntry& type : entry.types)
            type.name = m_library.fixtureKeyToName(type.key);
    }
    // With no manufacturers the last row would be -1, for which there is no valid index.
    if (m_manufacturers.empty())
        return;
    emit dataChanged(index(0, 0), index(int(m_manufacturers.size()) - 1, 0), {Qt::DisplayRole});
}

ProfiledTypesModel::ManufacturerEntry* ProfiledTypesModel::manufacturer(quint16 id)
{
    auto const found = std::find_if(m_manufacturers.begin(), m_manufacturers.end(),
                                    [id](ManufacturerEntry const& entry) { return entry.id == id; });
    return found == m_manufacturers.end() ? nullptr : &*found;
}

ProfiledTypesModel::ManufacturerEntry& ProfiledTypesModel::addManufacturer(quint16 id)
{
    m_manufacturers.push_back(ManufacturerEntry{id, m_library.getManufacturerName(id), {}});
    return m_manufacturers.back();
}

// The first profile of an unknown manufacturer makes two separate insertions, the manufacturer and
// then the type below it, because a parent must exist before rows are added to it. A second
// profile with the same key only raises the count from 1 to 2 and changes no row.
void ProfiledTypesModel::addFixture(FixTemplateKey const& key)
{
    ManufacturerEntry* entry = manufacturer(key.manufacturerId);
    if (!entry) {
        int const row = int(m_manufacturers.size());
        beginInsertRows(QModelIndex(), row, row);
        entry = &addManufacturer(key.manufacturerId);
        endInsertRows();
    }
    if (TypeEntry* const type = entry->type(key)) {
        ++type->count;
        return;
    }
    // Entries lie side by side in the vector, so the distance from its start is the row. New rows
    // go at the end and leave the rows before them where they are.
    int const manufacturerRow = int(entry - m_manufacturers.data());
    int const row = int(entry->types.size());
    beginInsertRows(createIndex(manufacturerRow, 0, profiledTypesTopLevel), row, row);
    TypeEntry& type = entry->addType(key, m_library);
    endInsertRows();
    type.count = 1;
}

// An unknown key is ignored. Otherwise the count drops by one, and rows change only when it
// reaches 0.
void ProfiledTypesModel::removeFixture(FixTemplateKey const& key)
{
    ManufacturerEntry* const entry = manufacturer(key.manufacturerId);
    TypeEntry* const type = entry ? entry->type(key) : nullptr;
    if (!type)
        return;
    if (--type->count > 0)
        return;
    int const manufacturerRow = int(entry - m_manufacturers.data());
    // The type to go is the manufacturer's only one, so the manufacturer's row is removed and
    // takes the type with it; no manufacturer is left without types.
    if (entry->types.size() == 1) {
        beginRemoveRows(QModelIndex(), manufacturerRow, manufacturerRow);
        m_manufacturers.erase(m_manufacturers.begin() + manufacturerRow);
        endRemoveRows();
        return;
    }
    int const row = int(type - entry->types.data());
    beginRemoveRows(createIndex(manufacturerRow, 0, profiledTypesTopLevel), row, row);
    entry->types.erase(entry->types.begin() + row);
    endRemoveRows();
}

// An invalid index has internal id 0, just like a type under manufacturer row 0, so rowCount() and
// data() test for validity first.
bool ProfiledTypesModel::isManufacturerItem(QModelIndex const& index) const
{
    return index.internalId() == profiledTypesTopLevel;
}

// Looks at the row alone: given a type's index, it would return the manufacturer at that row
// number. Ask isManufacturerItem() first.
ProfiledTypesModel::ManufacturerEntry const* ProfiledTypesModel::manufacturer(QModelIndex const& index) const
{
    if (index.row() < 0 || size_t(index.row()) >= m_manufacturers.size())
        return nullptr;
    return &m_manufacturers[size_t(index.row())];
}

ProfiledTypesModel::TypeEntry const* ProfiledTypesModel::type(QModelIndex const& index) const
{
    // For a manufacturer's index this is the top-level mark, which lies beyond the vector's size
    // and so gives null.
    quintptr const parentRow = index.internalId();
    if (parentRow >= m_manufacturers.size())
        return nullptr;
    ManufacturerEntry const& entry = m_manufacturers[size_t(parentRow)];
    if (index.row() < 0 || size_t(index.row()) >= entry.types.size())
        return nullptr;
    return &entry.types[size_t(index.row())];
}

QModelIndex ProfiledTypesModel::index(int row, int column, QModelIndex const& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    // The third type of the second manufacturer gets row 2 and internal id 1. type() then reads
    // m_manufacturers[1].types[2], and parent() turns the 1 back into the top-level index of row
    // 1.
    return createIndex(row, 0, parent.isValid() ? quintptr(parent.row()) : profiledTypesTopLevel);
}

QModelIndex ProfiledTypesModel::parent(QModelIndex const& child) const
{
    if (!child.isValid() || child.internalId() == profiledTypesTopLevel)
        return QModelIndex();
    return createIndex(int(child.internalId()), 0, profiledTypesTopLevel);
}

int ProfiledTypesModel::rowCount(QModelIndex const& parent) const
{
    if (!parent.isValid())
        return int(m_manufacturers.size());
    if (!isManufacturerItem(parent))
        return 0;
    ManufacturerEntry const* const entry = manufacturer(parent);
    return entry ? int(entry->types.size()) : 0;
}

int ProfiledTypesModel::columnCount(QModelIndex const&) const
{
    return 1;
}

QVariant ProfiledTypesModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != keyRole))
        return QVariant();
    if (isManufacturerItem(index)) {
        ManufacturerEntry const* const entry = manufacturer(index);
        if (!entry)
            return QVariant();
        if (role == Qt::DisplayRole)
            return entry->name;
        // This key carries the manufacturer alone; ProfilesManagementWidget turns it into a filter
        // for all of that manufacturer's types.
        return QVariant::fromValue(FixTemplateKey(entry->id, 0xFF, 0xFF));
    }
    TypeEntry const* const entry = type(index);
    if (!entry)
        return QVariant();
    if (role == Qt::DisplayRole)
        return entry->name;
    return QVariant::fromValue(entry->key);
}

} // namespace Solvenor::Models
