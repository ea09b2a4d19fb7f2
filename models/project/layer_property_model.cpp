/*
 * Keeps track of the current layer, which is property 0, and of the number of layers, and runs the
 * add and remove actions, the chain of list models and the layers panel from them. Opening or
 * closing a project, layer array changes, creation events and the selection all change the current
 * layer through setValue(), which brings the list, the action text, the buttons and the listeners
 * into line. m_layerCount has to be updated before setFirstLayerAsCurrent() or validateActions()
 * is called, as both rely on it.
 */
#include "layer_property_model.h"
#include "layer_model.h"
#include "layer_proxy_model.h"
#include "layer_sort_model.h"
#include "layers_panel_maker.h"

#include <models/prompts/user_prompts.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <commands/archive_command.h>
#include <commands/layers/create_layer_command.h>

#include <QThread>
#include <commands/layers/delete_layers_command.h>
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
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/popover_widget_action.h>

#include <QAction>
#include <QCoreApplication>
#include <QState>
#include <QWidget>

#include <memory>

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
    // Without a state machine both state flags are never raised, so the actions depend on the
    // layers alone.
    construct(nullptr);
}

LayerPropertyModel::LayerPropertyModel(StateMachine& stateMachine, QObject* parent)
    : AbstractPropertyModel(parent)
{
    construct(&stateMachine);
}

LayerPropertyModel::~LayerPropertyModel()
{
    // The panel has no parent. While an event loop runs it may be handling
    // the event that ends this model, so it goes later; without one (at
    // shutdown, after the loop returned) a deferred delete would never come.
    if (m_layersPanel) {
        if (QThread::currentThread()->loopLevel() > 0)
            m_layersPanel->deleteLater();
        else
            delete m_layersPanel.data();
    }
    // The machine outlives this model; the states added for it go with it.
    for (QPointer<QState> const& state : m_addedStates)
        StateMachine::removeAddedState(state);
}

void LayerPropertyModel::construct(StateMachine* stateMachine)
{
    // The actions come first because validateActions(), which the list's signals and the end of
    // this method call, uses them without a null check.
    createActions();
    if (stateMachine)
        createStates(*stateMachine);
    // Rows pass from the layer model through the sort model to the proxy that the panel shows. All
    // three are children of this model and are deleted with it.
    m_layerModel = new LayerModel(this);
    auto* const sorted = new LayerSortModel(this);
    sorted->setSourceModel(m_layerModel);
    m_layerList = new LayerProxyModel(this);
    m_layerList->setSourceModel(sorted);
    connect(m_layerList, &QAbstractItemModel::modelReset, this, &LayerPropertyModel::validateActions);
    connect(m_layerList, &QAbstractItemModel::rowsInserted, this, &LayerPropertyModel::validateActions);
    connect(m_layerList, &QAbstractItemModel::rowsRemoved, this, &LayerPropertyModel::validateActions);
    // With no maker installed, or one that returns null, there is no panel and the rest works
    // without it.
    if (LayersPanelMaker::Function const& make = LayersPanelMaker::installed()) {
        m_layersPanel = make(this, m_layerList);
        if (m_layersPanel)
            m_layersPanel->setAutoFillBackground(true);
    }
    validateActions();
    retranslate();
}

QWidget* LayerPropertyModel::layersPanel() const
{
    return m_layersPanel.data();
}

void LayerPropertyModel::createActions()
{
    m_addAction = new QAction(this);
    m_addAction->setObjectName(QStringLiteral("addLayerButton"));
    m_addAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/layer_add_22x22.png")}));
    connect(m_addAction, &QAction::triggered, this, &LayerPropertyModel::addLayer);
    m_removeAction = new QAction(this);
    m_removeAction->setObjectName(QStringLiteral("removeLayerButton"));
    m_removeAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/layer_delete_22x22.png")}));
    connect(m_removeAction, &QAction::triggered, this, &LayerPropertyModel::removeLayer);
}

void LayerPropertyModel::createStates(StateMachine& stateMachine)
{
    // A child of each state is entered and exited with it.
    auto follow = [this](QState* parent, bool LayerPropertyModel::*flag) {
        // A state the machine does not have is skipped, and its flag stays false.
        if (!parent)
            return;
        auto* const child = new QState(parent);
        m_addedStates.emplace_back(child);
        // The flag is a pointer to member, so one lambda serves both states. Passing this as the
        // context ends the connection when the model is destroyed.
        connect(child, &QState::entered, this, [this, flag] {
            this->*flag = true;
            validateActions();
        });
        connect(child, &QState::exited, this, [this, flag] {
            this->*flag = false;
            validateActions();
        });
    };
    follow(stateMachine.associateFixtureState, &LayerPropertyModel::m_inAssociateFixtureState);
    follow(stateMachine.ivraModeState, &LayerPropertyModel::m_inColourAdjustmentState);
}

QAction* LayerPropertyModel::action(int index) const
{
    if (index == 0)
        return m_addAction;
    if (index == 1)
        return m_removeAction;
    return nullptr;
}

void LayerPropertyModel::retranslate()
{
    m_addAction->setToolTip(QCoreApplication::translate("LayerPropertyModel", "Add layer"));
    m_removeAction->setToolTip(QCoreApplication::translate("LayerPropertyModel", "Remove layer"));
}

void LayerPropertyModel::validateActions()
{
    // Either state blocks both actions. Outside them, removal also needs a current layer and at
    // least two layers, so with one layer left only adding is possible.
    bool const free = !m_inAssociateFixtureState && !m_inColourAdjustmentState;
    m_addAction->setEnabled(free);
    // The last layer stays.
    m_removeAction->setEnabled(free && m_currentLayerId != noLayer && m_layerCount >= 2);
}

