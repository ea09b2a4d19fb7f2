#include "remote_incoming_files.h"
#include "app_texts.h"
#include "processor_message_boxes.h"
#include "remote_management_app.h"
#include "remote_parts_host.h"
#include "remote_project_operations.h"

#include <appengine/files/file_management.h>
#include <appengine/parts/client_fixture_library_link.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms_trace.h>
#include <widgets/main_window/file_transfer_progress_handler.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <utility>

RemoteIncomingFiles::RemoteIncomingFiles(RemoteManagementApp& app, RemotePartsHost& host)
    : m_app(app)
    , m_host(host)
{
}

RemoteIncomingFiles::~RemoteIncomingFiles() = default;

void RemoteIncomingFiles::openFolder()
{
    QDir const cache(FileManagement::cachePath());
    cache.mkpath(QStringLiteral("project_import"));
    m_folder.reset();
    m_folder = std::make_unique<QTemporaryDir>(cache.absoluteFilePath(QStringLiteral("project_import"))
                                               + QStringLiteral("/XXXXXX"));
}

void RemoteIncomingFiles::closeFolder()
{
    m_folder.reset();
}

bool RemoteIncomingFiles::endTransferHere()
{
    if (m_transferProgress) {
        m_transferProgress->finish();
        m_transferProgress = nullptr;
    }
    // The time-out is the one message: the file in flight ends here, and
    // its failed completion stays silent.
    bool const inFlight = m_file != nullptr;
    m_transferEndedHere = inFlight;
    return inFlight;
}

QString RemoteIncomingFiles::suggestedStatusFileName(QByteArray const& metadata)
{
    int const end = metadata.indexOf('\0');
    QString name = QString::fromLatin1(end < 0 ? metadata : metadata.left(end));
    // Whatever folder the processor names (either separator) is dropped.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString cleaned;
    for (QChar const c : name) {
        bool const refused = c.unicode() < 0x20 || c.unicode() == 0x7F
                             || QStringLiteral("<>:\"|?*").contains(c);
        if (!refused)
            cleaned += c;
    }
    cleaned = cleaned.trimmed();
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    if (cleaned.size() > 200)
        cleaned.truncate(200);
    if (cleaned.isEmpty())
        return QStringLiteral("processor_status.zip");
    if (!cleaned.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        cleaned += QLatin1String(".zip");
    return cleaned;
}

bool RemoteIncomingFiles::begin(FileType type, QString const& name, unsigned int size, QByteArray const& extra)
{
    if (_trace_ProcessorFTP != 0)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFile: %s (%d bytes)\n",
                     qPrintable(name), int(size));
    m_file.reset();
    m_transferEndedHere = false;
    if (size == 0)
        return false;
    if (!awaitingProject() && isProjectFile(type))
        return false;
    if (!m_folder || !m_folder->isValid())
        return false;
    // A pack nobody asked for would only be written to be thrown away, at
    // whatever size the processor announced.
    if ((type == FileType::FixturePack || type == FileType::CompressedFixturePack)
        && (!m_host.clientFixtureLibrary() || !m_host.clientFixtureLibrary()->awaitsExportedPack()))
        return false;
    if (type == FileType::ProcessorStatus) {
        if (size > maxProcessorStatusBytes) {
            return refuseStatusFile(remoteAppText("The processor sent a status file of %1 bytes; a status file "
                                                  "holds at most %2 bytes, so it was refused.")
                                        .arg(size)
                                        .arg(maxProcessorStatusBytes));
        }
        // One at a time: each offer opens a save dialog.
        if (m_offeringStatusFile)
            return refuseStatusFile(remoteAppText("The processor sent a status file while the previous one was "
                                                  "still being saved; it was refused."));
    }

    m_fileType = type;
    m_metadata = extra;
    m_host.stopIncomingFileTimer();

    auto file = std::make_unique<QTemporaryFile>(
        m_folder->filePath(QStringLiteral("XXXXXX.%1").arg(Halcyte::fileSuffix(type))));
    if (!file->open())
        return false;
    m_file = std::move(file);

    m_receivedByteCount = 0;
    m_announcedSize = size;
    MainWindow* const window = MainWindow::get();
    m_transferProgress = window ? &window->fileTransferProgressHandler : nullptr;
    if (m_transferProgress) {
        m_transferProgress->setText(
            remoteAppText("Retrieving %1 from processor...").arg(Halcyte::fileTypeToStr(type)));
        m_transferProgress->setSubtext(QString());
        m_transferProgress->direction = 1;
        // A cancel of an earlier transfer must not stop this one.
        m_transferProgress->clearCancel();
        m_transferProgress->start(size);
    }
    m_host.startIncomingFileTimer();
    return true;
}

