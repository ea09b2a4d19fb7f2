#pragma once

#include <halcyte_objects/vocabulary/file_type.h>

#include <QByteArray>
#include <QString>

#include <memory>

class FileTransferProgressHandler;
class QTemporaryDir;
class QTemporaryFile;
class RemoteManagementApp;
class RemotePartsHost;

// The files the remote client receives from the processor: a project only
// while one is awaited (a download or an export), fixture packs and status
// archives at any time. Each is written into a temporary folder of its own,
// with the main window's transfer display following it, and handed on when
// complete: the project to the project operations, a pack to the client
// fixture library, a status archive to the application's signal. The
// transfer's time limit stays with the application object's project
// operation. Owned by the application object; GUI thread only.
class RemoteIncomingFiles
{
public:
    // The host is the application object's private face for its parts.
    RemoteIncomingFiles(RemoteManagementApp& app, RemotePartsHost& host);
    ~RemoteIncomingFiles();
    RemoteIncomingFiles(RemoteIncomingFiles const&) = delete;
    RemoteIncomingFiles& operator=(RemoteIncomingFiles const&) = delete;

    // The name a status archive's metadata proposes, reduced to a bare file
    // name that cannot leave the folder the user picks: the text up to the
    // first zero byte, without any folder part, without characters that
    // file systems refuse, with the "zip" suffix; "processor_status.zip"
    // when nothing usable is left.
    static QString suggestedStatusFileName(QByteArray const& metadata);

    // The largest status archive taken: it holds the processor's status
    // record and a diagnostics text, kilobytes in practice. The processor may
    // send one unasked, and it is kept on disk until the user has said where
    // it goes, so a larger one is refused as its header announces it.
    static constexpr quint32 maxProcessorStatusBytes = 16u * 1024u * 1024u;

    // The folder received files are written into, made in remote mode and
    // removed at the clean-up; null when there is none.
    void openFolder();
    void closeFolder();
    QTemporaryDir* folder() const { return m_folder.get(); }

    // The receive of one file: false from begin() refuses the file (a
    // status archive refused for its size, or while another is still
    // offered to the user, is told to the user and the processor); false
    // from receive() ends it (nothing is being received, more bytes than
    // announced, the piece could not be written whole, or the transfer was
    // cancelled and the processor told). A complete status archive is
    // offered (the application's signal) after the packet's dispatch has
    // returned, so that its save dialog holds no packet back; its file stays
    // until the signal has returned.
    bool begin(FileType type, QString const& name, unsigned int size, QByteArray const& extra);
    bool receive(char const* data, unsigned int length);
    void complete(bool success);
    // A transfer that timed out: ends the display and marks the file in
    // flight as ended here, so that its failed completion stays silent;
    // whether a file was in flight.
    bool endTransferHere();

    bool receiving() const { return m_file != nullptr; }
    // A received status archive waits for, or is in, its offer.
    bool offeringStatusFile() const { return m_offeringStatusFile; }
    quint32 receivedByteCount() const { return m_receivedByteCount; }

private:
    // Whether a download or an export waits for its project file.
    bool awaitingProject() const;
    // The files that only arrive when a project is awaited: all but packs
    // and status archives.
    static bool isProjectFile(FileType type);
    // The kinds of received file that end in a call of their own.
    void handleProcessorStatusFile();
    void handleFixturePack();
    // Refuses a status archive: the processor is asked to stop sending it
    // and the user told why; false.
    bool refuseStatusFile(QString const& why);

    RemoteManagementApp& m_app;
    RemotePartsHost& m_host;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The file being received, in the folder; releasing it removes it.
    std::unique_ptr<QTemporaryFile> m_file;
    FileType m_fileType{};
    QByteArray m_metadata;
    quint32 m_receivedByteCount = 0;
    quint32 m_announcedSize = 0;
    bool m_offeringStatusFile = false;
    // Set when this client ended the file in flight itself (the user's
    // cancel, a time-out): the failed completion that follows was already
    // told and must not be reported a second time.
    bool m_transferEndedHere = false;
    // The main window's transfer display while a file arrives.
    FileTransferProgressHandler* m_transferProgress = nullptr;
};
