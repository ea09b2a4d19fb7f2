#pragma once

#include <QSortFilterProxyModel>

// The list of target types behind the per-colour combo boxes of the
// targets form: it hides "Match Input" (of the primaries or of the white)
// unless the overall target type is "Match Input", so that a single colour
// is never offered a choice that only the whole set can make. Owned by the
// targets form; GUI thread only.
class TargetsTypeFilterModel : public QSortFilterProxyModel
{
public:
    explicit TargetsTypeFilterModel(QObject* parent = nullptr);
    ~TargetsTypeFilterModel() override;

    bool isMatchInputVisible() const { return m_matchInputVisible; }
    // Re-filters only on a change.
    void setMatchInputVisible(bool visible);

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    bool m_matchInputVisible = false;
};
