#include "remote_management_app.h"
#include "remote_project_operations.h"

#include <appengine/parts/client_fixture_library_link.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/debug.h>
#include <os/logging.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms_trace.h>
#include <widgets/main_window/file_transfer_progress_handler.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <utility>

namespace {

QString remoteAppFilesText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

} // namespace

QString RemoteManagementApp::suggestedStatusFileName(QByteArray const& metadata)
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

bool RemoteManagementApp::handleIncomingFile(FileType type, QString const& name, unsigned int size,
                                             QByteArray const& extra)
{
    if (_trace_ProcessorFTP != 0)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFile: %s (%d bytes)\n",
                     qPrintable(name), int(size));
    m_incomingFile.reset();
    m_transferEndedHere = false;
    if (size == 0)
        return false;
    bool const awaited = m_state == State::WaitingForProjectFile || m_state == State::WaitingForExport;
    if (!awaited && type != FileType::FixturePack && type != FileType::ProcessorStatus
        && type != FileType::CompressedFixturePack)
        return false;
    if (!m_incomingFolder || !m_incomingFolder->isValid())
        return false;

    m_incomingFileType = type;
    m_incomingFileMetadata = extra;
    stopTimer(m_transferTimer);

    auto file = std::make_unique<QTemporaryFile>(
        m_incomingFolder->filePath(QStringLiteral("XXXXXX.%1").arg(Halcyte::fileSuffix(type))));
    if (!file->open())
        return false;
    m_incomingFile = std::move(file);

    m_receivedByteCount = 0;
    MainWindow* const window = MainWindow::get();
    m_transferProgress = window ? &window->fileTransferProgressHandler : nullptr;
    if (m_transferProgress) {
        m_transferProgress->setText(
            remoteAppFilesText("Retrieving %1 from processor...").arg(Halcyte::fileTypeToStr(type)));
        m_transferProgress->setSubtext(QString());
        m_transferProgress->direction = 1;
        // A cancel of an earlier transfer must not stop this one.
        m_transferProgress->clearCancel();
        m_transferProgress->start(size);
    }
    startIncomingFileTimer();
    return true;
}

bool RemoteManagementApp::handleIncomingFileData(char const* data, unsigned int length)
{
    if (_trace_ProcessorFTP >= 2)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFileData: %d bytes\n", int(length));
    // Flushed at once: a full disk must end the receive here, not go
    // unnoticed in the file's buffer until it is closed.
    if (!m_incomingFile || m_incomingFile->write(data, qint64(length)) != qint64(length) || !m_incomingFile->flush())
        return false;
    stopTimer(m_transferTimer);

    if (m_transferProgress && m_transferProgress->isCancelled()) {
        CancelFileTransferPacket const cancel;
        sendToPeer(cancel);
        m_transferEndedHere = true;
        // Only a project transfer changes the state; a pack or a status
        // archive cancelled meanwhile leaves an open project connected.
        if (m_state == State::WaitingForProjectFile || m_state == State::WaitingForExport) {
            m_exportDestination.clear();
            setState(m_projectOperations->stateAfterTransfer());
        }
        return false;
    }

    m_receivedByteCount += length;
    if (m_transferProgress)
        m_transferProgress->progress(m_receivedByteCount);
    if ((m_incomingFileType == FileType::FixturePack || m_incomingFileType == FileType::CompressedFixturePack)
        && m_clientFixtureLibrary)
        m_clientFixtureLibrary->handlePackExportProgress();
    startIncomingFileTimer();
    return true;
}

void RemoteManagementApp::handleIncomingFileComplete(bool success)
{
    if (_trace_ProcessorFTP != 0)
        _gDebugTrace(_trace_ProcessorFTP, "RemoteManagementApp::handleIncomingFileComplete: %s\n",
                     success ? "successful" : "failed");
    stopTimer(m_transferTimer);
    if (m_transferProgress) {
        m_transferProgress->finish();
        m_transferProgress = nullptr;
    }
    if (!success && std::exchange(m_transferEndedHere, false)) {
        m_incomingFile.reset();
        return;
    }
    QString path;
    if (m_incomingFile) {
        m_incomingFile->close();
        path = m_incomingFile->fileName();
    }

    QString const error = remoteAppFilesText("Error");
    bool const awaited = m_state == State::WaitingForProjectFile || m_state == State::WaitingForExport;
    // A file that was refused or never opened cannot complete successfully.
    if (success && path.isEmpty())
        success = false;
    if (success) {
        switch (m_incomingFileType) {
        case FileType::FixturePack:
        case FileType::CompressedFixturePack:
            handleIncomingFixturePack();
            break;
        case FileType::ProcessorStatus:
            handleIncomingProcessorStatusFile();
            break;
        default:
            m_projectOperations->openReceived(path);
            break;
        }
    } else if (m_incomingFileType != FileType::ProcessorStatus && awaited) {
        m_projectOperations->transferFailed();
    } else {
        postMessage(error, remoteAppFilesText("Unexpected file transfer ended"));
    }

    // The export's destination and wait belong to the project completions:
    // another file ending meanwhile leaves them alone.
    m_incomingFile.reset();
}

void RemoteManagementApp::handleIncomingProcessorStatusFile()
{
    if (m_incomingFile)
        emit processorStatusFileReceived(m_incomingFile->fileName(), suggestedStatusFileName(m_incomingFileMetadata));
}

void RemoteManagementApp::handleIncomingFixturePack()
{
    // Without a client fixture library nobody asked for the pack: it goes
    // with the temporary file.
    if (m_incomingFile && m_clientFixtureLibrary)
        m_clientFixtureLibrary->handleExportedFixturePack(m_incomingFile->fileName(), m_incomingFileMetadata);
}
