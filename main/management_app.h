#pragma once

#include "database_init_properties.h"

#include <appengine/application_core_state.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/project_management_delegate.h>
#include <gorvik_core/smart_ptr.h>
#include <os/message_handler.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QString>
#include <QTranslator>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

class ArchiveCommand;
class NewProjectData;
class PlatformConfiguration;
class PlatformDefinition;
class QUndoCommand;
enum class Platform : unsigned int;
namespace Archive {
struct OpenInitialiser;
}

// The process-wide application object on which the program hangs: the Qt
// application, the delegate the pages ask for project operations and the
// handler through which components report to the user. It owns the engine
// and the project-level state and installs the process-wide seams (the
// command runner, the pages' accessor) for as long as it exists. Abstract:
// the mode's subclass supplies the pure operations. One instance per
// process; GUI thread unless stated.
class ManagementApp : public QApplication,
                      public ProjectManagementDelegate,
                      public MessageHandler,
                      public ApplicationCoreState
{
    Q_OBJECT

public:
    // The Qt application name (it places the settings) and the name shown
    // to the user.
    static QString const halcyteApplicationName;
    static QString const halcyteApplicationUserName;
    // Our own fixed organisation pair; with the application name it places
    // the settings.
    static QString const organisationName;
    static QString const organisationDomain;

    // Drawn fresh at program start.
    static QUuid const uncleanShutdownNotificationId;
    static QUuid const legacySoftwareNotificationId;
    static QUuid const backupCreatedNotificationId;

    ~ManagementApp() override;

    // The single application object; null before the subclass has stored it
    // and after destroy().
    static ManagementApp* instance();
    // Stores the constructed object (done by the mode's create()).
    static void setInstance(ManagementApp* app);
    // Runs cleanup() on the instance, deletes it and clears the instance.
    static void destroy();

    // Name alone when it is empty, else "name (serial)".
    static QString makeProcessorIdentityString(QString const& name, QString const& serial);
    // Progress callback that shows nothing.
    static void silentProgress(uint64_t done, uint64_t total, void* user);

    // Sets the run mode (RunMode) once the mode is chosen, before any
    // window is built, and records it in the crash-information block.
    static void setRunMode(unsigned int mode);
    // Fills the crash-information block, when the process has one, and
    // makes the crash-dump folder.
    static void initialiseSharedInfo();

    HalcyteAppEngine& engine() { return m_engine; }

public slots:
    // Preferences 7 and 8 go to the crash-information block when the
    // process has one; 10 changes the language.
    void handlePreferenceValueChange(uint id, QVariant const& value);
    // Loads ":translations/quorvel_<language>.qm" into the application's
    // translator (left empty, so texts stay in their source language, when
    // it does not load), installs it and emits onLanguageChange.
    void changeAppLanguage(QString const& language);

signals:
    void onLanguageChange();

public:
    std::shared_ptr<std::recursive_timed_mutex> projectOperationsLock() const { return m_projectOperationsLock; }

    // The processor's hardware-initialisation status word.
    uint32_t hardwareInitState() const { return m_hardwareInitState; }
    void setHardwareInitState(uint32_t state) { m_hardwareInitState = state; }
    // True when no bit other than 11, 14 and 20 is set.
    bool hardwareInitAllowsProjectOpen() const override;

    // Makes the configuration of a processor family; filled by the
    // platform configurations' own code. Without a factory no platform has
    // a configuration.
    using PlatformConfigurationFactory = std::function<std::shared_ptr<PlatformConfiguration>(
        Platform platform, bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
        QObject* parent)>;
    static void setPlatformConfigurationFactory(PlatformConfigurationFactory factory);

    // The configuration of a platform code: codes 0 to 3 and 6 have one
    // (when a factory is installed), 4, 5, 7 (no platform) and above none.
    std::shared_ptr<PlatformConfiguration> createPlatformConfiguration(Platform platform, bool offline);
    // Replaces the current configuration unless it already has this
    // platform and offline flag; the engine is given it only while the
    // hardware state allows a project to open. Announced through
    // platformConfigurationChanged, also when null.
    void setPlatformConfiguration(Platform platform, bool offline);
    std::shared_ptr<PlatformConfiguration> getPlatformConfiguration() const { return m_platformConfiguration; }
    // Null while there is no configuration.
    std::shared_ptr<PlatformDefinition const> getPlatformDefinition() const;

    // The command runner: prepare, then push on the undo stack (which runs
    // the edit). A refused command with an error text is shown in one
    // critical box titled with the command's text and stays with the
    // caller. False without an undo stack (logged).
    bool executeCommand(smart_ptr<ArchiveCommand>& command);
    bool executeCommand(std::unique_ptr<ArchiveCommand> command);
    // Pushes at once, without a check.
    void executeCommand(smart_ptr<QUndoCommand>& command);

    // MessageHandler: an information box over the main window.
    void handleStringMessage(QString const& text) override;
    void handleCaptionedMessage(QString const& caption, QString const& text) override;
    virtual void handleNotifyMessage(QString const& caption, QString const& text);

    // The text of a notification of this program, made in the current
    // language when the function is called; empty for unknown ids.
    static std::function<QString()> notificationText(QUuid const& id, QString const& argument);

    // ApplicationCoreState: no project file is held here yet.
    QString currentProjectPath() const override;
    RecentFilesModel* getRecentFilesModel() override;

    // Asks where to save the log and has the engine's log model write it
    // there; a failure is shown in a critical box.
    void saveLog() const;

    // Whether the launch's progress is under way.
    virtual bool isBusy() const;
    // Common exit steps: the engine is cleaned up.
    virtual void cleanup();

    // ProjectManagementDelegate: the offline editor's answers come with the
    // project operations; until then nothing is created or opened.
    bool createProject(NewProjectData const& data) override;
    bool openProject() override;
    bool openProject(QString const& path) override;
    void importProject() override;

    bool event(QEvent* event) override;

    // The event type of the launch, posted by the mode's subclass with high
    // priority so that the launch is the event loop's first work.
    static int applicationLaunchedEventType();
    // The launch: nothing when onApplicationAboutToLaunch() declines.
    // An exception thrown by it is logged at 130, shown in a critical box
    // and ends the event loop with exit code 1.
    void applicationLaunchedEvent();

    // When the marker that something outside the program leaves after an
    // unclean exit ("crash_dumps/.unclean_exit" in the system data folder)
    // exists, removes it and raises the unclean-shutdown warning. The
    // program itself never creates the marker.
    static void checkUncleanExitMarker();

    // Runs work; when it throws, the failure is logged at 130 and shown in
    // a critical box, the event loop is told to end with code 1 and false
    // is returned.
    bool runGuarded(QString const& what, std::function<void()> const& work);

    // The project database's initialisation, right after the database has
    // been opened from the working folder or created (settings given). In one
    // edit context: the missing well-known objects with the conversions of
    // older layouts, the project initialiser's verdict, the validation, the
    // initialiser's set-up and the new project's settings, committed together.
    // False, with nothing committed, when there are no initialisation
    // properties (silently), when the initialiser refuses or on a database
    // error (both posted as "Project cannot be created" or "... loaded").
    bool initialiseDatabase(Archive::OpenInitialiser const& opened, NewProjectData const* settings);
    // Absent without a platform configuration holding a definition;
    // otherwise the definition, owned live state, from the configuration.
    virtual std::optional<DatabaseInitProperties> getDatabaseInitProperties(bool creating,
                                                                           NewProjectData const* settings) const;
    // Inside the open edit context; does not read `opened`.
    void addMissingObjects(Archive::OpenInitialiser const& opened, bool ownsLiveState,
                           PlatformDefinition const& definition);
    void createDefaultProject(NewProjectData const& settings, PlatformDefinition const& definition);
    // Offers the project's live-control profile template to the live-control
    // library when the library does not know its name; writes nothing.
    void addLiveControlProfileTemplateToLibrary();

    // Validation of the open edit context's project; see ProjectValidation.
    virtual void validateProject(std::map<quint16, std::set<quint32>> const& arrayVersions,
                                 PlatformDefinition const& definition);
    void validateFixtureTemplates(quint32 fixtureArrayVersion);
    static quint16 getArrayVersion(std::map<quint16, std::set<quint32>> const& arrayVersions, quint32 arrayId);
    static bool areAllArraysAtVersion(std::map<quint16, std::set<quint32>> const& arrayVersions, quint16 version);
    // Whether a processor is connected; never in the base.
    virtual bool isConnected() const;

    // Shows a captioned message from the event loop, whatever thread posts it.
    void postMessage(QString const& title, QString const& text);

signals:
    // The configuration was replaced (possibly by none); the main window
    // then takes hardwareInitState() and getPlatformConfiguration().
    void platformConfigurationChanged();

protected:
    // The mode's part of setPlatformConfiguration, after the replacement.
    virtual void setPlatformConfigurationInternal();

    // False ends the launch before anything is built.
    virtual bool onApplicationAboutToLaunch();
    // Builds and shows the user interface (the mode's subclass, until the
    // common main window is built here).
    virtual void launchUserInterface();
    virtual void onApplicationLaunched();

    // Only the mode's subclass constructs the class.
    ManagementApp(int& argc, char** argv);

    // Shows a critical message box over the main window; a test seam only
    // in that the box is modal and must be answered.
    void showCriticalBox(QString const& title, QString const& text);

    QCommandLineParser m_commandLineParser;

private:
    bool runPrepared(ArchiveCommand& command);

    uint32_t m_hardwareInitState = 0;
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_platformConfiguration;
    std::shared_ptr<std::recursive_timed_mutex> m_projectOperationsLock;
    QTranslator m_translator;
};
