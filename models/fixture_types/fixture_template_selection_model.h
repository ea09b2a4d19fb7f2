#pragma once

#include <gorvik_widgets/selection/selection_model_bridge.h>

#include <gorvik_core/bitvector.h>

#include <QAbstractItemModel>
#include <QPointer>

// Ties a view of the project's fixture types (a FixtureTemplateProxyModel
// or the model itself) to the application's selection of fixture types
// (array 1); types that leave the view leave the selection first. Made by
// the panels that list fixture types; GUI thread only.
class FixtureTemplateSelectionModel : public SelectionModelBridge
{
    Q_OBJECT

public:
    // The capacity of the fixture-type array.
    static constexpr std::size_t capacity = 128;

    FixtureTemplateSelectionModel(QAbstractItemModel* model, QObject* parent);
    ~FixtureTemplateSelectionModel() override;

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
    // The view's model may go before this bridge.
    QPointer<QAbstractItemModel> m_model;
    bitvector m_ids;
};
