#pragma once

#include <gorvik_widgets/selection/selection_model_bridge.h>

#include <gorvik_core/bitvector.h>

class PanelFilterModel;

// Ties the device table (the panel filter model) to the application's
// selection of panels (array 6): clicks select panels, panels selected
// elsewhere show as selected rows, and a panel whose row leaves the view
// leaves the selection. Made by the platform configuration, which hands it
// the selection changes; GUI thread only.
class PanelSelectionModel : public SelectionModelBridge
{
    Q_OBJECT

public:
    // One bit per slot of the panel array.
    static constexpr std::size_t panelCapacity = 2048;

    PanelSelectionModel(PanelFilterModel* model, QObject* parent);
    ~PanelSelectionModel() override;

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
    PanelFilterModel* m_filterModel;
    bitvector m_ids;
};
