#pragma once

#include <gorvik_widgets/models/archive_object_model.h>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The project's canvas layers as list rows, in ascending layer id: the
// stored name for display and for editing, the layer id under
// ObjectIdRole. Filled when a project opens, emptied when it closes and kept
// in step with the layer array's committed changes; a change of a layer's
// visibility or place also refreshes its row, so that views over it re-sort
// and repaint. Owned by the layer property model; GUI thread only.
class LayerModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit LayerModel(QObject* parent = nullptr);
    ~LayerModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
};
