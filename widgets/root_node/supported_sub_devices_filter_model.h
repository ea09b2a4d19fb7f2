#pragma once

#include <QSortFilterProxyModel>

// Narrows the supported sub-fixture types to one group while switched on,
// so that a port offers only types that may share it with its devices.
class SupportedSubDevicesFilterModel : public QSortFilterProxyModel
{
public:
    explicit SupportedSubDevicesFilterModel(QObject* parent = nullptr);

    // -1 (no group) matches no type.
    void setGroup(unsigned int group);
    unsigned int group() const { return m_group; }
    void setFilterEnabled(bool enabled);
    bool isFilterEnabled() const { return m_enabled; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    unsigned int m_group = 0xFFFFFFFF;
    bool m_enabled = false;
};
