#pragma once

#include <widgets/controls/halcyte_paged_tool_widget.h>

#include <QPointer>

#include <memory>

class DeveloperWidget;
class FixtureLibraryManagementWidget;
class HalcyteAppEngine;
class NotificationsSettingsWidget;
class PlatformConfiguration;
class ProcessorStatusWidget;
class QAction;

namespace Solvenor::Widgets {
class ProfilesManagementWidget;
} // namespace Solvenor::Widgets

// The settings dialog's page stack: one page per settings page value of the
// running mode, each with its selector action, built once in the
// constructor and kept for the whole run. Shows the processor's pages only
// while a processor is connected and the direct-connect page only while
// none is. Values whose page is not part of the program add nothing. Owned
// by the settings dialog; GUI thread only.
class SettingsWidgetStack : public HalcytePagedToolWidget
{
    Q_OBJECT

public:
    // The one manage-packs action, while a stack exists.
    static QAction* manageFixturePacksAction;

    SettingsWidgetStack(HalcyteAppEngine& engine, QWidget* parent = nullptr);
    ~SettingsWidgetStack() override;

    void addPage(HalcyteAppEngine& engine, int page);
    static QString pageName(int page);
    void retranslatePages();
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    void showDeveloper();
    // Whether the command line asked for the developer page.
    void setDeveloperOption(bool set) { m_developerOption = set; }
    // Shows the profiles page's selector (at the next show) and lets the
    // library page offer to hide unused types.
    void setProjectOpen(bool open);

    FixtureLibraryManagementWidget* fixtureLibraryPage() const { return m_fixtureLibraryPage; }
    Solvenor::Widgets::ProfilesManagementWidget* profilesPage() const { return m_profilesPage; }
    ProcessorStatusWidget* processorStatusPage() const { return m_processorStatusPage; }
    // Null in the offline editor and without notification settings.
    NotificationsSettingsWidget* notificationsPage() const { return m_notificationsPage; }
    DeveloperWidget* developerPage() const { return m_developerPage; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QAction> m_developerAction;
    bool m_developerOption = false;
    bool m_projectOpen = false;
    // Pages of the stack, kept for its whole life.
    FixtureLibraryManagementWidget* m_fixtureLibraryPage = nullptr;
    Solvenor::Widgets::ProfilesManagementWidget* m_profilesPage = nullptr;
    ProcessorStatusWidget* m_processorStatusPage = nullptr;
    NotificationsSettingsWidget* m_notificationsPage = nullptr;
    DeveloperWidget* m_developerPage = nullptr;
};
