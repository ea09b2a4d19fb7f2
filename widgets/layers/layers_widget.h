#pragma once

#include "layers_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <QPointer>

class QAbstractItemModel;

// The layers panel: the project's layers in a list that picks the current
// layer and reorders layers by dragging, with the layer model's add and
// remove actions in its header. It holds no layer data: it shows the list
// model, tells the layer property model which layer is selected and follows
// that model's current layer (property 0, 0xFFFFFFFF for none). Made by the
// layer property model through the installed panel maker, which keeps it by
// guarded pointer; it never owns either model. GUI thread only.
class LayersWidget : public PropertiesWidgetContainer, public Ui::LayersWidget
{
    Q_OBJECT

public:
    static constexpr unsigned int noLayer = 0xFFFFFFFF;
    // The list model's role of a row's layer id.
    static constexpr int layerIdRole = Qt::UserRole + 1;

    LayersWidget(AbstractPropertyModel* model, QAbstractItemModel* layerModel, QWidget* parent = nullptr);
    ~LayersWidget() override;

    void updatePropertyValue(int id, QVariant const& value) override;
    void refreshView() override;

    // Makes the layer property model build its panels as LayersWidgets;
    // uninstallPanelMaker() stops it.
    static void installPanelMaker();
    static void uninstallPanelMaker();

public slots:
    void onLayerSelectionChanged();

private:
    QPointer<QAbstractItemModel> m_layerModel;
    bool m_showingModelValue = false;
};
