/*
 * Runs the status page: it swaps in the form that fits the platform, asks the processor for fresh
 * status and saves exports. setPlatformConfiguration picks the form, hands it the configuration's
 * model and notes in m_exportsFromProcessor which export route applies. Showing the page and
 * pressing Refresh both go through requestStatus, whose throttle decides whether sendStatusRequest
 * runs. The local export route finishes inside exportProcessorStatus, while the remote one ends
 * later in saveProcessorStatusFile.
 */
#include "processor_status_widget.h"

#include "pelgrave_status_widget.h"
#include "w6_status_widget.h"
#include "welk_status_widget.h"

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_status_exporter.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <os/time.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_status.h>
#include <processor_comms/system_packets.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr unsigned int statusRequestTimeoutMs = 50;

QString statusPageText(char const* text)
{
    // The context matches the one the Ui form uses, so the page's texts are looked up together.
    return QCoreApplication::translate("ProcessorStatusWidget", text);
}

QString const& statusExportSettingsKey()
{
    // Both save dialogs use this one key, so the XML and the zip export share a settings entry.
    static QString const key = QStringLiteral("File/LastProcessorStatusExport");
    return key;
}

} // namespace

ProcessorStatusWidget::ProcessorStatusWidget(HalcyteAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent)
    , m_engine(engine)
    , m_clock(&Time::millisecsSinceBoot)
{
    gridLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setFrameStyle(0);
    connect(refreshButton, &QPushButton::clicked, this, &ProcessorStatusWidget::requestStatus);
    connect(exportButton, &QPushButton::clicked, this, &ProcessorStatusWidget::exportProcessorStatus);
    // The remote client's application object announces the status files the
    // processor sends; other programs have no such signal.
    QCoreApplication* const app = QCoreApplication::instance();
    // indexOfSignal needs the normalized signature, without a space after the comma. The
    // connection is made by name because the type of the application object is not known here.
    if (app && app->metaObject()->indexOfSignal("processorStatusFileReceived(QString,QString)") >= 0) {
        connect(app, SIGNAL(processorStatusFileReceived(QString, QString)), this,
                SLOT(saveProcessorStatusFile(QString, QString)));
    }
}

ProcessorStatusWidget::~ProcessorStatusWidget() = default;

void ProcessorStatusWidget::setClock(Clock clock)
{
    // An empty function would throw when called, so it is replaced by the boot clock and m_clock
    // can be called at any time.
    m_clock = clock ? std::move(clock) : Clock(&Time::millisecsSinceBoot);
}

QWidget* ProcessorStatusWidget::currentForm() const
{
    QWidget* const shown = scrollArea->widget();
    return shown == scrollAreaWidgetContents ? nullptr : shown;
}

void ProcessorStatusWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_noConfiguration = !configuration;
    if (!configuration)
        return;
    // Cleared before the early returns below, so a configuration without a definition, or with a
    // platform that has no form, falls back to the XML export.
    m_exportsFromProcessor = false;
    auto const& definition = configuration->getPlatformDefinition();
    if (!definition)
        return;
    AbstractProcessorStatusWidget* form = nullptr;
    switch (unsigned(definition->getPlatform())) {
    case 0:
        // The scroll area deletes a form when another takes its place, and the QPointer then
        // becomes null. Going from platform 0 to 3 and back to 0 therefore makes this form twice,
        // while setting platform 0 again reuses the one on screen.
        if (!m_w6Form)
            m_w6Form = new W6StatusWidget;
        form = m_w6Form;
        break;
    case 1:
    case 2:
        if (!m_pelgraveForm)
            m_pelgraveForm = new PelgraveStatusWidget;
        form = m_pelgraveForm;
        break;
    case 3:
    case 6:
        if (!m_welkForm)
            m_welkForm = new WelkStatusWidget;
        form = m_welkForm;
        m_exportsFromProcessor = true;
        break;
    default:
        return;
    }
    // Done on each call, even when the form is already on screen, because another configuration of
    // the same platform can bring a different model.
    form->setPropertyModel(configuration->processorStatusModel());
    // Placing another form deletes the one shown before.
    if (scrollArea->widget() != form)
        scrollArea->setWidget(form);
}

