#pragma once

#include "root_node_configuration_widget_form.h"

#include <models/panels/root_node_configuration_editor.h>

#include <gorvik_widgets/layout/widget_array.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <boost/shared_array.hpp>

#include <QDialog>
#include <QHBoxLayout>

#include <map>
#include <vector>

class QItemSelectionModel;
class QSignalMapper;
class RootNodePortWidget;
class RootNodeSubDevicesModel;
class SupportedSubDevicesFilterModel;
class SupportedSubDevicesModel;

// The modal dialog in which the operator says which sub-fixture types hang
// on which port of a root node, how many of each, and what the root node is
// called. Its result is the handed-in array of 255 type keys, one per
// sub-display id: port k owns the entries from k x (256 / ports) on, in the
// order of its list. Ok writes the array, Reset to defaults empties it and
// ends with resetResult, Cancel leaves it. The dialog sends nothing itself.
// GUI thread only.
class RootNodeConfigurationWidget : public TranslatableWidget<QDialog, Ui::RootNodeConfigurationWidget>,
                                    public RootNodeConfigurationEditor
{
    Q_OBJECT

public:
    static constexpr int entryCount = 255;

    explicit RootNodeConfigurationWidget(QWidget* parent = nullptr);
    ~RootNodeConfigurationWidget() override;

    void setFixtureTemplate(FixtureTemplate const* fixtureTemplate) override;
    void setName(QString const& name, QString const& defaultName) override;
    QString getName() const override;
    void setConfiguration(boost::shared_array<FixTemplateKey> const& configuration) override;
    int exec() override;

    // Writes the ports' rows into the kept array; every other entry empty.
    void buildConfiguration();
    // The key's group among the supported sub-devices, -1 when unsupported.
    int groupForKey(FixTemplateKey const& key) const;

    int portCount() const { return int(m_ports.size()); }
    int currentPort() const { return m_currentPort; }
    RootNodeSubDevicesModel* portModel(int port) const;
    QItemSelectionModel* portSelectionModel(int port) const;
    RootNodePortWidget* portWidget(int port) const;

public slots:
    void typeChanged(int index);
    void setCurrentPort(int port);
    void setDeviceSelection(int port);
    void addDevices();
    void deleteSelected();
    void clearAllPorts();
    void reset();
    void refreshSubDevicesFilter();
    void validateAddWidgets();
    void accept() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Port {
        RootNodeSubDevicesModel* model = nullptr;
        QItemSelectionModel* selection = nullptr;
    };

    SupportedSubDevicesModel* m_supportedModel;
    SupportedSubDevicesFilterModel* m_filterModel;
    WidgetArray<RootNodePortWidget, QHBoxLayout, QWidget>* m_portArray;
    std::vector<Port> m_ports;
    QSignalMapper* m_clickedMapper;
    QSignalMapper* m_selectionMapper;
    boost::shared_array<FixTemplateKey> m_configuration;
    std::map<FixTemplateKey, quint32> m_supportedSubDevices;
    int m_currentPort = -2;
    qint64 m_typePixels = -1;
};
