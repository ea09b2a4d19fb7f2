/*
 * Turns a set of changed rows into index pairs through Gorvik::forModelIndexes() and hands each
 * pair to the virtual emitDataChanged(), which the concrete model implements.
 */
#include "model_helper.h"

#include "model_row_runs.h"

#include <QAbstractItemModel>

void ModelHelper::emitBatchedDataChanged(QAbstractItemModel* model, bitvector const& rows, int firstColumn,
                                         int lastColumn)
{
    Gorvik::forModelIndexes(model, rows, firstColumn, lastColumn,
                            [this](QModelIndex const& topLeft, QModelIndex const& bottomRight) {
                                emitDataChanged(topLeft, bottomRight);
                            });
}
