#pragma once

#include <QWidget>

#include <memory>

class PlatformConfiguration;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
namespace Solvenor::Models {
class AvailableProfiles;
class ProfiledTypes;
} // namespace Solvenor::Models

// The settings dialog as the main window shows it: a page of its stack that
// runs a nested event loop while it is open. The settings subsystem
// implements it. GUI thread only.
class SettingsPage : public QWidget
{
public:
    // The dialog's pages; values without a page (6, 8) fall back to the
    // first shown page.
    enum Page : int {
        Processor = 0,
        Security = 1,
        DateAndTime = 2,
        FixtureLibrary = 3,
        SolvenorProfiles = 4,
        Preferences = 5,
        DirectConnect = 7,
        CrashReports = 8,
        RestoreFactorySettings = 9,
        FormatInternalStorage = 10,
        ReloadFirmware = 11,
        ProcessorStatus = 12,
        Notifications = 13,
        About = 14,
        Developer = 15,
    };

    using QWidget::QWidget;
    ~SettingsPage() override = default;

    // Opens at that page (-1: none in particular), only that page when
    // showSolo is set; returns when the dialog closes.
    virtual void exec(int page, bool showSolo) = 0;
    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void setSolvenorModels(Solvenor::Models::AvailableProfiles* profiles,
                                   Solvenor::Models::ProfiledTypes* types) = 0;
};
