#include "change_fixture_type_proxy_model.h"

#include <fixture_library/models/library_model_roles.h>

ChangeFixtureTypeProxyModel::~ChangeFixtureTypeProxyModel() = default;

void ChangeFixtureTypeProxyModel::setClassFilter(FixtureClass fixtureClass)
{
    qint32 const value = static_cast<qint32>(fixtureClass);
    if (value == m_classFilter)
        return;
    m_classFilter = value;
    invalidateFilter();
}

bool ChangeFixtureTypeProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (m_classFilter == noClass || !sourceModel())
        return false;
    QModelIndex const index = sourceModel()->index(sourceRow, 0, sourceParent);
    // Type rows sit under a grouping row.
    if (index.parent().isValid()) {
        QVariant value = index.data(LibraryModelRoles::fixtureClassRole);
        qint32 fixtureClass = 0;
        if (value.userType() == qMetaTypeId<FixtureClass>())
            fixtureClass = static_cast<qint32>(value.value<FixtureClass>());
        else if (value.convert(QMetaType::Int))
            fixtureClass = value.toInt();
        if (fixtureClass != m_classFilter)
            return false;
    }
    // A grouping row stays only while a type of the class shows under it;
    // the plain descendant test would keep it for types of any class.
    if (!index.parent().isValid()) {
        int const children = sourceModel()->rowCount(index);
        for (int child = 0; child < children; ++child) {
            if (filterAcceptsRow(child, index))
                return true;
        }
        return filterAcceptsCurrentRow(sourceRow, sourceParent);
    }
    return parentHasAcceptedChildren(sourceRow, sourceParent) || filterAcceptsCurrentRow(sourceRow, sourceParent);
}
