#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <functional>

class QAbstractItemModel;
class QModelIndex;

// Turning a set of rows of a flat model (bit r for row r under the root) into
// one call per run of adjacent rows. A set with no set bit causes no call.
namespace Gorvik {

// Calls fn(index(first, firstColumn), index(last, lastColumn)) per run, in
// ascending order; -1 stands for column 0 as the first column and for the
// model's last column as the last.
void forModelIndexes(QAbstractItemModel* model, bitvector const& rows, int firstColumn, int lastColumn,
                     std::function<void(QModelIndex const&, QModelIndex const&)> const& fn);

// Calls fn(first, last) per run, in ascending order, each run shifted down by
// the rows reported before it: the callee removes the rows run by run and
// every row number is valid when it is used.
void removeModelRows(bitvector const& rows, std::function<void(unsigned int, unsigned int)> const& fn);

} // namespace Gorvik
