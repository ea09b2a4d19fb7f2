/*
 * Fills the page with one view and swaps its scene on each call of setPlatformConfiguration().
 */
#include "network_topology_widget.h"

#include "network_topology_view.h"

#include <platform_configurations/platform_configuration.h>

#include <QVBoxLayout>

NetworkTopologyWidget::NetworkTopologyWidget(QWidget* parent)
    : QWidget(parent)
    , m_view(new NetworkTopologyView(this))
{
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
}

NetworkTopologyWidget::~NetworkTopologyWidget() = default;

void NetworkTopologyWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // A graphics view does not take ownership of its scene, so replacing it here deletes nothing.
    m_view->setScene(configuration ? configuration->networkTopologyScene() : nullptr);
}