void LayerPropertyModel::addLayer()
{
    // The command's creation event makes the new layer current.
    ArchiveCommand::execute(std::make_unique<CreateLayerCommand>());
}

void LayerPropertyModel::removeLayer()
{
    if (m_currentLayerId == noLayer)
        return;
    // The question is handed to the command as a callback and is not asked here. It captures
    // nothing, so it does not depend on this model.
    auto confirm = [] {
        return UserPrompts::current().question(
                   QCoreApplication::translate("QObject", "Layer contains fixtures"),
                   QCoreApplication::translate("QObject",
                                               "Deleting this layer will delete fixtures on this layer. Proceed?"),
                   UserPrompts::Yes | UserPrompts::No)
               == UserPrompts::Yes;
    };
    ArchiveCommand::execute(std::make_unique<DeleteLayersCommand>(m_currentLayerId, confirm));
}

QString LayerPropertyModel::name() const
{
    return QCoreApplication::translate("LayerPropertyModel", "Layers");
}

QVariant LayerPropertyModel::value(int propertyId) const
{
    return propertyId == 0 ? QVariant(m_currentLayerId) : QVariant();
}

// Returns false on every path, even when the current layer did change; listeners learn of a change
// from valueChanged.
bool LayerPropertyModel::setValue(int propertyId, QVariant const& value)
{
    if (propertyId != 0)
        return false;
    unsigned int const id = value.toUInt();
    // Setting the same id again stops here, so a listener that writes the value back cannot start
    // a loop.
    if (id == m_currentLayerId)
        return false;
    // The id is stored first because refreshLayerName(), validateActions() and value() all read
    // the member.
    m_currentLayerId = id;
    m_layerList->setCurrentLayerId(id);
    refreshLayerName();
    validateActions();
    emit valueChanged(0, this->value(0));
    return false;
}

void LayerPropertyModel::refreshLayerName()
{
    // The action is shared and may not exist. Its text is the current layer's name, or the general
    // word when there is no current layer or it cannot be found.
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
    // Finds the lowest id without relying on the order of the iterator: ids 7, 3 and 5 give 3.
    // This needs noLayer to be greater than any real id; with no layers it remains the result and
    // clears the current layer.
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
    // The count must be known before a first layer is chosen, since a count of 0 would select
    // none.
    m_layerCount = layerModelCount();
    m_layerModel->onProjectOpened();
    setFirstLayerAsCurrent();
    // The cast yields null for a missing action as well as for one of another type, and the panel
    // is then not attached.
    if (auto* const popover = dynamic_cast<PopoverWidgetAction*>(HalcyteActions::manageLayers))
        popover->setPopoverContent(m_layersPanel.data());
}

void LayerPropertyModel::onProjectClosed()
{
    // Resetting the current layer also puts the general text back on the action. setValue() does
    // nothing if no layer was current, so the actions are checked once more at the end with the
    // count at 0.
    setValue(0, noLayer);
    m_layerModel->onProjectClosed();
    m_layerCount = 0;
    validateActions();
}

void LayerPropertyModel::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // Counted afresh from the archive, so it holds for any number of changes in one signal, and
    // also when the signal carries no change set.
    m_layerCount = layerModelCount();
    if (signal.changes) {
        // The change set is ordered by object id.
        for (Archive::ArrayObjectChange const& change : *signal.changes) {
            bool const removed = !change.newObject.holdsObject();
            bool const inserted = !change.oldObject.holdsObject() && change.newObject.holdsObject();
            // If current layer 3 is removed and 1 and 5 remain, 1 becomes current. A change to the
            // current layer only refreshes its name. An inserted layer becomes current only when
            // there is none, so of several inserted at once the lowest id wins, since the later
            // ones already find a current layer.
            if (removed && change.objectId == m_currentLayerId)
                setFirstLayerAsCurrent();
            else if (!removed && !inserted && change.objectId == m_currentLayerId)
                refreshLayerName();
            else if (inserted && m_currentLayerId == noLayer)
                setValue(0, change.objectId);
        }
    }
    // The rows change only now, so the loop may already have given m_layerList the id of an
    // inserted layer that has no row yet.
    m_layerModel->onLayerArrayChange(signal);
    validateActions();
}

void LayerPropertyModel::objectCreatedEvent(ObjectCreatedEvent* event)
{
    // Events for objects of other arrays are ignored, as is a null event.
    if (event && event->getArrayId() == Halcyte::LAYER_ARRAY_ID)
        setValue(0, event->getObjectId());
}

void LayerPropertyModel::handleSelectionChange(IdChangeSet const&, IdChangeSet const& selected)
{
    // Collects the layers of the selected fixtures, and of the member fixtures of selected groups,
    // as bits, so several fixtures on one layer count once.
    class SelectionVisitor : public IdChangeSet::Visitor
    {
    public:
        explicit SelectionVisitor(bitvector& layers)
            : m_layers(layers)
        {
        }
        bool visit(unsigned int arrayId) override
        {
            // Only these two arrays lead to a layer; the object overload below treats whatever is
            // not a fixture as a group and relies on this filter.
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

        // Refers to the bitvector of the enclosing method, so the visitor must not outlive that
        // call.
        bitvector& m_layers;
    };

    // The size is fixed, and addFixture() skips layer ids at or above layerCapacity.
    bitvector layers(layerCapacity);
    SelectionVisitor visitor(layers);
    selected.visit(visitor);
    // Follows the selection only when it points to one layer: fixtures on 2 and 2 make 2 current,
    // while 2 and 4, or none, change nothing. Only newly selected objects count, so adding a
    // fixture on layer 4 to a selection on layer 2 moves the current layer to 4.
    if (layers.count() == 1)
        setValue(0, static_cast<unsigned int>(layers.find_first()));
}
