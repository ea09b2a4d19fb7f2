#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

class IdChangeSet;
class ObjectCreatedEvent;

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The current layer of the canvas: the layer new fixtures go to, held as
// property 0 (the layer's id, 0xFFFFFFFF for none). From project open to
// close it is always a layer of the project or none: opening picks the
// layer with the lowest id, removing the current layer picks again, a layer
// inserted while none is current becomes current, a newly created layer
// becomes current, and so does the one layer that newly selected fixtures
// all lie on. Owned by the platform configuration; GUI thread only.
class LayerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int noLayer = 0xFFFFFFFF;
    static constexpr unsigned int layerCapacity = 999;

    explicit LayerPropertyModel(QObject* parent = nullptr);
    ~LayerPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // Always false, as for every property model that reports its change
    // through valueChanged.
    bool setValue(int propertyId, QVariant const& value) override;

    void onProjectOpened();
    void onProjectClosed();
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Only for events of the layer array.
    void objectCreatedEvent(ObjectCreatedEvent* event);

    unsigned int currentLayerId() const { return m_currentLayerId; }
    int layerCount() const { return m_layerCount; }

public slots:
    void setFirstLayerAsCurrent();
    void refreshLayerName();

private:
    unsigned int m_currentLayerId = noLayer;
    int m_layerCount = 0;
};
