/*
 * Empty defaults, so that a panel overrides only the notifications it has a use for.
 */
#include "main_widget_panel.h"

void MainWidgetPanel::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const&) {}

void MainWidgetPanel::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) {}

void MainWidgetPanel::onProjectOpened() {}

void MainWidgetPanel::onProjectClosed() {}
