#pragma once

#include <QSortFilterProxyModel>

#include <set>

class AllFixPacksModel;
class FixAndPackKey;
enum class FixtureClass : int;

// A sorted, filtered view of every pack's fixture entries: an entry shows
// when acceptFixture says so, and a manufacturer exactly when at least one
// of its entries shows. Manufacturers and entries sort by name in
// case-insensitive natural order. Rebuilds its visible manufacturers
// whenever its source resets or gains or loses rows. GUI thread only.
class AllPacksFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AllPacksFilterModel(AllFixPacksModel* source);

    void rebuildVisibleManufacturers();
    // Whether acceptFixture takes the entry at a source index; missing or
    // mistyped roles read as the all-ones key, the null pack and class 0.
    bool isFixtureVisible(QModelIndex const& sourceIndex) const;
    bool isManufacturerVisible(unsigned short id) const;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

    virtual bool acceptFixture(FixAndPackKey const& key, FixtureClass fixtureClass) const = 0;

private:
    std::set<unsigned short> m_visibleManufacturers;
};
