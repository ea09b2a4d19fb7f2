#pragma once

#include <QSortFilterProxyModel>

class FixtureLibrary;

// The library's tree of manufacturers and fixture types, optionally without
// the types the open project does not use (and the manufacturers left with
// none). The source-pack cell of a sub-device cannot be edited: its pack
// follows its root node.
class FixtureLibraryFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    FixtureLibraryFilterModel(FixtureLibrary& library, QObject* parent = nullptr);
    ~FixtureLibraryFilterModel() override;

    bool unusedTypesHidden() const { return m_hideUnused; }
    // Filters again; false when the flag already had the value.
    bool setUnusedTypesHidden(bool hidden);

    Qt::ItemFlags flags(QModelIndex const& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    bool typeRowUsed(QModelIndex const& sourceIndex) const;

    FixtureLibrary& m_library;
    bool m_hideUnused = false;
};
