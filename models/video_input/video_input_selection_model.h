#pragma once

#include <gorvik_widgets/selection/id_set_selection_bridge.h>

// Ties a view of the video inputs (a VideoInputProxyModel, or the model
// itself) to the application's selection of video inputs (array 8). The
// "None" row is never selected, and inputs that leave the view leave the
// selection. Made by the platform configuration; GUI thread only.
class VideoInputSelectionModel : public IdSetSelectionBridge
{
    Q_OBJECT

public:
    VideoInputSelectionModel(QAbstractItemModel* model, QObject* parent);
    ~VideoInputSelectionModel() override;

protected:
    QModelIndex getIndex(unsigned int arrayId, unsigned int objectId) override;
    unsigned int objectIdOf(QModelIndex const& index) const override;
    void selectObject(unsigned int id, SelectionManager::Flags flags) override;
    void selectObjects(bitvector const& ids, SelectionManager::Flags flags) override;
    void clearObjects() override;
};