void ProcessorStatusWidget::requestStatus()
{
    qint64 const now = m_clock();
    // Zero means that no request was made yet. After a request at 1000, a call at 31000 is dropped
    // (30000 < 30001) and one at 31001 goes out. If the clock steps back, the negative difference
    // becomes a huge unsigned number and the request is let through.
    if (m_lastRequestTime != 0 && quint64(now - m_lastRequestTime) < quint64(requestIntervalMs))
        return;
    // The result is ignored: a failed send starts the waiting interval just like a successful one.
    sendStatusRequest();
    // Also without a processor: a Refresh right after connecting waits too.
    m_lastRequestTime = now;
}

bool ProcessorStatusWidget::sendStatusRequest()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms || !comms->isConnectedToPeer())
        return false;
    ProcessorStatusRequestPacket const request;
    return comms->sendPacket(unsigned(comms->connectedPeer()), &request, statusRequestTimeoutMs);
}

void ProcessorStatusWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    // Only showing the page depends on a configuration; the Refresh button calls requestStatus
    // directly. Hiding and showing the page quickly sends nothing extra, because the throttle
    // applies here too.
    if (!m_noConfiguration)
        requestStatus();
}

void ProcessorStatusWidget::exportProcessorStatus()
{
    if (m_exportsFromProcessor) {
        // The processor builds the archive and sends it; the save dialog
        // follows when it arrives.
        ProcessorStatusExporter::exportProcessorStatusFromRemote();
        return;
    }
    ProcessorStatus const* const status = m_engine.getProcessorStatus();
    // A serial number of 123 proposes "123_state.xml"; without a status the name is just
    // "_state.xml".
    QString const defaultName = (status ? status->serialNumber.toString() : QString()) + QStringLiteral("_state.xml");
    // The old file stays until the new one is in place.
    QString const path = FilePicker::browseForSavePath(this, statusPageText("Choose a location for the data"),
                                                       statusPageText("XML files"), QStringLiteral("xml"), defaultName,
                                                       statusExportSettingsKey(), nullptr, nullptr);
    // A null path means the dialog was cancelled, so the export ends without a message.
    if (path.isNull())
        return;
    if (!ProcessorStatusExporter::exportProcessorStatus(status, path)) {
        QMessageBox::critical(this, statusPageText("Export Processor Status"),
                              statusPageText("The processor status could not be written to \"%1\".")
                                  .arg(QDir::toNativeSeparators(path)));
    }
}

void ProcessorStatusWidget::saveProcessorStatusFile(QString const& filename, QString const& suggestedFilename)
{
    // Only a name is proposed, never a folder the processor chose.
    QString const proposed = QFileInfo(suggestedFilename).fileName();
    QString const path = FilePicker::browseForSavePath(this, statusPageText("Choose a location for the data"),
                                                       statusPageText("Zip files"), QStringLiteral("zip"), proposed,
                                                       statusExportSettingsKey(), nullptr, nullptr);
    if (!ProcessorStatusExporter::saveProcessorStatusFile(filename, path)) {
        // The received copy is temporary and goes in every case.
        QFile::remove(filename);
        // The message box blocks until the user closes it, so the received copy is removed before
        // it opens.
        QMessageBox::critical(this, statusPageText("Export Processor Status"),
                              statusPageText("The processor status file could not be saved to \"%1\".")
                                  .arg(QDir::toNativeSeparators(path)));
    }
}

QString ProcessorStatusWidget::createProcessorStatusFile()
{
    return ProcessorStatusExporter::createProcessorStatusFile(m_engine.getProcessorStatus());
}
