#pragma once

#include <widgets/main_widget/parts/main_widget_panel.h>

#include <QWidget>

#include <memory>

class NetworkTopologyView;

// The main widget's Topology page: a plain container around the view of the
// current platform configuration's network topology scene.
class NetworkTopologyWidget : public QWidget, public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit NetworkTopologyWidget(QWidget* parent = nullptr);
    ~NetworkTopologyWidget() override;

    QWidget* widget() override { return this; }
    // Shows the configuration's scene, or none without a configuration.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    NetworkTopologyView* view() const { return m_view; }

private:
    NetworkTopologyView* m_view;
};
