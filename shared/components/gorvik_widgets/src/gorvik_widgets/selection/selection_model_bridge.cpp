/*
 * Keeps a view's selection and the application's selection in step, in both directions. A select()
 * or clear() from the view is passed to the subclass hooks, with Qt's command turned into manager
 * flags, and then applied to the view by Qt's own implementation. handleSelectionChange() goes the
 * other way, mapping changed object ids to rows. m_busy is set while either direction runs; a
 * select() or clear() that arrives meanwhile updates the view alone, and handleSelectionChange()
 * does nothing.
 */
#include "selection_model_bridge.h"

#include <QScopedValueRollback>

SelectionModelBridge::SelectionVisitor::SelectionVisitor(SelectionModelBridge& bridge)
    : m_bridge(bridge)
{
}

bool SelectionModelBridge::SelectionVisitor::visit(unsigned int arrayId)
{
    return m_bridge.visit(arrayId);
}

void SelectionModelBridge::SelectionVisitor::visit(unsigned int arrayId, unsigned int objectId)
{
    QModelIndex const index = m_bridge.getIndex(arrayId, objectId);
    if (!index.isValid())
        return;
    // Rows are grouped by parent, because a selection range can only span rows under one parent.
    Gorvik::safeBitvectorSet(m_rows[index.parent()], static_cast<unsigned int>(index.row()), true);
}

void SelectionModelBridge::SelectionVisitor::updateSelectionModel(QItemSelectionModel& model,
                                                                  QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    for (auto const& [parent, rows] : m_rows)
        m_bridge.buildItemSelection(parent, rows, selection);
    model.select(selection, command);
}

SelectionModelBridge::SelectionModelBridge(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

SelectionModelBridge::~SelectionModelBridge() = default;

void SelectionModelBridge::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // A change that began in this view may come back here while select() or clear() is still
    // running, and those update the view themselves.
    if (m_busy)
        return;
    QScopedValueRollback<bool> const busy(m_busy, true);
    SelectionVisitor off(*this);
    deselected.visit(off);
    // Deselection goes first, so a row that both sets map to ends up selected. The Rows flag
    // widens the ranges, built on column 0, to whole rows.
    off.updateSelectionModel(*this, Deselect | Rows);
    SelectionVisitor on(*this);
    selected.visit(on);
    on.updateSelectionModel(*this, Select | Rows);
}

void SelectionModelBridge::buildItemSelection(QModelIndex const& parent, bitvector const& rows,
                                              QItemSelection& selection) const
{
    QAbstractItemModel const* const itemModel = model();
    if (!itemModel)
        return;
    // Each run of neighbouring rows becomes one range with both ends included: rows 1, 2, 3 and 7
    // give 1 to 3 and 7 to 7.
    batchedCallback(rows, [&](unsigned long first, unsigned long last) {
        selection.append(QItemSelectionRange(itemModel->index(static_cast<int>(first), 0, parent),
                                             itemModel->index(static_cast<int>(last), 0, parent)));
    });
}

void SelectionModelBridge::clear()
{
    if (m_busy) {
        QItemSelectionModel::clear();
        return;
    }
    QScopedValueRollback<bool> const busy(m_busy, true);
    clearSelection();
    // The view's clear goes on through select(); the flag keeps it from
    // reaching the manager a second time.
    QItemSelectionModel::clear();
}

void SelectionModelBridge::select(QModelIndex const& index, QItemSelectionModel::SelectionFlags command)
{
    if (!command || m_busy) {
        QItemSelectionModel::select(index, command);
        return;
    }
    QScopedValueRollback<bool> const busy(m_busy, true);
    SelectionManager::Flags flags;
    // A toggle is settled here from the view's state, since the manager's one-object select()
    // ignores Deselect when Select is set. The view must therefore still be unchanged at this
    // point.
    if (command & Select)
        flags = SelectionManager::Select;
    else if (command & Toggle)
        flags = isSelected(index) ? SelectionManager::Deselect : SelectionManager::Select;
    else
        flags = SelectionManager::Deselect;
    if (command & Clear)
        flags |= SelectionManager::ClearFirst;
    select(index, flags);
    // Qt's one-index select goes on through the range select; the flag keeps
    // it from reaching the manager a second time.
    QItemSelectionModel::select(index, command);
}

void SelectionModelBridge::select(QItemSelection const& selection, QItemSelectionModel::SelectionFlags command)
{
    if (!command || m_busy) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    QScopedValueRollback<bool> const busy(m_busy, true);
    SelectionManager::Flags flags;
    if (command & Select)
        flags = SelectionManager::Select;
    else if (command & Toggle)
        flags = SelectionManager::Select | SelectionManager::Deselect; // the manager toggles each id
    else
        flags = SelectionManager::Deselect;
    if (command & Clear)
        flags |= SelectionManager::ClearFirst;

    bitvector rows(model() ? static_cast<std::size_t>(model()->rowCount()) : 0);
    beginSelect();
    QModelIndexList const indexes = selection.indexes();
    QModelIndex const reference = indexes.isEmpty() ? QModelIndex() : indexes.first().parent();
    for (QModelIndex const& index : indexes) {
        // Rows of one parent only: a mixed selection selects no rows in the view.
        if (!index.model() || index.parent() != reference) {
            rows.reset();
            break;
        }
        // indexes() lists cells, so a row with four selected columns comes up four times and sets
        // the same bit again. A row the subclass refuses stays out of the view's selection.
        if (addToSelect(index))
            Gorvik::safeBitvectorSet(rows, static_cast<unsigned int>(index.row()), true);
    }
    QItemSelection accepted;
    buildItemSelection(reference, rows, accepted);
    // Takes the flags by reference: if a subclass adds ClearFirst, the view's command below gets
    // Clear as well.
    endSelect(flags);
    if (flags & SelectionManager::ClearFirst)
        command |= Clear;
    QItemSelectionModel::select(accepted, command);
}
