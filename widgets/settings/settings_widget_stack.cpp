/*
 * Builds the settings pages that suit the run mode and decides which of their menu entries are
 * visible. The constructor walks a page order list and addPage() registers a widget under its page
 * value, which getActionForPage() later uses to find the entry. A page whose service is missing is
 * not registered, so lookups and page pointers are checked for null before use. Visibility then
 * follows the platform configuration, while m_projectOpen and the developer option are applied
 * when the stack is shown.
 */
#include "settings_widget_stack.h"

#include "about_widget.h"
#include "date_time_edit_widget.h"
#include "developer_widget.h"
#include "format_internal_storage_widget.h"
#include "fixture_library_management_widget.h"
#include "notifications_settings_widget.h"
#include "password_edit_widget.h"
#include "preferences_widget.h"
#include "processor_firmware_widget.h"
#include "processor_properties_widget.h"
#include "restore_factory_settings_widget.h"

#include <widgets/controls/device_panel_parts.h>
#include <widgets/controls/halcyte_tool_page_widget.h>
#include <widgets/main_window/pages/settings_page.h>
#include <widgets/processor_connect/direct_connect_widget.h>
#include <widgets/processor_status/processor_status_widget.h>
#include <widgets/solvenor/profiles_management_widget.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/run_mode.h>
#include <gorvik_gui/dpi.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/remote_processor_comms.h>

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

#include <array>

namespace {

// Plain character pointers keep the table constexpr. The title is untranslated source text that
// pageName() translates at each call, so a language change needs no change here.
struct SettingsPageInfo
{
    char const* title;
    // Base name of the icon resource, without size or extension.
    char const* icon;
};

// Titles and icons by page value; values 6 and 8 have none.
constexpr std::array<SettingsPageInfo, 16> settingsPageInfo{{
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Processor"), "settings_processor"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Security"), "settings_security"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Date and Time"), "settings_date_and_time"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Fixture Library"), "settings_fixture_library"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Solvenor Profiles"), "settings_solvenor_profiles"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Preferences"), "settings_preferences"},
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Direct Connect"), "settings_network_interface"},
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Restore Factory Settings"), "settings_restore_factory_settings"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Format Internal Storage"), "settings_format_internal_storage"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Reload Firmware"), "settings_reload_firmware"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Processor Status"), "settings_processor_status"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Notifications"), "settings_notifications_settings"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "About"), "settings_about"},
    {QT_TRANSLATE_NOOP("SettingsWidgetStack", "Developer"), "settings_developer"},
}};

