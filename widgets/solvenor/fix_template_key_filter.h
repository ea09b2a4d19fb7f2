#pragma once

#include <QSortFilterProxyModel>
#include <QtGlobal>

namespace Solvenor::Models {

class AvailableProfilesModel;

// Keeps the profiles of one fixture type, of one manufacturer (a key whose
// family or product is 0xFF) or of every type (0xFFFFFFFF, the start).
class FixTemplateKeyFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FixTemplateKeyFilter(QObject* parent = nullptr);

    void setSourceModel(AvailableProfilesModel* profiles);
    AvailableProfilesModel* profiles() const { return m_profiles; }
    // Filters again only when the key changed.
    void setFilter(quint32 key);
    quint32 filter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    using QSortFilterProxyModel::setSourceModel;

    quint32 m_filter = 0xFFFFFFFFu;
    AvailableProfilesModel* m_profiles = nullptr;
};

} // namespace Solvenor::Models
