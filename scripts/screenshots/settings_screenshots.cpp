/*
 * Renders the settings dialog and its pages in a run of fixed states and saves the pictures as PNG
 * files, printing the paths as it goes. main first sets up the style, the processor singletons and
 * the maintenance actions, then shows one dialog in offline mode and a second that it takes from
 * unconnected to connected. Order matters, because a shot shows whatever state the earlier steps
 * left behind. settingsShot grabs a widget directly, while settingsShotModal has to be armed
 * before the call that opens a box. settingsApplicationPageShots comes last and reuses the second
 * dialog, then builds two pages of its own over local data.
 */
#include <widgets/processor_connect/direct_connect_widget.h>
#include <widgets/settings/crash_management_widget.h>
#include <widgets/settings/developer_widget.h>
#include <widgets/settings/format_internal_storage_widget.h>
#include <widgets/settings/notifications_settings_widget.h>
#include <widgets/settings/network_interface_selection_widget.h>
#include <widgets/settings/password_edit_widget.h>
#include <widgets/settings/processor_firmware_widget.h>
#include <widgets/settings/processor_properties_widget.h>
#include <widgets/settings/settings_widget.h>
#include <widgets/settings/settings_widget_stack.h>
#include <widgets/style/halcyte_style.h>

#include "../../tests/platform_configurations/test_platform_configuration.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/notifications/email_settings_model.h>
#include <appengine/notifications/notifications_settings.h>
#include <appengine/run_mode.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <gorvik_widgets/input/keyboard_modifier_monitor.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/processor_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_ptr.h>

#include <QApplication>
#include <QHostAddress>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Set once in main before the first shot. The capture functions add the slash themselves, so it
// needs no trailing one.
QString g_settingsShotFolder;

