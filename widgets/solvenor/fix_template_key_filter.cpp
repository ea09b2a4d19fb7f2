/*
 * Decides for each row of the profile table whether it shows, by comparing its profile's fixture
 * type with one key number.
 */
#include "fix_template_key_filter.h"

#include "available_profiles_model.h"
#include "fix_template_key_number.h"

#include <halcyte_objects/solvenor/cached_profile.h>

namespace Solvenor::Models {

FixTemplateKeyFilter::FixTemplateKeyFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void FixTemplateKeyFilter::setSourceModel(AvailableProfilesModel* profiles)
{
    // Set before the base call, since filterAcceptsRow rejects rows under a specific key while
    // this is null.
    m_profiles = profiles;
    QSortFilterProxyModel::setSourceModel(profiles);
}

void FixTemplateKeyFilter::setFilter(quint32 key)
{
    if (key == m_filter)
        return;
    // Stored first, because invalidateFilter makes the rows be judged against it again.
    m_filter = key;
    invalidateFilter();
}

bool FixTemplateKeyFilter::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (m_filter == KeyNumbers::noType)
        return true;
    if (!m_profiles)
        return false;
    CachedProfile const* const profile = m_profiles->indexToCachedProfile(m_profiles->index(sourceRow, 0, sourceParent));
    return profile && KeyNumbers::filterAccepts(m_filter, profile->metadata().fixtureType);
}

} // namespace Solvenor::Models
