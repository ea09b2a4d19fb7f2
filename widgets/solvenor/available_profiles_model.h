#pragma once

#include <appengine/parts/available_profiles.h>

#include <archive/object_ptr.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class FixtureLibrary;
class FixtureTemplate;

namespace Solvenor::Models {

// Every cached profile of the open project as one table row, in the order
// the profiles arrived: name, creation date, fixture type, firmware,
// missing operating modes and notes. A row holds its profile, so that it
// stays readable until the row goes; the type name follows library changes,
// the missing modes are read once. Made by the user-interface core for the
// open project; GUI thread only.
class AvailableProfilesModel : public QAbstractTableModel, public AvailableProfiles
{
    Q_OBJECT

public:
    enum Column { NameColumn, CreationDateColumn, FixtureTypeColumn, FirmwareColumn, MissingModesColumn, NotesColumn };
    static constexpr int columns = 6;

    struct AvailableProfile {
        Archive::ConstObjectPtr<CachedProfile> profile;
        QString typeName;
        QString missingModes;

        QVariant displayData(int column) const;
    };

    // Filled from the cached-profile array of the current database, if any.
    AvailableProfilesModel(FixtureLibrary const& library, QObject* parent = nullptr);
    ~AvailableProfilesModel() override;

    // The table behind the engine's profile part; null for any other part.
    static AvailableProfilesModel* of(AvailableProfiles* profiles);

    void onProfileArrayChange(Archive::ArrayChange<CachedProfile> const& change) override;
    void refreshTypeNames() override;

    // Appends a row without telling the views; the caller does.
    void addProfile(Archive::ConstObjectPtr<CachedProfile> const& profile, QString const& typeName,
                    FixtureTemplate const* fixtureTemplate);

    // Null for an invalid index, a row out of range or an empty handle.
    CachedProfile const* indexToCachedProfile(QModelIndex const& index) const;
    AvailableProfile const* indexToProfile(QModelIndex const& index) const;
    FixtureLibrary const& library() const { return m_library; }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Sent for each profile taken in, just before its row is appended.
    void newProfile(quint32 profileFixTemplateKey);

private:
    FixtureLibrary const& m_library;
    std::vector<AvailableProfile> m_rows;
};

} // namespace Solvenor::Models
