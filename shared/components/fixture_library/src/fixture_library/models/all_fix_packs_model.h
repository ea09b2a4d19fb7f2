#pragma once

#include <QAbstractItemModel>
#include <QList>

class FixtureLibraryData;
class FixtureLibraryMultiIndex;
class FixtureTemplateCache;
class FixTemplateKey;

namespace FixtureLibraryDetail {
struct FixtureSource;
}

// Every fixture type of every loaded pack as a two-level tree: the fixture
// index's manufacturer rows, each with one entry row per (fixture key, pack)
// in fixture-and-pack order. Entries whose pack does not win their key show
// grey. Keeps no copy of the library's data: every answer reads the fixture
// index, the pack records and the template cache at the time of the call, so
// the library resets the model around every change. Owned with the library's
// other models and used on the GUI thread.
class AllFixPacksModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column {
        TypeColumn,
        FirmwareColumn,
        StatusColumn,
        ConfigVersionColumn,
        SourcePackColumn,
        ResolutionColumn,
        FrameRateColumn
    };
    static constexpr int columns = 7;
    // The internal id of a manufacturer row; an entry row's is its
    // manufacturer's row.
    static constexpr quintptr manufacturerRowId = 0xFFFFFFFF;

    AllFixPacksModel(FixtureTemplateCache const& cache, FixtureLibraryMultiIndex const& index,
        FixtureLibraryData const& data);

    // Every index that shows the key in the given column: the manufacturer's
    // row for a wildcard key, else one entry row per pack that offers it.
    QList<QModelIndex> indexesForKey(FixTemplateKey const& key, int column) const;
    void invalidate();
    void printContents() const;

    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& index) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

private:
    QVariant manufacturerData(unsigned int row, int column, int role) const;
    QVariant entryData(FixtureLibraryDetail::FixtureSource const& source, int column, int role) const;

    FixtureTemplateCache const& m_cache;
    FixtureLibraryMultiIndex const& m_index;
    FixtureLibraryData const& m_data;
};
