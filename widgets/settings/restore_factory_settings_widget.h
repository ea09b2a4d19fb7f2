#pragma once

#include "reset_settings_page.h"

// The "Restore Factory Settings" page: presents the application's action
// that wipes the connected processor and resets its preferences and
// settings; warns when that will change the processor's network settings
// and so disconnect this program.
class RestoreFactorySettingsWidget : public ResetSettingsPage
{
public:
    explicit RestoreFactorySettingsWidget(ProjectOpenQuery projectOpen = {}, QWidget* parent = nullptr);

protected:
    QString idleWarning() const override;
    char const* textContext() const override { return "RestoreFactorySettingsWidget"; }
};
