#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QSortFilterProxyModel>

// The project's fixture types of chosen classes, in natural name order (a
// name ending in 9 before the same name ending in 10). Nothing shows until
// a class is added. Made by the panels that list fixture types; GUI thread
// only.
class FixtureTemplateProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FixtureTemplateProxyModel(QObject* parent = nullptr);
    ~FixtureTemplateProxyModel() override;

    // Bit n of the mask stands for class n (taken modulo 32); re-filters only on a change.
    void setFixtureClassInMask(FixtureClass fixtureClass, bool shown);
    quint32 classMask() const { return m_classMask; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    quint32 m_classMask = 0;
};
