#pragma once

#include "add_fixture_proxy_model.h"

#include <halcyte_objects/vocabulary/domain_enums.h>

// The add-fixture filter restricted to the types of one fixture class, for
// the "Change Type" dialog, which makes and owns one per dialog. Shows
// nothing while the class filter is -1 (none or a mixed selection). GUI
// thread only.
class ChangeFixtureTypeProxyModel : public AddFixtureProxyModel
{
    Q_OBJECT

public:
    static constexpr qint32 noClass = -1;

    using AddFixtureProxyModel::AddFixtureProxyModel;
    ~ChangeFixtureTypeProxyModel() override;

    // Re-filters only on a change; noClass shows nothing.
    void setClassFilter(FixtureClass fixtureClass);
    qint32 classFilter() const { return m_classFilter; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    qint32 m_classFilter = noClass;
};
