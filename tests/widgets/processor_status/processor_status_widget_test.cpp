/*
 * Checks the status page around its forms: when it asks for a new status, which form it places for
 * a platform, and how it exports or saves a status file. A test makes a platform configuration
 * from the fixture's engine, optionally pushes a changed ProcessorStatus into that configuration's
 * model, then hands the configuration to the page and shows it. Time comes from m_now through the
 * page's clock and requests are counted instead of sent, so the 30 second limit is tested without
 * waiting. File dialogs and error boxes are answered by handlers registered before the click or
 * call that opens them.
 */
#include <widgets/processor_status/pelgrave_status_widget.h>
#include <widgets/processor_status/processor_status_widget.h>
#include <widgets/processor_status/w6_status_widget.h>
#include <widgets/processor_status/welk_status_widget.h>

#include <models/processor_status/processor_status_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_status.h>

#include <file_size_limit.h>
#include <modal_answer.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

namespace {

// The page with its status requests counted instead of sent.
class CountingStatusPage : public ProcessorStatusWidget
{
public:
    using ProcessorStatusWidget::ProcessorStatusWidget;
    int requests = 0;

protected:
    bool sendStatusRequest() override
    {
        // Counted on every call, so the number shows how many requests passed the page's own time
        // limit. Returning true reports the request as sent.
        ++requests;
        return true;
    }
};

QString statusPageLabel(QWidget* form, char const* name)
{
    // A missing form or label gives a marker text, so a comparison fails with something readable
    // instead of following a null pointer.
    auto* const label = form ? form->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<missing>");
}

class ProcessorStatusPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // Settings outlive a test run, so the stored value is dropped to give each test the same
        // start.
        QSettings().remove(QStringLiteral("File/LastProcessorStatusExport"));
        // Set before configuration() has the engine initialise a status.
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        // The lambda reads the member on each call, so changing m_now is enough to move the page's
        // time.
        m_page.setClock([this] { return m_now; });
    }

    std::shared_ptr<PlatformConfiguration> configuration(Platform platform)
    {
        // The engine's record is set up for the platform before the configuration is created from
        // the same engine.
        m_engine.initialiseProcessorStatus(platform);
        auto made = createFamilyPlatformConfiguration(platform, false, false, m_engine, nullptr);
        EXPECT_TRUE(made);
        return made;
    }

    ProcessorStatusPropertyModel* statusModel(std::shared_ptr<PlatformConfiguration> const& made)
    {
        // Gives null if the model is of another type; the callers use the result without checking
        // it.
        return qobject_cast<ProcessorStatusPropertyModel*>(made->processorStatusModel());
    }

    QString pressExportAndAnswer(std::function<void(QFileDialog*)> answer)
    {
        QString proposed;
        ModalAnswer::next<QFileDialog>([&proposed, answer](QFileDialog* dialog) {
            // Read before the answer runs, since entering a path replaces the proposed name.
            proposed = ModalAnswer::fileNameEdit(dialog)->text();
            answer(dialog);
        });
        // The click returns once the dialog has been answered, so the local string is filled by
        // then. If no dialog opens, it stays empty.
        QTest::mouseClick(m_page.exportButton, Qt::LeftButton);
        return proposed;
    }

    HalcyteAppEngine m_engine;
    // Less than 30 seconds from zero on purpose: the first request still goes at once, so "never
    // asked" is not mistaken for "asked at time 0".
    qint64 m_now = 5000;
    // Declared after m_engine, to which it is given a reference.
    CountingStatusPage m_page{m_engine};
    QTemporaryDir m_dir;
};

TEST_F(ProcessorStatusPageTest, ShowingAndRefreshAskAtMostOnceIn30Seconds)
{
    // Without a configuration, showing asks nothing.
    m_page.show();
    EXPECT_EQ(m_page.requests, 0);
    m_page.hide();

    auto const w6 = configuration(Platform::W6);
    m_page.setPlatformConfiguration(w6);
    m_page.show();
    EXPECT_EQ(m_page.requests, 1) << "the first request goes at once";
    m_page.hide();
    // The first request went at 5000, so the clock now reads 34999, one millisecond short of the
    // interval.
    m_now += 29999;
    m_page.show();
    EXPECT_EQ(m_page.requests, 1);
    m_now += 1;
    QTest::mouseClick(m_page.refreshButton, Qt::LeftButton);
    EXPECT_EQ(m_page.requests, 1) << "30000 ms after is still too soon";
    // Now 35001, which is 30001 ms after the first request: the interval has to be exceeded, not
    // just reached.
    m_now += 1;
    QTest::mouseClick(m_page.refreshButton, Qt::LeftButton);
    EXPECT_EQ(m_page.requests, 2);
    QTest::mouseClick(m_page.refreshButton, Qt::LeftButton);
    EXPECT_EQ(m_page.requests, 2);

    // No configuration: the form stays, showing asks nothing more.
    QWidget* const form = m_page.currentForm();
    m_page.setPlatformConfiguration(nullptr);
    m_page.hide();
    // The interval has long passed, so it is the missing configuration alone that holds the
    // request back.
    m_now += 60000;
    m_page.show();
    EXPECT_EQ(m_page.requests, 2);
    EXPECT_EQ(m_page.currentForm(), form);
}

