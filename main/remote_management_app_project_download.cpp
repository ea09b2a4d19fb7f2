#include "remote_management_app.h"

#include <halcyte_objects/vocabulary/file_type.h>
#include <processor_comms/payloadless_packet.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

QString remoteAppDownloadText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}

} // namespace

// Only the project file that a download or an export waits for is taken.
bool RemoteManagementApp::handleIncomingFile(FileType type, QString const&, unsigned int size, QByteArray const&)
{
    m_incomingFile.reset();
    bool const awaited = m_state == State::WaitingForProjectFile || m_state == State::WaitingForExport;
    if (size == 0 || !awaited || type != FileType::Project || !m_incomingFolder || !m_incomingFolder->isValid())
        return false;
    stopTimer(m_transferTimer);
    auto file = std::make_unique<QTemporaryFile>(
        m_incomingFolder->filePath(QStringLiteral("XXXXXX.%1").arg(Halcyte::fileSuffix(type))));
    if (!file->open())
        return false;
    m_incomingFile = std::move(file);
    if (MainWindow* const window = MainWindow::get()) {
        window->fileTransferProgressHandler.setText(
            remoteAppDownloadText("Retrieving %1 from processor...").arg(Halcyte::fileTypeToStr(type)));
        window->fileTransferProgressHandler.setSubtext(QString());
        window->fileTransferProgressHandler.direction = 1;
        window->fileTransferProgressHandler.start(size);
    }
    startIncomingFileTimer();
    return true;
}

bool RemoteManagementApp::handleIncomingFileData(char const* data, unsigned int length)
{
    if (!m_incomingFile || m_incomingFile->write(data, qint64(length)) != qint64(length))
        return false;
    stopTimer(m_transferTimer);
    MainWindow* const window = MainWindow::get();
    if (window && window->fileTransferProgressHandler.isCancelled()) {
        CancelFileTransferPacket const cancel;
        sendToPeer(cancel);
        setState(State::Connected);
        if (m_exportLoop)
            m_exportLoop->exit(0);
        return false;
    }
    if (window)
        window->fileTransferProgressHandler.progress(quint64(m_incomingFile->pos()));
    startIncomingFileTimer();
    return true;
}

void RemoteManagementApp::handleIncomingFileComplete(bool success)
{
    stopTimer(m_transferTimer);
    if (MainWindow* const window = MainWindow::get())
        window->fileTransferProgressHandler.finish();
    QString path;
    if (m_incomingFile) {
        m_incomingFile->close();
        path = m_incomingFile->fileName();
    }
    if (success && !path.isEmpty())
        openReceivedProject(path);
    else
        projectTransferFailed();
    m_incomingFile.reset();
}
