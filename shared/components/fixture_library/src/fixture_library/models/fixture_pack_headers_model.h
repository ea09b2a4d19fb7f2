#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <QAbstractItemModel>

#include <vector>

class FixtureLibraryData;

using FixturePackIdVec = std::vector<FixturePack::Id>;

// The loaded fixture packs in priority order, one row per pack with its
// header facts, for the fixture packs page. Rows can be dragged to reorder
// the packs, but the model never changes the order: a drop asks for the new
// order through reorderPacksRequest and whoever applies it resets the model.
// Reads the library's pack records on every call; owned with the library's
// other models and used on the GUI thread.
class FixturePackHeadersModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, FirmwareColumn, IssueColumn, StatusColumn, SourceColumn, DateColumn, CommentColumn };
    static constexpr int columns = 7;
    static constexpr int packIdRole = Qt::UserRole;

    explicit FixturePackHeadersModel(FixtureLibraryData const& data);

    void invalidate();

    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& index) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    // The caller owns the result.
    QMimeData* mimeData(QModelIndexList const& indexes) const override;
    bool canDropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
        QModelIndex const& parent) const override;
    // False, and no request, for data of another format, an empty row list
    // or a row outside the present order.
    bool dropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
        QModelIndex const& parent) override;

signals:
    // newOrder is the whole order after the move; droppedPack the dragged
    // pack that stood highest before it.
    void reorderPacksRequest(FixturePackIdVec newOrder, FixturePack::Id droppedPack);

private:
    FixtureLibraryData const& m_data;
};
