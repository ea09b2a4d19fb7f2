/*
 * Filters fixture types by a bit mask of classes and sorts them by their stored names. Changing
 * the mask re-runs filterAcceptsRow over the source rows, and lessThan orders the accepted ones.
 */
#include "fixture_template_proxy_model.h"
#include "fixture_template_model.h"

#include <fixture_library/models/library_model_roles.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <gorvik_core/natural_ordering.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

namespace {

quint32 fixtureTemplateClassBit(FixtureClass fixtureClass)
{
    // Class 3 gives 1 << 3 = 8. The modulo keeps the shift below 32, beyond which it would be
    // undefined, so classes 1 and 33 would share bit 1.
    return 1u << (static_cast<quint32>(fixtureClass) % 32u);
}

} // namespace

FixtureTemplateProxyModel::FixtureTemplateProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // Without a sort column the proxy would keep the source order, and lessThan would go unused.
    sort(0, Qt::AscendingOrder);
}

FixtureTemplateProxyModel::~FixtureTemplateProxyModel() = default;

void FixtureTemplateProxyModel::setFixtureClassInMask(FixtureClass fixtureClass, bool shown)
{
    quint32 const bit = fixtureTemplateClassBit(fixtureClass);
    if (((m_classMask & bit) != 0) == shown)
        return;
    // With mask 1, showing class 3 gives 9 and hiding it again gives 1.
    m_classMask = shown ? (m_classMask | bit) : (m_classMask & ~bit);
    invalidateFilter();
}

bool FixtureTemplateProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QAbstractItemModel const* const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid() || !index.model())
        return false;
    QVariant value = index.data(FixtureTemplateModel::FixtureClassRole);
    // A row whose class is neither the enum type nor convertible to a number is filtered as a
    // plain Fixture.
    FixtureClass fixtureClass = FixtureClass::Fixture;
    if (value.userType() == qMetaTypeId<FixtureClass>())
        fixtureClass = value.value<FixtureClass>();
    else if (value.convert(QMetaType::Int))
        fixtureClass = static_cast<FixtureClass>(value.toInt());
    return (m_classMask & fixtureTemplateClassBit(fixtureClass)) != 0;
}

bool FixtureTemplateProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    if (left.isValid() && right.isValid()) {
        // Names are read from the archive by the row's id, not from the display text.
        Archive::ConstObjectPtr<FixtureTemplate> const leftTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, left.data(ArchiveObjectModel::ObjectIdRole).toUInt(),
                         Archive::CurrentDatabase));
        Archive::ConstObjectPtr<FixtureTemplate> const rightTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, right.data(ArchiveObjectModel::ObjectIdRole).toUInt(),
                         Archive::CurrentDatabase));
        if (leftTemplate && rightTemplate)
            return Gorvik::naturalOrdering(leftTemplate->name(), rightTemplate->name()) < 0;
    }
    // Reached when an index is invalid or either type is no longer stored; the base then compares
    // the rows' own data.
    return QSortFilterProxyModel::lessThan(left, right);
}
