#pragma once

#include <gorvik_widgets/selection/id_set_selection_bridge.h>

class PanelFilterModel;

// Ties the device table (the panel filter model) to the application's
// selection of panels (array 6): clicks select panels, panels selected
// elsewhere show as selected rows, and a panel whose row leaves the view
// leaves the selection. Made by the platform configuration, which hands it
// the selection changes; GUI thread only.
class PanelSelectionModel : public IdSetSelectionBridge
{
    Q_OBJECT

public:
    // One bit per slot of the panel array.
    static constexpr std::size_t panelCapacity = 2048;

    PanelSelectionModel(PanelFilterModel* model, QObject* parent);
    ~PanelSelectionModel() override;

protected:
    QModelIndex getIndex(unsigned int arrayId, unsigned int objectId) override;
    unsigned int objectIdOf(QModelIndex const& index) const override;
    void selectObject(unsigned int id, SelectionManager::Flags flags) override;
    void selectObjects(bitvector const& ids, SelectionManager::Flags flags) override;
    void clearObjects() override;

private:
    PanelFilterModel* m_filterModel;
};