TEST_F(ProcessorStatusPageTest, EachPlatformGetsItsFormAndAFreshW6FormAfterAWelkOne)
{
    struct Case {
        Platform platform;
        char const* form;
    } const cases[] = {
        {Platform::W6, "W6StatusWidget"},     {Platform::Q7, "PelgraveStatusWidget"},
        {Platform::J4, "PelgraveStatusWidget"}, {Platform::KV70, "WelkStatusWidget"},
        {Platform::X9, "WelkStatusWidget"},
    };
    for (Case const& c : cases) {
        auto const made = configuration(c.platform);
        m_page.setPlatformConfiguration(made);
        ASSERT_TRUE(m_page.currentForm());
        // The exact class name is compared, so a form of a derived or related class would not
        // pass.
        EXPECT_STREQ(m_page.currentForm()->metaObject()->className(), c.form) << int(c.platform);
        EXPECT_EQ(m_page.scrollArea->widget(), m_page.currentForm());
    }

    auto const w6 = configuration(Platform::W6);
    m_page.setPlatformConfiguration(w6);
    // A QPointer turns null when its object is deleted, which makes the deletion visible without
    // touching freed memory.
    QPointer<QWidget> const firstW6 = m_page.currentForm();
    auto const kv70 = configuration(Platform::KV70);
    m_page.setPlatformConfiguration(kv70);
    EXPECT_TRUE(firstW6.isNull()) << "placing the Welk form deletes the W6 one";

    auto const again = configuration(Platform::W6);
    ProcessorStatus received = *m_engine.getProcessorStatus();
    received.serialNumber.set("W6-0099");
    // The record is changed before the page gets the configuration, so the new form has to fetch
    // its values when it is attached and cannot wait for a change signal.
    statusModel(again)->setProcessorStatus(received);
    m_page.setPlatformConfiguration(again);
    ASSERT_TRUE(qobject_cast<W6StatusWidget*>(m_page.currentForm()));
    EXPECT_EQ(statusPageLabel(m_page.currentForm(), "serialNumberDisplay"), QStringLiteral("W6-0099"));
}

