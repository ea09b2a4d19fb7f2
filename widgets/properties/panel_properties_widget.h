#pragma once

#include "panel_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <QPixmap>
#include <QPointer>

#include <memory>

class CombinedPanelErrorFilterModel;
class PlatformConfiguration;
class QAbstractItemModel;
class QTableView;

// The side panel of the selected devices (LED panels and data-distribution
// units): their address, serial number and versions with older/newer marks,
// the root node's name and configuration buttons, the on-screen display
// remote, the distribution-unit editor, and below, in a splitter whose
// heights persist, the devices' parameters (each editable value with a
// persistent editor) and the errors of the selected device. Bound to the
// configuration's device model by id; a refused root-node name is shown
// back as stored. Made and owned by the property editors side panel; GUI
// thread only.
class PanelPropertiesWidget : public PropertiesWidgetContainer, public Ui::PanelPropertiesWidget
{
    Q_OBJECT

public:
    static constexpr int defaultSplitterExtent = 200;

    PanelPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~PanelPropertiesWidget() override;

    void refreshView() override;
    void retranslate() override;

    void setParameterModel(QAbstractItemModel* model);
    void restoreGuiState();

    QTableView* parameterTable() const { return m_parameterTable; }
    QTableView* errorTable() const { return m_errorTable; }
    CombinedPanelErrorFilterModel* errorFilter() const { return m_errorFilter; }
    QPixmap const& olderIcon() const { return m_olderIcon; }
    QPixmap const& newerIcon() const { return m_newerIcon; }

public slots:
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void setRootNodeName();
    void saveSplitterPosition(QWidget* widget, int extent);
    void createParameterEditors();

private:
    void updateParameterTableVisibility(QVariant const& online, QVariant const& typeKey);
    void alignLabelColumns();

    QPixmap m_olderIcon;
    QPixmap m_newerIcon;
    QTableView* m_parameterTable = nullptr;
    QTableView* m_errorTable = nullptr;
    QPointer<QAbstractItemModel> m_parameterModel;
    CombinedPanelErrorFilterModel* m_errorFilter = nullptr;
};
