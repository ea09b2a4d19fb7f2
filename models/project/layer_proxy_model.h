#pragma once

#include <QIdentityProxyModel>

// The layers list as the layers panel shows it, over the sorted layers: the
// current layer's name marked " (Current)", a check box per layer for its
// visibility, renaming in place and reordering by drag and drop. Every edit
// is one undoable command; the rows follow the database's change. The drag
// payload, of type "application/layer_mime_data.list", is a QDataStream
// holding the dragged layer's id in decimal as one QString. Owned by the
// layer property model; GUI thread only.
class LayerProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int noLayer = 0xFFFFFFFF;

    explicit LayerProxyModel(QObject* parent = nullptr);
    ~LayerProxyModel() override;

    static QString mimeType();

    // Repaints every row when the id changes.
    void setCurrentLayerId(unsigned int layerId);
    unsigned int currentLayerId() const { return m_currentLayerId; }

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(QModelIndexList const& indexes) const override;
    bool canDropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
                         QModelIndex const& parent) const override;
    bool dropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
                      QModelIndex const& parent) override;

private:
    unsigned int m_currentLayerId = noLayer;
};
