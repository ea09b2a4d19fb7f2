#pragma once

#include <gorvik_widgets/selection/selection_model_bridge.h>

#include <gorvik_core/bitvector.h>

// Ties a view of the video inputs (a VideoInputProxyModel, or the model
// itself) to the application's selection of video inputs (array 8). The
// "None" row is never selected, and inputs that leave the view leave the
// selection. Made by the platform configuration; GUI thread only.
class VideoInputSelectionModel : public SelectionModelBridge
{
    Q_OBJECT

public:
    VideoInputSelectionModel(QAbstractItemModel* model, QObject* parent);
    ~VideoInputSelectionModel() override;

    using SelectionModelBridge::select;

public slots:
    void onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last);

protected:
    bool visit(unsigned int arrayId) override;
    QModelIndex getIndex(unsigned int arrayId, unsigned int objectId) override;
    void select(QModelIndex const& index, SelectionManager::Flags flags) override;
    void beginSelect() override;
    bool addToSelect(QModelIndex const& index) override;
    void endSelect(SelectionManager::Flags& flags) override;
    void clearSelection() override;

private:
    QAbstractItemModel* m_model;
    bitvector m_ids;
};
