/*
 * Flattens the library view's two levels, manufacturers with fixtures below them, into one vector
 * of template pointers. The view's signals drive rebuild, which looks each key up in the installed
 * library; rowCount, indexForKey and data then work from the vector alone, apart from the
 * manufacturer's name, which is fetched on each call. The pointers are not owned, so they must not
 * be used once the library has dropped its templates.
 */
#include "fixture_list_model.h"

#include "fixture_library_model.h"
#include "library_model_roles.h"

#include <fixture_library/fixture_library.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QDebug>

// Nothing is read here, so the list stays empty until the library view first signals or rebuild is
// called directly.
FixtureListModel::FixtureListModel(FixtureLibraryModel const& library)
    : m_library(library)
{
    LibraryModelRoles::registerMetaTypes();
    connect(&library, &QAbstractItemModel::modelReset, this, &FixtureListModel::rebuild);
    connect(&library, &QAbstractItemModel::rowsInserted, this, &FixtureListModel::rebuild);
    connect(&library, &QAbstractItemModel::rowsRemoved, this, &FixtureListModel::rebuild);
}

void FixtureListModel::rebuild()
{
    // The reset must open before the vector is cleared, so that views give up their indexes while
    // the old rows still exist.
    beginResetModel();
    m_templates.clear();
    FixtureLibrary const* fixtureLibrary = FixtureLibrary::pInstance.get();
    for (int row = 0; row < m_library.rowCount(); ++row) {
        QModelIndex const manufacturer = m_library.index(row, 0);
        for (int child = 0; child < m_library.rowCount(manufacturer); ++child) {
            QVariant const value = m_library.index(child, 0, manufacturer).data(LibraryModelRoles::keyRole);
            FixTemplateKey const key
                = value.canConvert<FixTemplateKey>() ? value.value<FixTemplateKey>() : FixTemplateKey(0xFFFF, 0xFF, 0xFF);
            // Without an installed library each key counts as not found, and the list ends up
            // empty.
            FixtureTemplate const* fixtureTemplate = fixtureLibrary ? fixtureLibrary->getFixtureTemplate(key) : nullptr;
            if (fixtureTemplate) {
                m_templates.push_back(fixtureTemplate);
            } else {
                quint32 const word = quint32(key.manufacturerId) << 16 | quint32(key.familyId) << 8 | key.productId;
                qDebug().noquote() << "Failed to find fixture template for key " + QString::number(word, 16);
            }
        }
    }
    endResetModel();
}

QModelIndex FixtureListModel::indexForKey(FixTemplateKey const& key, int column) const
{
    // A linear search that reads the key from each template. A list model has one column, so any
    // column but 0 gives an invalid index even when the key is found.
    for (size_t row = 0; row < m_templates.size(); ++row) {
        if (m_templates[row]->key() == key)
            return index(int(row), column);
    }
    return {};
}

int FixtureListModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_templates.size());
}

QVariant FixtureListModel::data(QModelIndex const& index, int role) const
{
    // The row is checked against the vector itself, since an index kept from before a rebuild may
    // lie past the new end.
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_templates.size())
        return {};
    FixtureTemplate const* fixtureTemplate = m_templates[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        FixtureLibrary const* fixtureLibrary = FixtureLibrary::pInstance.get();
        QString const manufacturer
            = fixtureLibrary ? fixtureLibrary->getManufacturerName(fixtureTemplate->key().manufacturerId) : QString();
        return manufacturer + QLatin1Char(' ') + fixtureTemplate->name();
    }
    case LibraryModelRoles::keyRole:
        return QVariant::fromValue(fixtureTemplate->key());
    case LibraryModelRoles::fixtureClassRole:
        return QVariant::fromValue(fixtureTemplate->fixtureClass());
    default:
        return {};
    }
}
