/*
 * Ties a list view of layers to property 0 of a property model, in both directions. A selection
 * made in the list leaves through onLayerSelectionChanged() as a layer id; the model's own value
 * comes in through updatePropertyValue(), which looks up the row with that id and makes it
 * current. The flag m_showingModelValue is up during that second path, so that the selection
 * change it causes is not sent back.
 */
#include "layers_widget.h"

#include <models/project/layer_delegate.h>
#include <models/project/layers_panel_maker.h>

#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QPalette>
#include <QScopedValueRollback>

LayersWidget::LayersWidget(AbstractPropertyModel* model, QAbstractItemModel* layerModel, QWidget* parent)
    : PropertiesWidgetContainer(parent)
    , m_layerModel(layerModel)
{
    setupUiPayload<Ui::LayersWidget>(*this);
    setCloseable(false);

    QPalette listPalette = layersList->palette();
    listPalette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    listPalette.setColor(QPalette::All, QPalette::Text, Qt::white);
    layersList->setPalette(listPalette);
    layersList->setItemDelegate(new LayerDelegate(layersList));
    layersList->setDragEnabled(true);
    layersList->viewport()->setAcceptDrops(true);
    layersList->setDropIndicatorShown(true);
    layersList->setDragDropMode(QAbstractItemView::DragDrop);
    layersList->setSelectionMode(QAbstractItemView::SingleSelection);
    layersList->setShrinkingDirections(Qt::Vertical);

    layersList->setModel(layerModel);
    setPropertyModel(model);
    // setModel() gives the view a new selection model, so the connection has to follow it; made
    // earlier, it would listen to the one replaced.
    if (layerModel)
        connect(layersList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &LayersWidget::onLayerSelectionChanged);
}

LayersWidget::~LayersWidget()
{
    // The list's selection may still change while the form goes.
    if (QItemSelectionModel* const selection = layersList->selectionModel())
        selection->disconnect(this);
}

void LayersWidget::onLayerSelectionChanged()
{
    // The selection that follows the model's own current layer is not an
    // edit to send back.
    if (m_showingModelValue)
        return;
    // An empty selection therefore sends 0xFFFFFFFF rather than the last id.
    unsigned int layer = noLayer;
    QModelIndexList const selected = layersList->selectionModel()->selectedIndexes();
    if (selected.size() == 1)
        layer = selected.first().data(layerIdRole).toUInt();
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(0, layer);
}

void LayersWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // Adding an action the panel has already only moves it, so refreshing
    // again never doubles the header buttons.
    if (QAction* const add = model->action(0))
        addAction(add);
    if (QAction* const remove = model->action(1))
        addAction(remove);
    updatePropertyValue(0, model->value(0));
}

void LayersWidget::updatePropertyValue(int id, QVariant const& value)
{
    // The guarded pointer reads null once the list model is deleted, and a value that comes later
    // is dropped.
    if (id != 0 || !m_layerModel)
        return;
    unsigned int const layer = value.toUInt();
    // Ids are matched, not row numbers: with rows of ids 7, 3 and 9, the value 3 makes row 1
    // current. An id that no row has, as noLayer normally is, leaves the list's selection as it
    // was.
    for (int row = 0; row < m_layerModel->rowCount(); ++row) {
        QModelIndex const index = m_layerModel->index(row, 0);
        if (index.data(layerIdRole).toUInt() == layer) {
            QScopedValueRollback<bool> const showing(m_showingModelValue, true);
            layersList->setCurrentIndex(index);
            return;
        }
    }
}

void LayersWidget::installPanelMaker()
{
    LayersPanelMaker::install([](AbstractPropertyModel* model, QAbstractItemModel* layers) -> QWidget* {
        return new LayersWidget(model, layers, nullptr);
    });
}

void LayersWidget::uninstallPanelMaker()
{
    LayersPanelMaker::install({});
}
