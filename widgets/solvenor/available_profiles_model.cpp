/*
 * Turns cached profiles into table rows and keeps them current from two sides. The constructor
 * reads the profiles already in the database; later additions and removals come in through
 * onProfileArrayChange, and both ways build their rows in addProfile. Library changes reach
 * refreshTypeNames, which rewrites the stored type names. Views read the rows through data, which
 * finds the row with indexToProfile and leaves the choice of value to displayData.
 */
#include "available_profiles_model.h"

#include "cached_profiles.h"
#include "firmware_version_text.h"
#include "fix_template_key_number.h"

#include <archive/array_change.h>
#include <fixture_library/fixture_library.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <QStringList>

namespace Solvenor::Models {

QVariant AvailableProfilesModel::AvailableProfile::displayData(int column) const
{
    // A row without a profile shows empty cells, since nearly every column reads the profile's
    // metadata.
    if (!profile)
        return QVariant();
    CommonMetadata const& metadata = profile->metadata();
    switch (column) {
    case NameColumn:
        return metadata.name;
    case CreationDateColumn:
        return metadata.timestamp;
    case FixtureTypeColumn:
        return typeName;
    case FirmwareColumn:
        return firmwareVersionPairText(metadata.firmware);
    case MissingModesColumn:
        return missingModes;
    case NotesColumn:
        return metadata.note;
    default:
        return QVariant();
    }
}

AvailableProfilesModel::AvailableProfilesModel(FixtureLibrary const& library, QObject* parent)
    : QAbstractTableModel(parent)
    , m_library(library)
{
    // No view can be attached during construction, so these rows go in without insert notices.
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : cachedProfilesOfCurrentDatabase()) {
        FixTemplateKey const key = profile->metadata().fixtureType;
        addProfile(profile, library.fixtureKeyToName(key), library.getFixtureTemplate(key));
    }
    // With this model as context object, the connection ends when either the library or the model
    // is destroyed.
    connect(&library, &FixtureLibrary::endChangeFixtures, this, [this] { refreshTypeNames(); });
}

AvailableProfilesModel::~AvailableProfilesModel() = default;

AvailableProfilesModel* AvailableProfilesModel::of(AvailableProfiles* profiles)
{
    return dynamic_cast<AvailableProfilesModel*>(profiles);
}

void AvailableProfilesModel::addProfile(Archive::ConstObjectPtr<CachedProfile> const& profile,
                                        QString const& typeName, FixtureTemplate const* fixtureTemplate)
{
    QStringList missing;
    if (fixtureTemplate) {
        std::map<quint8, QString> const& carried = profile->metadata().operatingModes;
        for (OperatingModeEntry const& mode : fixtureTemplate->operatingModes()) {
            // A mode counts as missing when the template has its id and the profile does not. With
            // template modes 1, 2 and 3 and a profile carrying 1 and 3, the cell shows the name of
            // mode 2; a profile carrying all three leaves it empty.
            if (carried.count(mode.operatingModeId) == 0)
                missing << mode.names.entry(0);
        }
    } else {
        // Without a template there is nothing to compare with, which must not look like an empty
        // list of missing modes.
        missing << tr("Unknown");
    }
    emit newProfile(KeyNumbers::fromKey(profile->metadata().fixtureType));
    m_rows.push_back(AvailableProfile{profile, typeName, missing.join(QStringLiteral(", "))});
}

void AvailableProfilesModel::onProfileArrayChange(Archive::ArrayChange<CachedProfile> const& change)
{
    // Additions run before removals. If one object is in both lists and already has a row, its new
    // row is appended first and the search below, starting at the top, takes out the old one.
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : change.added) {
        if (!profile)
            continue;
        FixTemplateKey const key = profile->metadata().fixtureType;
        // The new row goes to the end, so its number is the present size: with three rows, 0 to 2,
        // it becomes row 3. Views have to be told before the vector grows.
        int const row = int(m_rows.size());
        beginInsertRows(QModelIndex(), row, row);
        addProfile(profile, m_library.fixtureKeyToName(key), m_library.getFixtureTemplate(key));
        endInsertRows();
    }
    for (Archive::ConstObjectPtr<CachedProfile> const& profile : change.removed) {
        if (!profile)
            continue;
        Archive::ObjectId const id = profile->getObjectId();
        for (size_t row = 0; row < m_rows.size(); ++row) {
            // Rows are matched by object id, not by handle, so a different handle to the same
            // object still finds its row.
            if (m_rows[row].profile && m_rows[row].profile->getObjectId() == id) {
                beginRemoveRows(QModelIndex(), int(row), int(row));
                m_rows.erase(m_rows.begin() + long(row));
                endRemoveRows();
                // One removal entry takes out at most one row; an id without a row changes
                // nothing.
                break;
            }
        }
    }
}

void AvailableProfilesModel::refreshTypeNames()
{
    for (AvailableProfile& row : m_rows) {
        if (row.profile)
            row.typeName = m_library.fixtureKeyToName(row.profile->metadata().fixtureType);
    }
    // With no rows the last row number below would be -1, which gives no valid index.
    if (m_rows.empty())
        return;
    // Only the type column's text has changed, so views need not read the other cells again.
    emit dataChanged(index(0, FixtureTypeColumn), index(int(m_rows.size()) - 1, FixtureTypeColumn), {Qt::DisplayRole});
}

CachedProfile const* AvailableProfilesModel::indexToCachedProfile(QModelIndex const& index) const
{
    AvailableProfile const* const row = indexToProfile(index);
    return row && row->profile ? row->profile.get() : nullptr;
}

AvailableProfilesModel::AvailableProfile const* AvailableProfilesModel::indexToProfile(QModelIndex const& index) const
{
    // The sign is tested before the cast, because a negative row would turn into a huge unsigned
    // number.
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_rows.size())
        return nullptr;
    return &m_rows[size_t(index.row())];
}

int AvailableProfilesModel::rowCount(QModelIndex const& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AvailableProfilesModel::columnCount(QModelIndex const& parent) const
{
    // The constant has to match the Column enumeration, whose values run from 0 to 5.
    return parent.isValid() ? 0 : columns;
}

QVariant AvailableProfilesModel::data(QModelIndex const& index, int role) const
{
    AvailableProfile const* const row = indexToProfile(index);
    if (!row)
        return QVariant();
    // Notes also serve as their own tooltip, so a long note can be read in full when its cell is
    // too narrow.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && index.column() == NotesColumn))
        return row->displayData(index.column());
    return QVariant();
}

QVariant AvailableProfilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Sections are numbered by the same enumeration as the cells, which keeps titles and values in
    // step.
    switch (section) {
    case NameColumn:
        return tr("Name");
    case CreationDateColumn:
        return tr("Creation date");
    case FixtureTypeColumn:
        return tr("Fixture Type");
    case FirmwareColumn:
        return tr("Firmware version");
    case MissingModesColumn:
        return tr("Missing operating modes");
    case NotesColumn:
        return tr("Notes");
    default:
        return QVariant();
    }
}

} // namespace Solvenor::Models