// Callers show and size the widget beforehand, since this does neither. The name is used as the
// file's base name, so "settings-about" gives settings-about.png, and using a name twice
// overwrites the first picture.
void settingsShot(QWidget& widget, QString const& name)
{
    // Handling one round of events can post more, such as layout requests and repaints, so a
    // second pass lets those settle before the grab.
    QApplication::processEvents();
    QApplication::processEvents();
    QString const path = g_settingsShotFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Grabs the next modal box (with the window behind it) and closes it.
void settingsShotModal(QWidget& behind, QString const& name)
{
    // Arm this before the call that opens the box. A blocking box runs its own event loop, and
    // that loop fires the timer 50 ms later; armed afterwards, it would wait for a call that does
    // not return. The window is captured by reference and must outlive the timer, while the name
    // is copied because callers pass a temporary.
    QTimer::singleShot(50, [&behind, name] {
        // With no modal box up when the timer fires, nothing is saved or printed and the run
        // carries on.
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            QApplication::processEvents();
            // Grabbing the window leaves out the box, which is a window of its own, so the box is
            // grabbed separately and painted over the centre. A 400 by 200 box over a 1000 by 700
            // window lands at (300, 250).
            QPixmap picture = behind.grab();
            QPixmap const box = modal->grab();
            QPainter painter(&picture);
            painter.drawPixmap((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 2, box);
            // Ends painting on the pixmap before it is saved.
            painter.end();
            QString const path = g_settingsShotFolder + QLatin1Char('/') + name + QStringLiteral(".png");
            picture.save(path);
            std::printf("%s\n", qPrintable(path));
            // Closing the box ends its event loop, which lets the call that opened it return to
            // the sequence of shots.
            modal->close();
        }
    });
}

// The developer page in the dialog with a 40-output processor's project
// open, the notifications page over recipients of its own with its boxes,
// and the crash reports page, which nothing offers, on its own over reports
// in a temporary data folder.
void settingsApplicationPageShots(SettingsWidget& dialog, SettingsWidgetStack& stack)
{
    {
        // The project database is created and filled before the dialog hears that a project is
        // open, and is removed after the dialog has heard that it closed.
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("project");
        description.binarySuffix = QStringLiteral("hfb");
        description.textSuffix = QStringLiteral("hft");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 502;
        Archive::DatabaseId const id = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
        Archive::Database* const db = Archive::getDb(id);
        // Entry 1 has detection off and a mode set by hand, while entry 2 has detection off and
        // keeps the mode it was constructed with. The raw pointer is handed to the ObjectPtr in
        // addObject below and is not deleted here.
        auto* const state = new PanelNetworkState(4);
        state->setAutomaticTrunkDistributionModeDetection(1, false);
        state->setTrunkDistributionMode(1, PanelNetworkState::TrunkDistributionMode::Vq);
        state->setAutomaticTrunkDistributionModeDetection(2, false);
        unsigned int stateId = Halcyte::panelNetworkStateTag.getObjId();
        db->createContext();
        db->addObject(Halcyte::panelNetworkStateTag.getArrayId(), stateId,
                      Archive::ObjectPtr<Archive::ObjectBase>(state));
        db->commitContext();
        // Replaces the W6 configuration that main left on the dialog, before the developer page is
        // shown.
        dialog.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
        dialog.onProjectOpened();
        stack.showDeveloper();
        settingsShot(dialog, QStringLiteral("settings-developer"));
        // The same page is shot again once the project is gone, with events handled in between so
        // that it can react to the closing.
        dialog.onProjectClosed();
        QApplication::processEvents();
        settingsShot(dialog, QStringLiteral("settings-developer-no-project"));
        Archive::cleanupDatabase(id);
    }
    {
        // Declaration order counts here: locals are destroyed in reverse, so the page goes before
        // the email model it points to, and the model before the settings beneath both.
        NotificationsSettings settings;
        settings.fixupData();
        EmailSettingsModel email(settings, nullptr);
        // Set before the rows are edited, so that the long delay is already in place for the
        // changes below.
        email.setCommitDelay(600000);
        NotificationsSettingsWidget page(settings);
        page.setEmailSettingsModel(&email);
        page.resize(1000, 640);
        page.show();
        struct Recipient {
            char const* server;
            char const* address;
        };
        // Clicking the add button goes through the page's own handler, and the row just added is
        // taken to be the last one. The first two recipients are filled in; the third has an empty
        // server, so its row stays as the button made it.
        for (Recipient const& r : {Recipient{"smtp.example.com", "ops@example.com"},
                                   Recipient{"mail.example.org", "night.shift@example.org"}, Recipient{"", ""}}) {
            QTest::mouseClick(page.addButton, Qt::LeftButton);
            int const row = email.rowCount() - 1;
            if (*r.server) {
                email.setData(email.index(row, 0), QString::fromLatin1(r.server));
                email.setData(email.index(row, 1), QString::fromLatin1(r.address));
            }
        }
        QAbstractItemModel* const conditions = page.notificationsSettingsView->model();
        // Ticks are set through the model with the check state role, so the view learns of them
        // from the model. Row 3, ticked in column 4, is also the row selected below.
        conditions->setData(conditions->index(0, 3), Qt::Checked, Qt::CheckStateRole);
        conditions->setData(conditions->index(3, 4), Qt::Checked, Qt::CheckStateRole);
        page.emailSettingsView->selectRow(1);
        page.notificationsSettingsView->selectRow(3);
        settingsShot(page, QStringLiteral("settings-notifications"));
        // The three boxes follow one pattern: arm the shot, then make the call that raises the
        // box. They come from a failed test result, a malformed address written to row 1, and an
        // import while the model still holds recipients.
        settingsShotModal(page, QStringLiteral("settings-notifications-test-failed"));
        page.handleTestEmailResult(QStringLiteral("mail.example.org"), QStringLiteral("night.shift@example.org"), false);
        settingsShotModal(page, QStringLiteral("settings-notifications-invalid"));
        email.setData(email.index(1, 1), QStringLiteral("not an address"));
        settingsShotModal(page, QStringLiteral("settings-notifications-overwrite"));
        page.importNotificationsSettings();
    }
    {
        // On Linux the user's data location follows XDG_DATA_HOME, so the variable has to change
        // before crashDumpFolder is asked for its path. The old value is put back at the end of
        // the block.
        QTemporaryDir data;
        QByteArray const oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        QString const folder = CrashManagementWidget::crashDumpFolder();
        QDir().mkpath(folder);
        QDateTime const now = QDateTime::currentDateTime();
        int age = 0;
        // File times count back from now and do not follow the dates in the names. The
        // post-increment makes the first file's age 0 days, the second's 1 and the third's 2.
        for (char const* name : {"quorvel_2026-12-14_21-04-11.cdp", "quorvel_2026-12-02_09-15-40.cdp",
                                  "quorvel_2026-11-28_17-33-02.cdp"}) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write("report");
            // Data still buffered would be written on close and move the modification time on
            // again, so it is flushed before the time is set.
            file.flush();
            file.setFileTime(now.addDays(-(age++)), QFileDevice::FileModificationTime);
        }
        // Stored before the page is built, so that the page can start from 30, and set to 0 again
        // after the shot.
        HalcytePreferences::get()->setValue(HalcytePreferences::CrashRestartTimeout, 30);
        CrashManagementWidget page;
        page.resize(600, 420);
        page.show();
        // Needs at least two listed reports, as item(1) is null on a shorter list. That is why the
        // files are written before the page is constructed.
        page.crashReportList->item(1)->setSelected(true);
        settingsShot(page, QStringLiteral("settings-crash-reports"));
        HalcytePreferences::get()->setValue(HalcytePreferences::CrashRestartTimeout, 0);
        qputenv("XDG_DATA_HOME", oldDataHome);
    }
}

} // namespace

