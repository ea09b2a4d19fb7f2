#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QPointer>

#include <vector>

class IdChangeSet;
class LayerModel;
class LayerProxyModel;
class ObjectCreatedEvent;
class QAction;
class QState;
class QWidget;
class StateMachine;

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The current layer of the canvas: the layer new fixtures go to, held as
// property 0 (the layer's id, 0xFFFFFFFF for none). From project open to
// close it is always a layer of the project or none: opening picks the
// layer with the lowest id, removing the current layer picks again, a layer
// inserted while none is current becomes current, a newly created layer
// becomes current, and so does the one layer that newly selected fixtures
// all lie on. It owns the layers list models, the add and remove actions
// (0 and 1; both disabled while fixtures are associated or the on-screen
// colour adjustment runs, remove also for the last layer) and the layers
// panel, which it hands to the layers popover. Owned by the platform
// configuration; GUI thread only.
class LayerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int noLayer = 0xFFFFFFFF;
    static constexpr unsigned int layerCapacity = 999;

    // Without a state machine the actions follow only the layers.
    explicit LayerPropertyModel(QObject* parent = nullptr);
    LayerPropertyModel(StateMachine& stateMachine, QObject* parent);
    ~LayerPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // Always false, as for every property model that reports its change
    // through valueChanged.
    bool setValue(int propertyId, QVariant const& value) override;
    // 0 add, 1 remove; null for others.
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened();
    void onProjectClosed();
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Only for events of the layer array.
    void objectCreatedEvent(ObjectCreatedEvent* event);

    unsigned int currentLayerId() const { return m_currentLayerId; }
    int layerCount() const { return m_layerCount; }
    LayerModel* layerModel() const { return m_layerModel; }
    // The list the layers panel shows.
    LayerProxyModel* layerList() const { return m_layerList; }
    // Null without an installed panel maker, or once the panel is gone.
    QWidget* layersPanel() const;

public slots:
    void addLayer();
    void removeLayer();
    void validateActions();
    void setFirstLayerAsCurrent();
    void refreshLayerName();

private:
    void construct(StateMachine* stateMachine);
    void createActions();
    void createStates(StateMachine& stateMachine);

    bool m_inAssociateFixtureState = false;
    bool m_inColourAdjustmentState = false;
    unsigned int m_currentLayerId = noLayer;
    int m_layerCount = 0;
    LayerModel* m_layerModel = nullptr;
    LayerProxyModel* m_layerList = nullptr;
    QPointer<QWidget> m_layersPanel;
    // The states added under the machine's states to follow them.
    std::vector<QPointer<QState>> m_addedStates;
    QAction* m_addAction = nullptr;
    QAction* m_removeAction = nullptr;
};
