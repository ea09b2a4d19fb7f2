/*
 * Gives the shared reset page its factory reset action and the warning to show while no project is
 * open.
 */
#include "restore_factory_settings_widget.h"

#include <appengine/halcyte_actions.h>
#include <processor_comms/processor_properties.h>

#include <QCoreApplication>

// The action pointer is read once, here, so the application's actions have to exist before the
// page is built.
RestoreFactorySettingsWidget::RestoreFactorySettingsWidget(ProjectOpenQuery projectOpen, QWidget* parent)
    : ResetSettingsPage(HalcyteActions::restoreFactorySettings, std::move(projectOpen), parent)
{
}

QString RestoreFactorySettingsWidget::idleWarning() const
{
    // The factory defaults put the processor on its default address.
    ProcessorProperties const* const properties = ProcessorProperties::get();
    // A default-constructed Data stands for the factory values. Without a properties object there
    // is nothing to compare, and no warning appears.
    if (properties && properties->networkSettingsWillChange(ProcessorProperties::Data()))
        return QCoreApplication::translate("RestoreFactorySettingsWidget",
                                           "Restoring factory settings will disconnect you from the processor.");
    return QString();
}
