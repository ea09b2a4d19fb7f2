/*
 * Both functions let batchedCallback() split the bit set into runs with an inclusive last row,
 * then translate each run for the caller, one into model indexes and the other into shifted row
 * numbers.
 */
#include "model_row_runs.h"

#include <gorvik_core/bitvector.h>

#include <QAbstractItemModel>

namespace Gorvik {

void forModelIndexes(QAbstractItemModel* model, bitvector const& rows, int firstColumn, int lastColumn,
                     std::function<void(QModelIndex const&, QModelIndex const&)> const& fn)
{
    if (rows.none())
        return;
    if (firstColumn == -1)
        firstColumn = 0;
    if (lastColumn == -1)
        lastColumn = model->columnCount() - 1;
    batchedCallback(rows, [&](unsigned long first, unsigned long last) {
        fn(model->index(static_cast<int>(first), firstColumn), model->index(static_cast<int>(last), lastColumn));
    });
}

void removeModelRows(bitvector const& rows, std::function<void(unsigned int, unsigned int)> const& fn)
{
    // Counts the rows already reported. For bits 2, 3 and 6 the calls are (2, 3) and then (4, 4),
    // since row 6 has moved up by two once the first run is gone.
    unsigned long removed = 0;
    batchedCallback(rows, [&](unsigned long first, unsigned long last) {
        fn(static_cast<unsigned int>(first - removed), static_cast<unsigned int>(last - removed));
        removed += last - first + 1;
    });
}

} // namespace Gorvik
