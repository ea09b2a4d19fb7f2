#pragma once

#include <halcyte_objects/fixture_template/platform_key.h>

#include <QSortFilterProxyModel>

// The fixture types of a fixture list that run on one platform, as the
// installed fixture library judges it for the set receiver card. Shows
// nothing until a platform with all three parts set is given. GUI thread
// only.
class FixtureListFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setAllowedPlatformFilter(PlatformKey const& platform);
    PlatformKey const& allowedPlatform() const { return m_platform; }
    // The receiver card the platform test is made for; Unknown at first.
    void setCardType(CardType cardType);
    CardType cardType() const { return m_cardType; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    PlatformKey m_platform;
    CardType m_cardType = CardType::Unknown;
};
