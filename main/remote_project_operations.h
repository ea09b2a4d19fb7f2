#pragma once

#include "remote_management_app.h"

#include <comm/comm_types.h>

#include <QString>
#include <QUuid>

#include <deque>
#include <functional>
#include <optional>

class ProjectImportedPacket;
class ProjectOpenedPacket;
class ProjectSavedPacket;
class QEventLoop;
class RemotePartsHost;

// The remote client's project operations that the processor continues: the
// wait for an open or a creation, the download of the open project and of
// an export, the synchronisation of the downloaded copy with the
// processor's, and the answers to save-as, open and import, with their
// state (the pending save-as, the export's destination and its wait, the
// synchronisation step); the operations' time limits stay with the
// application object's timers. Owned by the application object; GUI thread
// only.
class RemoteProjectOperations
{
public:
    using State = RemoteManagementApp::State;

    // The host is the application object's private face for its parts.
    RemoteProjectOperations(RemoteManagementApp& app, RemotePartsHost& host);
    RemoteProjectOperations(RemoteProjectOperations const&) = delete;
    RemoteProjectOperations& operator=(RemoteProjectOperations const&) = delete;

    // Asks for the export and waits in a nested loop while the file comes
    // down (or the wait ends).
    void runExport(QString const& name, QString const& destination);
    // Ends the export's wait, when one runs.
    void endExportWait();
    QString const& exportDestination() const { return m_exportDestination; }
    void clearExportDestination() { m_exportDestination.clear(); }
    bool exportRunning() const { return m_exportLoop != nullptr; }
    // The copy here is out of replication for a save as: its answer is
    // awaited, or its resynchronisation is still to run.
    bool saveAsPending() const { return m_saveAsPending; }
    void setSaveAsPending(bool pending) { m_saveAsPending = pending; }
    // The synchronisation step running on a worker.
    bool syncStepRunning() const;
    // Writes the application-active byte into a database's remote state
    // when it differs; only while connected, as the byte is the processor's
    // business and an offline edit would be one the user never made.
    void writeApplicationActive(bool active, Archive::DatabaseId database);
    // The local close of the project: a pending save-as is forgotten, a
    // synchronisation step stops and is awaited, and edits still held back
    // for the processor's synchronisation, which the close drops, are
    // reported.
    void projectClosing();
    // The processor began a synchronisation of the project and did not end
    // it in time: reported, and the connection closed.
    // The event says what became of the edits held back for it.
    void peerSyncStalled(Comm::RemoteEvent event);

    // What a create or open request asked of the processor.
    enum class OpenRequest {
        // A new project of that name.
        Create,
        // A project of the processor's list.
        Open,
        // The project the processor already ran when the connection was
        // made: should its file not open here, it keeps running there, as
        // nobody asked for it to stop.
        Running,
    };
    // After a create or open request for the named project went: waits for
    // the answer, then closes the project open here.
    void awaitOpen(QString const& name, OpenRequest request);
    // Asks the processor for a project file: the open one (both empty, state
    // 6) or one to export to the destination (state 7).
    void download(QString const& name, QString const& destination);
    // The received project file, by the state that asked for it: opened and
    // synchronised (state 6), or put in place of the export destination
    // (state 7). The receive of the file hands it over here.
    void openReceived(QString const& path);
    // A download or an export that ended without its file.
    void transferFailed();
    // Where a project transfer that ends goes back to: a project still open
    // (an export from "Project Connected") stays connected.
    State::Id stateAfterTransfer() const;
    // Brings the just opened project database into step with the
    // processor's copy; true when it is.
    bool synchroniseProject();
    // A save as that got no answer in time: its wait ends, but its answer
    // is still taken when it comes late.
    void saveAsTimedOut();
    // The requests whose answers are awaited from the peer: each save as by
    // the name the processor saves it under (the requested file name
    // without its project suffix), oldest first, and each import sent. An
    // answer ends only its own request; answers beyond them are nobody's and
    // change nothing. The connection's end and the project's close forget
    // them.
    void noteSaveAsAsked(QString const& requested);
    void noteImportAsked();
    // An import noted as asked that could not be sent after all.
    void forgetImportAsked();
    void forgetAskedAnswers();
    // The processor's answers to the project operations, each taken only
    // for its request.
    void handleOpened(unsigned int socketId, ProjectOpenedPacket const* packet);
    void handleSaved(unsigned int socketId, ProjectSavedPacket const* packet);
    void handleImported(unsigned int socketId, ProjectImportedPacket const* packet);

private:
    // Replaces the destination with the file in one step; a failure keeps
    // what was there. Whether it was stored.
    bool storeExported(QString const& path);
    // Runs one synchronisation step on the global thread pool while this
    // thread goes on handling packets and timers (not the user's input).
    int runSyncStep(std::function<int()> step);
    // Reaches "Project Connected" with the downloaded project, or reports
    // and disconnects.
    void syncProject();
    // The processor saved the open project under a new name and identity.
    void applySavedIdentity(QString const& name, QUuid const& uniqueId);
    // After a save as, answered or not: replication again and a
    // synchronisation; a failed one is reported and disconnects, unless a
    // late answer has given the project a new identity meanwhile: the
    // synchronisation under that one follows instead.
    void resyncAfterSave();
    // The outstanding save as that the processor saves under that name (the
    // oldest, when one name was asked twice), or none.
    std::deque<QString>::iterator findSaveAsAsked(QString const& name);
    void openedAnswer(quint8 result, QString const& name);
    // A downloaded project that is not open here after all (its file did
    // not come whole, or did not open; the user has been told why): the
    // processor closes what it opened for this client (what it ran before
    // the connection runs on), and the client is back in "Connected".
    void leaveDownload();
    // A synchronisation that failed: disconnected, then reported.
    void syncFailed();

    RemoteManagementApp& m_app;
    RemotePartsHost& m_host;
    bool m_saveAsPending = false;
    // The names the processor saves the save-as requests under whose
    // answers have not come, oldest first; the last one's wait still runs
    // while m_saveAsWaiting.
    std::deque<QString> m_saveAsAsked;
    bool m_saveAsWaiting = false;
    // A resynchronisation after a save as runs (in the nested loops of its
    // steps), and the identity a late answer gave meanwhile, adopted once
    // it has returned.
    bool m_resyncRunning = false;
    struct SavedIdentity {
        QString name;
        QUuid uniqueId;
    };
    std::optional<SavedIdentity> m_identityAfterResync;
    unsigned int m_importsAsked = 0;
    // The create or open request whose answer or download is awaited.
    QString m_openAsked;
    OpenRequest m_openRequest = OpenRequest::Open;
    // The synchronisation step on its worker (null when none was started
    // since the last one returned), and how many projects have closed: a
    // sync whose project closed under it stops.
    struct SyncStep;
    SyncStep* m_syncStep = nullptr;
    unsigned int m_closedProjects = 0;
    // The export's chosen path and its wait.
    QString m_exportDestination;
    QEventLoop* m_exportLoop = nullptr;
};
