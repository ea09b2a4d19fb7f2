/*
 * Passes a row when the installed fixture library says that the row's key supports the set
 * platform and receiver card. Both setters store their value and then call invalidateFilter, which
 * makes Qt test the source rows again; without that call views would keep showing the rows chosen
 * for the old setting.
 */
#include "fixture_list_filter_model.h"

#include "library_model_roles.h"

#include <fixture_library/fixture_library.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

void FixtureListFilterModel::setAllowedPlatformFilter(PlatformKey const& platform)
{
    m_platform = platform;
    invalidateFilter();
}

void FixtureListFilterModel::setCardType(CardType cardType)
{
    m_cardType = cardType;
    invalidateFilter();
}

bool FixtureListFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    // A part equal to -1 counts as not set, and one such part is enough to hide every row.
    if (m_platform.fpgaType == FpgaType(-1) || m_platform.cardType == CardType(-1)
        || m_platform.physicalLayer == PhysicalLayerType(-1))
        return false;
    FixtureLibrary const* fixtureLibrary = FixtureLibrary::pInstance.get();
    if (!fixtureLibrary)
        return false;
    QVariant const value = sourceModel()->index(sourceRow, 0, sourceParent).data(LibraryModelRoles::keyRole);
    FixTemplateKey const key
        = value.canConvert<FixTemplateKey>() ? value.value<FixTemplateKey>() : FixTemplateKey(0xFFFF, 0xFF, 0xFF);
    return fixtureLibrary->fixtureKeySupportsPlatform(key, m_platform, m_cardType);
}