bool RemoteIncomingFiles::receive(char const* data, unsigned int length)
{
    if (_trace_ProcessorFTP >= 2)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFileData: %d bytes\n", int(length));
    // Written through the file's buffer: a full buffer goes to the disk
    // inside write(), and a refused write-out fails that write, so a full
    // disk still ends a large receive here. The buffer's last bytes are
    // checked when the file completes.
    // Never more than the header announced, which its kind's bound limits.
    if (!m_file || length > m_announcedSize - m_receivedByteCount
        || m_file->write(data, qint64(length)) != qint64(length))
        return false;
    m_host.stopIncomingFileTimer();

    if (m_transferProgress && m_transferProgress->isCancelled()) {
        CancelFileTransferPacket const cancel;
        m_app.sendToPeer(cancel);
        m_transferEndedHere = true;
        // Only a project transfer changes the state; a pack or a status
        // archive cancelled meanwhile leaves an open project connected.
        if (awaitingProject()) {
            m_app.projectOperations().clearExportDestination();
            m_app.setState(m_app.projectOperations().stateAfterTransfer());
        }
        return false;
    }

    m_receivedByteCount += length;
    if (m_transferProgress)
        m_transferProgress->progress(m_receivedByteCount);
    if ((m_fileType == FileType::FixturePack || m_fileType == FileType::CompressedFixturePack)
        && m_host.clientFixtureLibrary())
        m_host.clientFixtureLibrary()->handlePackExportProgress();
    m_host.startIncomingFileTimer();
    return true;
}

void RemoteIncomingFiles::complete(bool success)
{
    if (_trace_ProcessorFTP != 0)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFileComplete: %s\n",
                     success ? "successful" : "failed");
    // The transfer time also guards the project a download or an export
    // still awaits: a pack or a status archive ending meanwhile leaves that
    // wait its limit, which runs on from the file's last piece.
    bool const projectStillAwaited = awaitingProject() && !isProjectFile(m_fileType);
    if (!projectStillAwaited)
        m_host.stopIncomingFileTimer();
    if (m_transferProgress) {
        m_transferProgress->finish();
        m_transferProgress = nullptr;
    }
    if (!success && std::exchange(m_transferEndedHere, false)) {
        m_file.reset();
        return;
    }
    QString path;
    if (m_file) {
        // A disk that refuses the bytes still buffered fails the transfer
        // as one that refused a chunk would.
        if (success && !m_file->flush())
            success = false;
        m_file->close();
        path = m_file->fileName();
    }

    QString const error = remoteAppText("Error");
    bool const awaited = awaitingProject();
    // A file that was refused or never opened cannot complete successfully.
    if (success && path.isEmpty())
        success = false;
    if (success) {
        switch (m_fileType) {
        case FileType::FixturePack:
        case FileType::CompressedFixturePack:
            handleFixturePack();
            break;
        case FileType::ProcessorStatus:
            handleProcessorStatusFile();
            break;
        default:
            m_app.projectOperations().openReceived(path);
            break;
        }
    } else if (m_fileType != FileType::ProcessorStatus && awaited) {
        m_app.projectOperations().transferFailed();
    } else {
        // Queued with the processor's own messages: a processor that ends
        // file after file cannot pile boxes up.
        m_app.processorMessages().inform(error, remoteAppText("Unexpected file transfer ended"));
    }

    // The export's destination and wait belong to the project completions:
    // another file ending meanwhile leaves them alone. Should its failure
    // have ended the awaited project, the time limit goes with it.
    if (!awaitingProject())
        m_host.stopIncomingFileTimer();
    m_file.reset();
}

bool RemoteIncomingFiles::awaitingProject() const
{
    return m_app.state() == RemoteManagementApp::State::WaitingForProjectFile
           || m_app.state() == RemoteManagementApp::State::WaitingForExport;
}

bool RemoteIncomingFiles::isProjectFile(FileType type)
{
    return type != FileType::FixturePack && type != FileType::CompressedFixturePack
           && type != FileType::ProcessorStatus;
}

void RemoteIncomingFiles::handleProcessorStatusFile()
{
    if (!m_file)
        return;
    // Offered after the dispatch has returned: the receiver's save dialog
    // runs an event loop, in which the connection's packets go on being
    // handled. The posted call owns the file until the signal has returned
    // (the receivers copy it meanwhile); it goes with the application object,
    // which owns this part, and the folder's removal at the clean-up takes a
    // file still waiting with it.
    std::shared_ptr<QTemporaryFile> file(m_file.release());
    QString const suggested = suggestedStatusFileName(m_metadata);
    m_offeringStatusFile = true;
    QMetaObject::invokeMethod(
        &m_app,
        [this, file, suggested]() mutable {
            emit m_app.processorStatusFileReceived(file->fileName(), suggested);
            file.reset();
            m_offeringStatusFile = false;
        },
        Qt::QueuedConnection);
}

bool RemoteIncomingFiles::refuseStatusFile(QString const& why)
{
    CancelFileTransferPacket const cancel;
    m_app.sendToPeer(cancel);
    m_app.processorMessages().inform(remoteAppText("Error"), why);
    return false;
}

void RemoteIncomingFiles::handleFixturePack()
{
    // Without a client fixture library nobody asked for the pack: it goes
    // with the temporary file.
    if (m_file && m_host.clientFixtureLibrary())
        m_host.clientFixtureLibrary()->handleExportedFixturePack(m_file->fileName(), m_metadata);
}