// Yields a null icon for a value outside the table or without an icon name. The range is tested
// first, because the later test indexes the array.
QIcon settingsPageIcon(int page)
{
    if (page < 0 || page >= int(settingsPageInfo.size()) || !settingsPageInfo[size_t(page)].icon)
        return QIcon();
    // Page 0 gives ":/icons/settings_processor_22x22", from which the ".png" and "@2x.png" names
    // are formed for normal and high resolution.
    QString const base = QStringLiteral(":/icons/%1_22x22").arg(QLatin1String(settingsPageInfo[size_t(page)].icon));
    return Gorvik::getDpiScaledIcon({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")});
}

// The order of the entries in the menu, as page values that index the table above. Values 6 and 8
// are left out since they have no title.
constexpr std::array<int, 14> remotePageOrder{0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15};
// Fixture Library, Preferences, About and Developer: the pages built when the program is not in
// remote mode.
constexpr std::array<int, 4> offlinePageOrder{3, 5, 14, 15};

} // namespace

// Shared by the whole program and owned by the stack that set it last; null before the first stack
// exists.
QAction* SettingsWidgetStack::manageFixturePacksAction = nullptr;

SettingsWidgetStack::SettingsWidgetStack(HalcyteAppEngine& engine, QWidget* parent)
    : HalcytePagedToolWidget(parent)
{
    // Created ahead of the pages, so that it is already in place while they are being constructed.
    manageFixturePacksAction = new QAction(this);
    if (RunMode::current() == RunMode::Remote) {
        for (int page : remotePageOrder)
            addPage(engine, page);
    } else {
        for (int page : offlinePageOrder)
            addPage(engine, page);
    }
}

SettingsWidgetStack::~SettingsWidgetStack()
{
    // A later stack may have put its own action there.
    if (manageFixturePacksAction && manageFixturePacksAction->parent() == this)
        manageFixturePacksAction = nullptr;
}

// Creates the widget for one page value and registers it. An early return means the page has no
// menu entry at all for the life of this stack, even if the missing service turns up later.
void SettingsWidgetStack::addPage(HalcyteAppEngine& engine, int page)
{
    // The pages of this program so far; the other values join when their
    // pages are built.
    QWidget* widget = nullptr;
    switch (page) {
    case SettingsPage::Processor:
        widget = new ProcessorPropertiesWidget;
        break;
    case SettingsPage::Security:
        widget = new PasswordEditWidget;
        break;
    case SettingsPage::DateAndTime:
        widget = new DateTimeEditWidget;
        break;
    case SettingsPage::FixtureLibrary:
        if (!engine.fixtureLibrary)
            return;
        m_fixtureLibraryPage = new FixtureLibraryManagementWidget(*engine.fixtureLibrary);
        // Later changes reach the page through setProjectOpen(); this call gives it the state at
        // construction.
        m_fixtureLibraryPage->setProjectOpen(m_projectOpen);
        widget = m_fixtureLibraryPage;
        break;
    case SettingsPage::SolvenorProfiles: {
        DevicePanelParts const& parts = DevicePanelParts::get();
        // Both the hook and the delegate it returns can be absent, and either case leaves the page
        // out.
        Solvenor::OperationDelegate* const delegate = parts.operationDelegate ? parts.operationDelegate() : nullptr;
        if (!delegate)
            return;
        m_profilesPage = new Solvenor::Widgets::ProfilesManagementWidget(
            *delegate, Solvenor::Widgets::ProfileTableWidget::FixtureTypeColumn
                           | Solvenor::Widgets::ProfileTableWidget::ButtonsAtTop);
        widget = m_profilesPage;
        break;
    }
    case SettingsPage::DirectConnect: {
        auto* const directConnect = new DirectConnect::Widget;
        // The cast gives null when the current comms object is missing or of another kind; the
        // page is then still added, but without a model.
        if (auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance()))
            directConnect->setModel(comms->directConnectModel());
        widget = directConnect;
        break;
    }
    case SettingsPage::Preferences:
        widget = new PreferencesWidget;
        break;
    case SettingsPage::About:
        widget = new AboutWidget;
        break;
    case SettingsPage::RestoreFactorySettings:
        // The lambda reads the flag when the page asks, so a project opened later is noticed
        // without telling the page. It captures this, so the page must not ask after the stack is
        // gone.
        widget = new RestoreFactorySettingsWidget([this] { return m_projectOpen; });
        break;
    case SettingsPage::FormatInternalStorage:
        widget = new FormatInternalStorageWidget([this] { return m_projectOpen; });
        break;
    case SettingsPage::ReloadFirmware:
        widget = new ProcessorFirmwareWidget;
        break;
    case SettingsPage::ProcessorStatus:
        m_processorStatusPage = new ProcessorStatusWidget(engine);
        widget = m_processorStatusPage;
        break;
    case SettingsPage::Notifications:
        if (!engine.notificationsSettings)
            return;
        m_notificationsPage = new NotificationsSettingsWidget(*engine.notificationsSettings);
        widget = m_notificationsPage;
        break;
    case SettingsPage::Developer:
        m_developerPage = new DeveloperWidget;
        widget = m_developerPage;
        break;
    default:
        return;
    }
    // The qualified name is needed because this class's own addPage() hides the inherited one. The
    // last argument is the key for getActionForPage().
    HalcytePagedToolWidget::addPage(widget, pageName(page), settingsPageIcon(page), page);
    // The entry exists only after the registration above, so it cannot be fetched inside the
    // switch.
    if (page == SettingsPage::Developer)
        m_developerAction = getActionForPage(page);
}

