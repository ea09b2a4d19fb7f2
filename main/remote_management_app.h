#pragma once

#include "management_app.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;
class RecentFilesModel;

// The program's one application object, in both run modes: the offline
// editor, which edits project files on this computer, and the remote client,
// which works with a processor. It reads the command line, asks for the mode
// when the command line leaves it open, installs the fixture library of the
// mode, runs the mode's post-flight start-up and answers the user's exit
// request. The processor connection of the remote mode is not part of it
// yet: in remote mode the program starts, shows its pages and exits, but
// connects to nothing. Made by create() before the event loop and ended by
// ManagementApp::destroy(); GUI thread only.
class RemoteManagementApp : public ManagementApp
{
    Q_OBJECT

public:
    enum Mode : unsigned int {
        UndecidedMode = 0,
        OfflineMode = 1,
        RemoteMode = 2,
    };

    // What the command line asks for.
    struct CommandLine {
        Mode mode = UndecidedMode;
        // The project argument when a file of that name exists; empty
        // otherwise, and never looked at when only "remote" was given.
        QString projectPath;
        // The parser's message for arguments it does not accept; empty when
        // they are fine.
        QString error;
        bool helpRequested = false;
    };

    // Declares the program's options on the parser and evaluates the
    // arguments (the program's name first). Nothing is shown and the
    // process is never ended here.
    static CommandLine parseCommandLine(QCommandLineParser& parser, QStringList const& arguments);

    // Makes the application object when none exists and stores it as the
    // instance; a second call returns the existing one. An unknown option or
    // a help request ends the process with the parser's own message.
    static ManagementApp* create(int& argc, char** argv);

    ~RemoteManagementApp() override;

    Mode mode() const { return m_mode; }
    // The project file named on the command line (empty when none exists).
    QString const& commandLineProjectPath() const { return m_projectPath; }

    RecentFilesModel* getRecentFilesModel() override;

    void exportProject(QString const& path) override;
    void deleteProjects(std::list<QString> const& paths) override;

    // The project operations of both modes. The offline editor runs the
    // application's own; in remote mode they need a connected processor,
    // which this program does not reach yet, so they do nothing there.
    bool createProject(NewProjectData const& data) override;
    using ManagementApp::openProject;
    bool openProject(QString const& path, bool recover) override;
    using ManagementApp::saveProjectAs;
    void saveProjectAs() override;
    // Nothing without an open project; otherwise the close runs behind the
    // waiting page.
    void closeProject(bool flag) override;
    // The local close in both modes: the user interface goes, then the
    // project.
    void closeProjectPrivate(bool flag);

    // A question box on the main window with OK and Cancel; with a positive
    // time-out it is rejected when the time runs out. 1 OK, 2 Cancel, 0
    // otherwise (the time-out included).
    int prompt(QString const& title, QString const& text, int timeoutMs) override;
    // Shown in the notification bar under the id, replacing an earlier one.
    void showNotification(QUuid const& id, QString const& text, int type) override;

public slots:
    // Closes a project that is open, ends the event loop and starts the
    // program again, detached, with the same arguments.
    void restart();

protected:
    RemoteManagementApp(int& argc, char** argv);

    bool onApplicationAboutToLaunch() override;
    void initialiseFixtureLibrary() override;
    bool initialisePostflight(ProgressHandler& progress) override;
    void cleanup() override;
    // Offline: quits at once when no project is open; with one open, asks
    // first and closes it. False when the user declined or the project
    // stayed open.
    bool shutdownPrivate(bool userRequested) override;

    // Connected: no backup (the processor keeps the project); otherwise the
    // user is offered one.
    bool backupOldProject(QString const& path, QString const& versionText) override;

    void onProjectCreated(QString const& path, ProgressHandler* progress) override;
    void onProjectOpened(ProgressHandler* progress) override;
    void onProjectAboutToBeActivated() override;
    void onProjectActivated() override;
    void onProjectAboutToBeClosed() override;
    // A processor's database is taken as it stands; the offline editor makes
    // the definition from the platform the project names.
    std::optional<DatabaseInitProperties> getDatabaseInitProperties(bool creating,
                                                                   NewProjectData const* settings) const override;
    void reloadPanelFirmwareInternal(bitvector const& panels) override;
    void getIvraParameterData(void (*callback)(QByteArray const&)) override;
    void applyParameterDataToModules(QByteArray const& data) override;

    // Shows the start-mode dialog and returns its result (a seam for tests
    // that must not show a modal dialog).
    virtual int execModeSelectDialog();
    // Asks whether to leave the program while a project is open.
    virtual bool confirmExit();
    // Starts the program detached with these arguments.
    virtual bool startDetached(QString const& program, QStringList const& arguments);

private:
    void applyRunMode();

    Mode m_mode = UndecidedMode;
    QString m_projectPath;
    RecentFilesModel* m_recentFilesModel = nullptr;
};
