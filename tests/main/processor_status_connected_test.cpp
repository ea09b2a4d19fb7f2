/*
 * Checks the processor status page against a simulated processor, from the request sent when the
 * page is shown to the archive saved by an export. The parameterised test overwrites the local
 * status with stale values and waits for the processor's answer to replace them, once per platform
 * family. The export tests answer the save dialog from inside its own event loop, because the test
 * body is held up or busy waiting while the dialog is open. The simulator serves as the second
 * witness: it counts the messages it received by type and gives the digest of the file it sent.
 */
#include "remote_client_fixture.h"

#include <main/remote_incoming_files.h>
#include <widgets/processor_status/processor_status_widget.h>

#include <models/processor_status/processor_status_property_model.h>

#include <platform_configurations/platform_configuration.h>

#include <gorvik_core/io/file_archive.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <processor_comms/processor_status.h>

#include <modal_answer.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace ProcessorStatusConnectedTestCases {

// One platform family and what its page must show. The platform goes to the simulator as its
// integer value; formClass is compared with the form's meta-object class name, so it has to match
// exactly.
struct Case {
    Platform platform;
    char const* productName;
    char const* formClass;
};

class ProcessorStatusConnectedTest : public RemoteClientFixture, public ::testing::WithParamInterface<Case>
{
protected:
    int simulatorReceived(int type)
    {
        // Skips the three characters in front of the number, so a reply of "ok 2" counts as 2.
        return m_simulator.command(QStringLiteral("received %1").arg(type)).mid(3).toInt();
    }
    static QString shown(QWidget* form, char const* name)
    {
        // A missing form or label gives a marker text instead of a null access, so a renamed label
        // fails a comparison with a readable message.
        auto* const label = form ? form->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // The settings stack's page when the main window made one, else a page
    // of the test's own: exactly one page answers a received file.
    ProcessorStatusWidget* statusPage()
    {
        // allWidgets() also lists hidden widgets, so a page inside a closed dialog is found. A
        // page made below is found here as well if the method is called again.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* const page = qobject_cast<ProcessorStatusWidget*>(widget))
                return page;
        }
        m_ownPage = std::make_unique<ProcessorStatusWidget>(m_app->engine());
        return m_ownPage.get();
    }

    SimulatedProcessorProcess m_simulator;
    // Stays empty while a page that already exists is used; otherwise it owns the one statusPage()
    // made.
    std::unique_ptr<ProcessorStatusWidget> m_ownPage;
};

TEST_P(ProcessorStatusConnectedTest, ThePageFillsFromTheProcessorsAnswer)
{
    Case const c = GetParam();
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QString::number(int(c.platform))},
                                 int(c.platform)));
    std::shared_ptr<PlatformConfiguration> const configuration = m_app->getPlatformConfiguration();
    ASSERT_TRUE(configuration);
    auto* const model = qobject_cast<ProcessorStatusPropertyModel*>(configuration->processorStatusModel());
    ASSERT_TRUE(model);
    // A stale local record: only the processor's answer puts the real one back.
    ProcessorStatus stale = *m_app->engine().getProcessorStatus();
    // The serial is what the wait below watches. The product type is spoiled too, to show that the
    // answer replaces more than that one field.
    stale.serialNumber.set("stale");
    stale.productType = 200;
    model->setProcessorStatus(stale);

    // A page of its own: the settings stack's page sits in a hidden dialog.
    auto const own = std::make_unique<ProcessorStatusWidget>(m_app->engine());
    ProcessorStatusWidget* const page = own.get();
    // The configuration determines which form the page holds, so it is set before the form is
    // fetched and its class checked.
    page->setPlatformConfiguration(configuration);
    QWidget* const form = page->currentForm();
    ASSERT_TRUE(form);
    EXPECT_STREQ(form->metaObject()->className(), c.formClass);
    // The form still shows the local record here, which proves that the later change comes from
    // showing the page.
    EXPECT_EQ(shown(form, "serialNumberDisplay"), QStringLiteral("stale"));

    // Connecting may already have caused such messages, so the count is compared with its value
    // just before the page is shown, not with zero.
    int const before = simulatorReceived(152);
    page->show();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return shown(form, "serialNumberDisplay") == "SIM0001"; }))
        << shown(form, "serialNumberDisplay").toStdString();
    // Exactly one more: showing the page asks once, even though the form had already been filled
    // from the local record.
    EXPECT_EQ(simulatorReceived(152), before + 1);
    EXPECT_EQ(shown(form, "productTypeDisplay"), QLatin1String(c.productName));
    EXPECT_EQ(shown(form, "ipAddressDisplay"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(shown(form, "userStorageCapacityDisplay"), QStringLiteral("6.0 GB/8.0 GB"));
    EXPECT_EQ(shown(form, "fan1SpeedDisplay"), QStringLiteral("2400rpm"));
    page->hide();
}

// Each line is a separate run with its own simulator and form class; a further family is covered
// by adding its line.
INSTANTIATE_TEST_SUITE_P(Families, ProcessorStatusConnectedTest,
                         ::testing::Values(Case{Platform::W6, "W6", "W6StatusWidget"},
                                           Case{Platform::Q7, "Q7", "PelgraveStatusWidget"},
                                           Case{Platform::KV70, "KV70", "WelkStatusWidget"}));

// Gives the TEST_F tests a suite of their own beside the parameterised one, with the same helpers.
// They run once and must not call GetParam(), which has no value outside a parameterised test.
class ProcessorStatusExportConnectedTest : public ProcessorStatusConnectedTest
{
};

TEST_F(ProcessorStatusExportConnectedTest, TheKv70ExportSavesTheZipTheProcessorSends)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("3")}, 3));
    ProcessorStatusWidget* const page = statusPage();
    page->setPlatformConfiguration(m_app->getPlatformConfiguration());
    page->show();

    QString const target = m_dir.filePath(QStringLiteral("kv70-status.zip"));
    QString proposed;
    bool answered = false;
    // The dialog opens only once the processor's file has arrived.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Another modal widget, or none, is passed over and the next tick 10 ms later looks again.
        auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so that a tick during the answer cannot answer it
        // a second time.
        poll.stop();
        // The proposed name has to be read before the target path is entered over it.
        proposed = ModalAnswer::fileNameEdit(dialog)->text();
        answered = true;
        ModalAnswer::enter(dialog, target);
    });
    poll.start();
    QTest::mouseClick(page->exportButton, Qt::LeftButton);
    // The name was captured by the timer and the file is written after the dialog closes, so both
    // are waited for.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return answered && QFile::exists(target); },
                                           remoteStepLimit));
    EXPECT_TRUE(proposed.startsWith(QLatin1String("SIM0001_processor_status_"))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QLatin1String(".zip")));

    // Read back as a zip: the processor's two entries, byte for byte what it sent.
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // toHex() gives lower case digits, and the simulator's digest, taken after its three-character
    // prefix, is compared in that form.
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(saved.readAll(), QCryptographicHash::Sha256).toHex()),
              m_simulator.command(QStringLiteral("sent-sha256")).mid(3));
    // Reading for the digest left the file at its end; the archive has to start at the beginning.
    saved.seek(0);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Read, saved, FileArchive::Zip, FileArchive::DefaultCompression));
    QStringList names;
    EXPECT_TRUE(archive.listContents(names));
    // The comparison includes the order of the entries, not just their names.
    EXPECT_EQ(names, QStringList({QStringLiteral("SIM0001_debugfs.txt"), QStringLiteral("SIM0001_state.xml")}));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