// Returns an empty string for values without a title, such as 6, and for values outside the table,
// such as -1 or 16.
QString SettingsWidgetStack::pageName(int page)
{
    if (page < 0 || page >= int(settingsPageInfo.size()) || !settingsPageInfo[size_t(page)].title)
        return QString();
    return QCoreApplication::translate("SettingsWidgetStack", settingsPageInfo[size_t(page)].title);
}

void SettingsWidgetStack::retranslatePages()
{
    // Goes over the whole table rather than the pages built, so entries that do not exist and
    // values without a name are skipped.
    for (size_t page = 0; page < settingsPageInfo.size(); ++page) {
        QString const name = pageName(int(page));
        if (QAction* const action = getActionForPage(int(page)); action && !name.isEmpty())
            action->setText(name);
    }
}

// Accepts a null configuration, which is treated like an offline one. Pending edits are cancelled
// before any entry is hidden, and the pages that depend on the configuration receive it last.
void SettingsWidgetStack::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    bool const online = configuration && !configuration->isOffline();
    if (!online) {
        // Edits for a processor that is gone can no longer be sent: they are
        // dropped before their page is hidden, so that leaving it asks
        // nothing.
        for (int page : {SettingsPage::Processor, SettingsPage::DateAndTime}) {
            QAction* const action = getActionForPage(page);
            // The action's parent widget is taken to be the tool page that holds the edits; if it
            // is of another type the cast gives null and nothing is cancelled.
            auto* const editing = action ? dynamic_cast<HalcyteToolPageWidget*>(action->parentWidget()) : nullptr;
            if (editing && editing->hasUncommittedChanges())
                editing->cancel();
        }
    }
    // Does nothing for a page that was not built, so the same calls serve the short offline list
    // too.
    auto const show = [this](int page, bool visible) {
        if (QAction* const action = getActionForPage(page))
            action->setVisible(visible);
    };
    for (int page : {SettingsPage::Processor, SettingsPage::Security, SettingsPage::DateAndTime,
                     SettingsPage::RestoreFactorySettings, SettingsPage::FormatInternalStorage,
                     SettingsPage::ReloadFirmware, SettingsPage::ProcessorStatus, SettingsPage::Notifications})
        show(page, online);
    // In remote mode the library is shown only with an online processor; in other modes it stays
    // visible. Remote with a null configuration gives false || false, so the entry is hidden.
    show(SettingsPage::FixtureLibrary, RunMode::current() != RunMode::Remote || online);
    // The reverse of the processor pages: offered while there is no online processor to work with.
    show(SettingsPage::DirectConnect, !online);
    // Passed on even when null, so that the page does not go on working with the previous
    // configuration.
    if (m_processorStatusPage)
        m_processorStatusPage->setPlatformConfiguration(configuration);
    if (m_notificationsPage)
        m_notificationsPage->setPlatformConfiguration(configuration);
    if (m_developerPage)
        m_developerPage->setPlatformConfiguration(configuration);
}

void SettingsWidgetStack::showDeveloper()
{
    if (!m_developerAction)
        return;
    // Shown before it is triggered, so the opened page has a visible entry. This lasts until the
    // next showEvent(), which applies m_developerOption again.
    m_developerAction->setVisible(true);
    m_developerAction->trigger();
}

void SettingsWidgetStack::showEvent(QShowEvent* event)
{
    HalcytePagedToolWidget::showEvent(event);
    if (m_developerAction)
        m_developerAction->setVisible(m_developerOption);
    // The profiles entry depends on an open project, and this is worked out at each show.
    if (QAction* const profiles = getActionForPage(SettingsPage::SolvenorProfiles))
        profiles->setVisible(m_projectOpen);
}

// Stores the flag for the two reset pages, which query it through their lambdas, and for
// showEvent(). The fixture library page has to be told directly.
void SettingsWidgetStack::setProjectOpen(bool open)
{
    m_projectOpen = open;
    if (m_fixtureLibraryPage)
        m_fixtureLibraryPage->setProjectOpen(open);
}