TEST_F(ProcessorStatusPageTest, TheW6ExportWritesTheRecordAsXml)
{
    auto const w6 = configuration(Platform::W6);
    ProcessorStatus received = *m_engine.getProcessorStatus();
    received.serialNumber.set("W6-0042");
    received.ipAddress = 0x0A000005;
    statusModel(w6)->setProcessorStatus(received);
    m_page.setPlatformConfiguration(w6);
    m_page.show();

    QString const path = m_dir.filePath(QStringLiteral("status.xml"));
    QString const proposed
        = pressExportAndAnswer([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    // The proposal is the serial number of the received record followed by "_state.xml".
    EXPECT_EQ(proposed, QStringLiteral("W6-0042_state.xml"));

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&written);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name().toString(), QStringLiteral("ProcessorStatus"));
    QStringList texts;
    // Gathers every text that is not white space, whatever element holds it, so the test does not
    // depend on the layout of the record. The loop also ends on malformed XML, which is why
    // hasError() is checked after it.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace())
            texts << reader.text().toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("W6-0042"))) << texts.join(',').toStdString();
    // 0x0A000005 is written byte by byte from the top: 10, 0, 0, 5.
    EXPECT_TRUE(texts.contains(QStringLiteral("10.0.0.5"))) << texts.join(',').toStdString();
    // The one request comes from showing the page; exporting did not ask for another.
    EXPECT_EQ(m_page.requests, 1);

    // Cancelled: nothing written.
    QFile::remove(path);
    pressExportAndAnswer([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProcessorStatusPageTest, AnExportThatCannotBeWrittenSaysSoNamingTheFile)
{
    auto const w6 = configuration(Platform::W6);
    m_page.setPlatformConfiguration(w6);
    m_page.show();
    QString const path = m_dir.filePath(QStringLiteral("full.xml"));
    QString critical;
    {
        // Lives in a block of its own, so the limit is lifted before the checks that follow.
        FileSizeLimit const limit(16);
        ASSERT_TRUE(limit.isActive());
        ModalAnswer::next<QFileDialog>([path, &critical](QFileDialog* dialog) {
            // The error box opens after the path is accepted, so its answer has to be registered
            // before enter() closes the file dialog.
            ModalAnswer::next<QMessageBox>([&critical](QMessageBox* box) {
                critical = box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->accept();
            });
            ModalAnswer::enter(dialog, path);
        });
        QTest::mouseClick(m_page.exportButton, Qt::LeftButton);
    }
    EXPECT_TRUE(critical.contains(QDir::toNativeSeparators(path))) << critical.toStdString();
    // A failed export must not leave a partly written file behind.
    EXPECT_FALSE(QFile::exists(path)) << QFileInfo(path).size();
}

TEST_F(ProcessorStatusPageTest, AReceivedFileIsSavedUnderItsNameOnlyAndAlwaysRemoved)
{
    auto const kv70 = configuration(Platform::KV70);
    m_page.setPlatformConfiguration(kv70);
    m_page.show();
    auto const received = [this](QString const& name) {
        QString const path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object closes as the lambda returns, so all 4000 bytes are on disk before the
        // path is used.
        file.write(QByteArray(4000, 'z'));
        return path;
    };

    // Cancelled: nothing saved, the received file still goes.
    QString const first = received(QStringLiteral("incoming1.tmp"));
    QString proposed;
    ModalAnswer::next<QFileDialog>([&proposed](QFileDialog* dialog) {
        proposed = ModalAnswer::fileNameEdit(dialog)->text();
        ModalAnswer::cancel(dialog);
    });
    m_page.saveProcessorStatusFile(first, QStringLiteral("some/folder/KV70_status.zip"));
    // Folders in the given name are dropped, so the sender's path has no say in where the dialog
    // points.
    EXPECT_EQ(proposed, QStringLiteral("KV70_status.zip"));
    EXPECT_FALSE(QFile::exists(first));

    // Chosen: copied there, the received file removed.
    QDir(m_dir.path()).mkdir(QStringLiteral("out"));
    QString const target = m_dir.filePath(QStringLiteral("out/saved.zip"));
    QString const second = received(QStringLiteral("incoming2.tmp"));
    ModalAnswer::next<QFileDialog>([target](QFileDialog* dialog) { ModalAnswer::enter(dialog, target); });
    m_page.saveProcessorStatusFile(second, QStringLiteral("KV70_status.zip"));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(QFileInfo(target).size(), 4000);

    // A copy that fails: a critical box names the file; the received one goes.
    QString const third = received(QStringLiteral("incoming3.tmp"));
    QString const failing = m_dir.filePath(QStringLiteral("out/failing.zip"));
    QString critical;
    {
        // Set after the received file was written, because the limit would have stopped that write
        // as well. The copy needs 4000 bytes and fails.
        FileSizeLimit const limit(16);
        ModalAnswer::next<QFileDialog>([failing, &critical](QFileDialog* dialog) {
            ModalAnswer::next<QMessageBox>([&critical](QMessageBox* box) {
                critical = box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->accept();
            });
            ModalAnswer::enter(dialog, failing);
        });
        m_page.saveProcessorStatusFile(third, QStringLiteral("KV70_status.zip"));
    }
    EXPECT_TRUE(critical.contains(QDir::toNativeSeparators(failing))) << critical.toStdString();
    EXPECT_FALSE(QFile::exists(failing));
    // The received file goes on failure too, just as after a cancel and a successful copy.
    EXPECT_FALSE(QFile::exists(third));
}

TEST_F(ProcessorStatusPageTest, AWelkExportOpensNoDialogWithoutAProcessor)
{
    // X9 is shown with the Welk form, whose export has to ask a processor first, unlike the W6
    // export, which writes the record at hand.
    auto const x9 = configuration(Platform::X9);
    m_page.setPlatformConfiguration(x9);
    m_page.show();
    // Nothing is connected, so nothing is sent and no dialog follows: a
    // dialog would block the click below.
    QTest::mouseClick(m_page.exportButton, Qt::LeftButton);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
