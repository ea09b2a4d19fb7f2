#pragma once

#include <gorvik_core/bitvector_fwd.h>

class QAbstractItemModel;
class QModelIndex;

// A mixin for item models that keep changed rows as bit vectors: reports the
// changed rows with one dataChanged per run of adjacent rows. The model
// implements emitDataChanged() by emitting its own signal.
class ModelHelper
{
public:
    virtual ~ModelHelper() = default;

    virtual void emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight) = 0;

    // -1 stands for column 0 as the first column and for the model's last
    // column as the last; a set with no set bit causes no call.
    void emitBatchedDataChanged(QAbstractItemModel* model, bitvector const& rows, int firstColumn, int lastColumn);
};