// Returns 2 when no folder is given and 0 otherwise. Page widgets are reached by checked casts, so
// a page of another type loses its extra shots without changing the result.
int main(int argc, char** argv)
{
    // QApplication takes the options it knows out of argv, so it is built before the arguments are
    // counted. Called with "-platform offscreen out", argc drops from 4 to 2 and argv[1] is "out".
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_screenshots <folder>\n");
        return 2;
    }
    g_settingsShotFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_settingsShotFolder);
    // setPath affects QSettings objects created after it, so it comes ahead of the singletons, the
    // engine and the dialogs. The temporary folder goes when main returns.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    // Both singletons are created before the engine and the dialogs, and cleaned up in reverse
    // order at the end.
    ProcessorProperties::create();
    ProcessorFirmwareLibrary::initialise();
    // The maintenance actions as the application object makes them.
    FeedbackAction formatAction;
    formatAction.setText(QStringLiteral("Format Internal Storage"));
    formatAction.setToolTip(QStringLiteral(
        "This will delete all projects, fixture packs and other imported resources from the processor."));
    FeedbackAction resetAction;
    resetAction.setText(QStringLiteral("Restore Factory Settings"));
    resetAction.setToolTip(QStringLiteral("This will delete all projects, fixture packs and other imported resources "
                                          "from the processor, and reset the processor's preferences and settings."));
    // These static pointers refer to locals of main, which is why they are set to null again
    // before it returns.
    HalcyteActions::formatInternalStorage = &formatAction;
    HalcyteActions::restoreFactorySettings = &resetAction;
    HalcyteAppEngine engine;
    KeyboardModifierMonitor monitor;

    {
        // The mode is set before the dialog is constructed, and the inner scope destroys this
        // dialog before the mode changes below.
        RunMode::set(RunMode::Offline);
        SettingsWidget dialog(engine, monitor);
        dialog.resize(1000, 700);
        dialog.show();
        settingsShot(dialog, QStringLiteral("settings-offline-editor"));
    }

    RunMode::set(RunMode::Remote);
    // The remote client's engine holds the notification settings.
    engine.notificationsSettings = std::make_unique<NotificationsSettings>();
    // The settings are stored in the engine and fixed up before the second dialog is constructed
    // from that engine.
    engine.notificationsSettings->fixupData();
    SettingsWidget dialog(engine, monitor);
    dialog.resize(1000, 700);
    dialog.show();
    SettingsWidgetStack& stack = *dialog.stack();

    // Not connected: the direct-connect page, with a list holding an
    // invalid entry.
    dialog.setPlatformConfiguration(nullptr);
    QTemporaryDir files;
    // The file lies in a fresh temporary folder, so the model starts without stored entries and a
    // user's own list is left alone.
    DirectConnect::Model model(nullptr, files.filePath(QStringLiteral("entries.json")));
    model.setSaveDelay(600000);
    QAction* const directConnectSelector = stack.getActionForPage(SettingsPage::DirectConnect);
    // The page widget is found as the parent of the action that selects it. If there is no such
    // action, or its parent has another type, the pointer is null and the shots with a filled list
    // are skipped; the empty one is still taken.
    auto* const directConnect =
        dynamic_cast<DirectConnect::Widget*>(directConnectSelector ? directConnectSelector->parentWidget() : nullptr);
    stack.setPage(SettingsPage::DirectConnect, true);
    settingsShot(dialog, QStringLiteral("settings-offline-direct-connect-empty"));
    if (directConnect) {
        directConnect->setModel(&model);
        // Addresses are 32-bit numbers with the first octet on top, so 0x0A000001 is 10.0.0.1. The
        // first entry has no port, the second has 40000, and the third has address 0, which makes
        // it the invalid one that informOnDataValidity reports.
        model.setEntries(DirectConnect::Entries{{QStringLiteral("Front of house"), 0x0A000001, std::nullopt},
                                                {QStringLiteral("Balcony"), 0x0A000002, quint16(40000)},
                                                {QStringLiteral("Typed wrongly"), 0, quint16(80)}});
        directConnect->tableView()->selectRow(1);
        settingsShot(dialog, QStringLiteral("settings-offline-direct-connect"));
        settingsShotModal(dialog, QStringLiteral("settings-offline-direct-connect-warning"));
        directConnect->informOnDataValidity();
        // Row 1 is the entry with port 40000, so the editor opens on a value.
        directConnect->tableView()->edit(model.index(1, DirectConnect::Model::PortColumn));
        settingsShot(dialog, QStringLiteral("settings-offline-direct-connect-port-editor"));
    }
    // The processor's pages exist while not connected, though hidden.
    for (int page : {0, 1, 2}) {
        // Pages are picked by plain index here, and the same number ends up in the file name.
        stack.setPage(page, true);
        settingsShot(dialog, QStringLiteral("settings-offline-page-%1").arg(page));
    }

    // Connected.
    ProcessorProps::DataV2 props;
    props.userName = QStringLiteral("Stage left");
    props.hasPassword = true;
    props.syslogEnabled = true;
    props.syslogAddress = 0x0A000064;
    props.commsPort = 40000;
    *ProcessorProperties::get() = props;
    dialog.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::W6, false));
    stack.setPage(SettingsPage::Processor, true);
    settingsShot(dialog, QStringLiteral("settings-online-processor"));
    if (auto* const page = dynamic_cast<ProcessorPropertiesWidget*>(stack.pageStack()->currentWidget())) {
        page->setIpAddress(QHostAddress(QStringLiteral("192.168.0.255")));
        page->setUserName(QStringLiteral("Stage left (edited)"));
        settingsShot(dialog, QStringLiteral("settings-online-processor-edited"));
        settingsShotModal(dialog, QStringLiteral("settings-online-processor-commit-failed"));
        page->setIpAddress(QHostAddress(QStringLiteral("192.168.0.60")));
        page->commit();
        page->cancel();
    }
    stack.setPage(SettingsPage::Security, true);
    settingsShot(dialog, QStringLiteral("settings-online-security"));
    if (auto* const page = dynamic_cast<PasswordEditWidget*>(stack.pageStack()->currentWidget())) {
        page->next();
        settingsShot(dialog, QStringLiteral("settings-online-security-current"));
        // The state is set directly instead of through next(), so the steps in between need no
        // input. Typing comes afterwards, so that "abc" lands in the confirmation field.
        page->setState(PasswordEditWidget::ConfirmNewPassword);
        QTest::keyClicks(page->lineEdit(), QStringLiteral("abc"));
        settingsShot(dialog, QStringLiteral("settings-online-security-confirm"));
        page->setState(PasswordEditWidget::PasswordCleared);
        settingsShot(dialog, QStringLiteral("settings-online-security-cleared"));
    }
    stack.setPage(SettingsPage::DateAndTime, true);
    settingsShot(dialog, QStringLiteral("settings-online-date-and-time"));
    stack.setPage(SettingsPage::Notifications, true);
    settingsShot(dialog, QStringLiteral("settings-online-notifications"));

    // The maintenance pages: waiting, and the factory reset's warning.
    stack.setPage(SettingsPage::FormatInternalStorage, true);
    // This is the action the static pointer refers to. Changing its state shows waiting and
    // success without triggering it, so no format is requested.
    formatAction.setState(FeedbackAction::InProgress);
    settingsShot(dialog, QStringLiteral("settings-online-format-waiting"));
    formatAction.setState(FeedbackAction::Succeeded);
    settingsShot(dialog, QStringLiteral("settings-online-format-succeeded"));
    stack.setPage(SettingsPage::RestoreFactorySettings, true);
    settingsShot(dialog, QStringLiteral("settings-online-factory-reset-warning"));

    // The firmware page with the processor's files, the pointer on one.
    ProcessorFirmwareLibrary::instance()->handleModelReset(
        {{{{0u, QStringLiteral("quorvel_W6_Q7_J4_3.6.0.fw")}}, {{0u, QStringLiteral("3.6.0")}}},
         {{{0u, QStringLiteral("quorvel_W6_Q7_J4_3.5.2.fw")}}, {{0u, QStringLiteral("3.5.2")}}}});
    stack.setPage(SettingsPage::ReloadFirmware, true);
    if (auto* const page = dynamic_cast<ProcessorFirmwareWidget*>(stack.pageStack()->currentWidget())) {
        QListView* const list = page->libraryList;
        // Lets the list lay out its rows first, since visualRect gives no useful position before
        // that.
        QApplication::processEvents();
        QPoint const over = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mouseMove(list->viewport(), over);
        // Hover events are sent by hand so that the highlight does not depend on where the pointer
        // really is. They go to the viewport because item views take them there, and visualRect is
        // in viewport coordinates.
        QHoverEvent hover(QEvent::HoverEnter, over, QPoint());
        QApplication::sendEvent(list->viewport(), &hover);
        QHoverEvent move(QEvent::HoverMove, over, over);
        QApplication::sendEvent(list->viewport(), &move);
    }
    settingsShot(dialog, QStringLiteral("settings-online-firmware"));
    // The page is still open, so this shot shows it after losing its rows.
    ProcessorFirmwareLibrary::instance()->handleModelReset({});
    settingsShot(dialog, QStringLiteral("settings-online-firmware-empty"));
    // The application's own pages.
    stack.setPage(SettingsPage::Preferences, true);
    settingsShot(dialog, QStringLiteral("settings-preferences"));
    stack.setPage(SettingsPage::About, true);
    settingsShot(dialog, QStringLiteral("settings-about"));
    {
        // Offered by no page of the dialog: shown on its own over a listed
        // interface and a stored one that is gone.
        HalcytePreferences::get()->setValue(HalcytePreferences::NetworkMacAddress, quint64(0x001b21aabb09ull));
        // The page gets its interfaces from this function, which keeps the host's own network
        // cards out of the picture.
        NetworkInterfaceSelectionWidget page(
            [] {
                return std::vector<NetworkInterfaceSelectionWidget::Interface>{
                    {QStringLiteral("eth0 [192.168.0.20]"), MacAddress{{0x00, 0x1b, 0x21, 0xaa, 0xbb, 0x01}}},
                    {QStringLiteral("eth1 [10.0.0.4]"), MacAddress{{0x00, 0x1b, 0x21, 0xaa, 0xbb, 0x02}}}};
            },
            nullptr);
        page.resize(600, 300);
        page.show();
        settingsShot(page, QStringLiteral("settings-network-interface"));
        // Picks eth0, whose address differs from the stored one, for the changed state.
        page.nicList->setCurrentRow(0);
        settingsShot(page, QStringLiteral("settings-network-interface-changed"));
        HalcytePreferences::get()->setValue(HalcytePreferences::NetworkMacAddress, quint64(0));
    }
    settingsApplicationPageShots(dialog, stack);
    HalcyteActions::formatInternalStorage = nullptr;
    HalcyteActions::restoreFactorySettings = nullptr;
    ProcessorFirmwareLibrary::cleanup();
    ProcessorProperties::cleanup();
    return 0;
}
