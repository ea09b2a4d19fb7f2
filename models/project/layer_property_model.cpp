#include "layer_property_model.h"

#include <appengine/halcyte_actions.h>
#include <commands/object_created_event.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>

#include <QAction>
#include <QCoreApplication>

#include <algorithm>

namespace {

int layerModelCount()
{
    return Archive::getArrayObjectCount(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
}

} // namespace

LayerPropertyModel::LayerPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

LayerPropertyModel::~LayerPropertyModel() = default;

QString LayerPropertyModel::name() const
{
    return QCoreApplication::translate("LayerPropertyModel", "Layers");
}

QVariant LayerPropertyModel::value(int propertyId) const
{
    return propertyId == 0 ? QVariant(m_currentLayerId) : QVariant();
}

bool LayerPropertyModel::setValue(int propertyId, QVariant const& value)
{
    if (propertyId != 0)
        return false;
    unsigned int const id = value.toUInt();
    if (id == m_currentLayerId)
        return false;
    m_currentLayerId = id;
    refreshLayerName();
    emit valueChanged(0, this->value(0));
    return false;
}

void LayerPropertyModel::refreshLayerName()
{
    QAction* const action = HalcyteActions::manageLayers;
    if (!action)
        return;
    QString text = QCoreApplication::translate("LayerPropertyModel", "Layers");
    if (m_currentLayerId != noLayer) {
        Archive::ConstObjectPtr<Layer> const layer(
            Archive::get(Halcyte::LAYER_ARRAY_ID, m_currentLayerId, Archive::CurrentDatabase));
        if (layer)
            text = layer->name();
    }
    action->setText(text);
    action->setToolTip(text);
}

void LayerPropertyModel::setFirstLayerAsCurrent()
{
    unsigned int first = noLayer;
    if (m_layerCount != 0) {
        Archive::TypedObjectIterator<Layer> layers(
            Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
        while (layers.next())
            first = std::min(first, layers->getObjectId());
    }
    setValue(0, first);
}

void LayerPropertyModel::onProjectOpened()
{
    m_layerCount = layerModelCount();
    setFirstLayerAsCurrent();
}

void LayerPropertyModel::onProjectClosed()
{
    setValue(0, noLayer);
    m_layerCount = 0;
}

void LayerPropertyModel::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    m_layerCount = layerModelCount();
    if (!signal.changes)
        return;
    // The change set is ordered by object id.
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        bool const removed = !change.newObject.holdsObject();
        bool const inserted = !change.oldObject.holdsObject() && change.newObject.holdsObject();
        if (removed && change.objectId == m_currentLayerId)
            setFirstLayerAsCurrent();
        else if (!removed && !inserted && change.objectId == m_currentLayerId)
            refreshLayerName();
        else if (inserted && m_currentLayerId == noLayer)
            setValue(0, change.objectId);
    }
}

void LayerPropertyModel::objectCreatedEvent(ObjectCreatedEvent* event)
{
    if (event && event->getArrayId() == Halcyte::LAYER_ARRAY_ID)
        setValue(0, event->getObjectId());
}

void LayerPropertyModel::handleSelectionChange(IdChangeSet const&, IdChangeSet const& selected)
{
    class SelectionVisitor : public IdChangeSet::Visitor
    {
    public:
        explicit SelectionVisitor(bitvector& layers)
            : m_layers(layers)
        {
        }
        bool visit(unsigned int arrayId) override
        {
            return arrayId == Halcyte::FIXTURE_ARRAY_ID || arrayId == Halcyte::GROUP_ARRAY_ID;
        }
        void visit(unsigned int arrayId, unsigned int objectId) override
        {
            if (arrayId == Halcyte::FIXTURE_ARRAY_ID) {
                addFixture(objectId);
                return;
            }
            Archive::ConstObjectPtr<Group> const group(
                Archive::get(Halcyte::GROUP_ARRAY_ID, objectId, Archive::CurrentDatabase));
            if (!group)
                return;
            bitvector const members = group->fixtureIds();
            for (std::size_t id : make_bitvector_range(members))
                addFixture(static_cast<unsigned int>(id));
        }

    private:
        void addFixture(unsigned int fixtureId)
        {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
            // A fixture on no layer says nothing about the current one.
            if (fixture && fixture->layerId() < m_layers.size())
                m_layers.set(fixture->layerId());
        }

        bitvector& m_layers;
    };

    bitvector layers(layerCapacity);
    SelectionVisitor visitor(layers);
    selected.visit(visitor);
    if (layers.count() == 1)
        setValue(0, static_cast<unsigned int>(layers.find_first()));
}