// The save dialog of a status archive the processor sent holds no packet
// back: the processor's message sent while it is open is handled before the
// user answers it, and a second archive sent meanwhile is refused rather
// than opening a second dialog.
TEST_F(ProcessorStatusExportConnectedTest, PacketsAreHandledWhileTheSaveDialogIsOpen)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("3")}, 3));
    ProcessorStatusWidget* const page = statusPage();
    page->setPlatformConfiguration(m_app->getPlatformConfiguration());

    bool asked = false;
    bool handledMeanwhile = false;
    // The handler runs while the dialog is open and pumps events itself, so whatever it sees
    // handled was handled before the dialog got its answer.
    ModalAnswer::next<QFileDialog>(
        [&](QFileDialog* dialog) {
            asked = true;
            // The first word becomes the caption and the second the text, which the application
            // records as "Meanwhile: Handled".
            EXPECT_EQ(m_simulator.command(QStringLiteral("send alert Meanwhile Handled")), QStringLiteral("ok"));
            handledMeanwhile = QvTest::processEventsUntil(
                [&] { return m_app->messages.contains(QStringLiteral("Meanwhile: Handled")); }, remoteStepLimit);
            EXPECT_EQ(m_simulator.command(QStringLiteral("send file 13 2000 second.zip")), QStringLiteral("ok"));
            QString const refused = QStringLiteral(
                "Error: The processor sent a status file while the previous one was still being saved; it was refused.");
            // The refusal has two sides, a message to the user and one message of type 6 received
            // by the simulator; both have to arrive.
            EXPECT_TRUE(QvTest::processEventsUntil(
                [&] { return m_app->messages.contains(refused) && simulatorReceived(6) == 1; }, remoteStepLimit))
                << m_app->messages.join('\n').toStdString();
            // Cancelling lets the end of the test check that the received file is removed when
            // nobody saves it.
            ModalAnswer::cancel(dialog);
        },
        int(std::chrono::milliseconds(remoteStepLimit).count()));
    ASSERT_EQ(m_simulator.command(QStringLiteral("send file 13 2000 report.zip")), QStringLiteral("ok"));
    // Neither half is enough alone: no file is on offer before the first one arrives, and asked is
    // set while the dialog is still open.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return asked && !m_app->incomingFiles().offeringStatusFile(); },
                                           remoteStepLimit));
    EXPECT_TRUE(handledMeanwhile);
    // One more round of events gives a second dialog the chance to open before the next line looks
    // for it.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a second save dialog";
    // The cancelled save leaves nothing of the received file.
    EXPECT_TRUE(QDir(m_app->incomingFiles().folder()->path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_app->isConnected());
}

} // namespace ProcessorStatusConnectedTestCases
