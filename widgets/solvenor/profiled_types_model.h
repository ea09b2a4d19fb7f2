#pragma once

#include <appengine/parts/profiled_types.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QAbstractItemModel>
#include <QString>

#include <vector>

class FixtureLibrary;

namespace Solvenor::Models {

// The fixture types that have at least one cached profile, as a tree of
// manufacturers (in the order they first appeared) above their types. Each
// type counts its profiles and leaves the tree with its last one; a
// manufacturer leaves with its last type. Child indexes carry their
// manufacturer's row as internal id; top-level ones carry 0xFFFFFFFF. Made
// by the user-interface core for the open project; GUI thread only.
class ProfiledTypesModel : public QAbstractItemModel, public ProfiledTypes
{
    Q_OBJECT

public:
    static constexpr int keyRole = Qt::UserRole + 1;

    struct TypeEntry {
        FixTemplateKey key;
        QString name;
        int count = 0;
    };

    struct ManufacturerEntry {
        quint16 id = 0;
        QString name;
        std::vector<TypeEntry> types;

        TypeEntry* type(FixTemplateKey const& key);
        TypeEntry& addType(FixTemplateKey const& key, FixtureLibrary const& library);
    };

    // Filled from the cached-profile array of the current database, if any.
    ProfiledTypesModel(FixtureLibrary const& library, QObject* parent = nullptr);
    ~ProfiledTypesModel() override;

    void onProfileArrayChange(Archive::ArrayChange<CachedProfile> const& change) override;
    void refreshTypeNames() override;

    void addFixture(FixTemplateKey const& key);
    void removeFixture(FixTemplateKey const& key);

    bool isManufacturerItem(QModelIndex const& index) const;
    ManufacturerEntry const* manufacturer(QModelIndex const& index) const;
    TypeEntry const* type(QModelIndex const& index) const;

    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& child) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

private:
    ManufacturerEntry* manufacturer(quint16 id);
    ManufacturerEntry& addManufacturer(quint16 id);

    FixtureLibrary const& m_library;
    std::vector<ManufacturerEntry> m_manufacturers;
};

} // namespace Solvenor::Models
