/*
 * Runs the client's widgets against simulated processor processes and checks what is drawn or
 * shown and, in places, what the simulator holds or has received. The tests launch the application
 * first, then start or connect a simulator, act on a page and pump the event loop until the
 * expected state appears. Connect list rows are checked by painting them into a recorder, so the
 * expected positions follow the delegate's drawing order. The firmware and format pages are
 * clicked with the mouse, and the answer to the question they raise is queued before the click.
 */
#include "firmware_image_file.h"

#include <main/project/project_session.h>
#include "remote_client_fixture.h"

#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/processor_connect/discovered_processor_delegate.h>
#include <widgets/processor_connect/processor_connect_widget.h>
#include <widgets/settings/firmware_file_delegate.h>
#include <widgets/settings/format_internal_storage_widget.h>
#include <widgets/settings/processor_firmware_widget.h>

#include <modal_answer.h>
#include <text_recorder.h>

#include <appengine/halcyte_actions.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <processor_comms/models/processor_firmware_library.h>

#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QToolButton>

namespace ProcessorMaintenanceEndToEndTestCases {

using State = RemoteManagementApp::State;

// The connect page's list and the processor's maintenance pages against
// simulated processors.
class ProcessorMaintenanceEndToEndTest : public RemoteClientFixture
{
protected:
    // Gives null when there is no main window, no start page, or a connect page of another class,
    // so a caller must assert the result before using it.
    ProcessorConnectWidget* connectPage()
    {
        MainWindow* const window = MainWindow::get();
        if (!window || !window->startPage())
            return nullptr;
        return dynamic_cast<ProcessorConnectWidget*>(window->startPage()->connectPage());
    }

    // The texts the list's own delegate draws for the processor's row.
    static QStringList drawnRow(QListView& view, QString const& serial)
    {
        QAbstractItemModel* const model = view.model();
        // The first row whose display text contains the serial wins, so serials used together must
        // not contain one another. With no match the list comes back empty, and callers check that
        // before they index it.
        for (int r = 0; r < model->rowCount(); ++r) {
            QModelIndex const index = model->index(r, 0);
            if (!index.data(Qt::DisplayRole).toString().contains(serial))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(&view);
            // initFrom() has set the rectangle to the whole view's; it is replaced with the row's
            // own, so the delegate lays out one row.
            option.rect = view.visualRect(index);
            TextRecorder recorder;
            QPainter painter(&recorder);
            // Asking the view for the delegate of this index paints the row with the delegate the
            // view itself would use.
            view.itemDelegate(index)->paint(&painter, option, index);
            QStringList texts;
            for (auto const& item : recorder.items())
                texts << item.text;
            return texts;
        }
        return {};
    }

    int simulatorReceived(SimulatedProcessorProcess& simulator, int type)
    {
        // The first three characters of the reply are dropped before the number is read: "ok 4"
        // gives 4. Text that is no number reads as 0.
        return simulator.command(QStringLiteral("received %1").arg(type)).mid(3).toInt();
    }

    SimulatedProcessorProcess m_simulator;
    SimulatedProcessorProcess m_other;
};

TEST_F(ProcessorMaintenanceEndToEndTest, TheConnectListDrawsProcessorsOfEveryVersion)
{
    launch();
    ProcessorConnectWidget* const page = connectPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(dynamic_cast<DiscoveredProcessorDelegate*>(page->listView()->itemDelegate()), nullptr);
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("3")}));
    ASSERT_NE(discovered(QStringLiteral("SIM0001"), 3), DiscoveredProcessorsModel::NoKey);
    page->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));

    QStringList const own = drawnRow(*page->listView(), QStringLiteral("SIM0001"));
    // The fixed positions below are valid only for a row of ten texts; on a mismatch the joined
    // texts show which one moved.
    ASSERT_EQ(own.size(), 10) << own.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(own[5], QStringLiteral("KV70"));
    // The port is asked of the running simulator, so the test is not tied to a fixed one.
    EXPECT_EQ(own[7], QStringLiteral("127.0.0.1:%1 [Sim 0]").arg(m_simulator.port()));
    EXPECT_EQ(own[8], QStringLiteral("Project"));

    // A second processor of an older version, then one of a newer version.
    ASSERT_TRUE(startSimulator(m_other, {QStringLiteral("--serial"), QStringLiteral("SIM0002"),
                                         QStringLiteral("--version"), QStringLiteral("3.5.9")}));
    ASSERT_NE(discovered(QStringLiteral("SIM0002")), DiscoveredProcessorsModel::NoKey);
    // Both simulators are running now, and the serial picks the row whatever order the list has
    // them in.
    QStringList const older = drawnRow(*page->listView(), QStringLiteral("SIM0002"));
    ASSERT_FALSE(older.isEmpty());
    EXPECT_EQ(older[3], QStringLiteral("3.5.9"));
    // The message is the last text drawn, so this check does not depend on how many texts come
    // before it.
    EXPECT_EQ(older.back(), QStringLiteral("Firmware version is older than Quorvel Remote"));
}

// Version 3.5.9 is drawn as older in the test above and 3.6.1 as newer here, so the two enclose
// the client's own version. When that version moves out of this span, these values have to move
// with it.
TEST_F(ProcessorMaintenanceEndToEndTest, ANewerProcessorIsDrawnWithItsMessage)
{
    launch();
    ProcessorConnectWidget* const page = connectPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(startSimulator(m_other, {QStringLiteral("--serial"), QStringLiteral("SIM0003"),
                                         QStringLiteral("--version"), QStringLiteral("3.6.1")}));
    ASSERT_NE(discovered(QStringLiteral("SIM0003")), DiscoveredProcessorsModel::NoKey);
    QStringList const newer = drawnRow(*page->listView(), QStringLiteral("SIM0003"));
    ASSERT_FALSE(newer.isEmpty());
    EXPECT_EQ(newer.back(), QStringLiteral("Firmware version is newer than Quorvel Remote"));
}

TEST_F(ProcessorMaintenanceEndToEndTest, TheProcessorsFirmwareFilesAreListedAndDeletedThroughTheIcon)
{
    launch();
    ASSERT_TRUE(startSimulator(m_simulator));
    QString const folder = m_simulator.projectsFolder() + QStringLiteral("/firmware");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both images are in the simulator's folder before the client connects, so the wait for two
    // rows below needs no later change to be noticed.
    ASSERT_TRUE(writeFirmwareImage(folder + QStringLiteral("/stage.fw"), SoftwareVersion(3, 5, 2, 0)));
    ASSERT_TRUE(writeFirmwareImage(folder + QStringLiteral("/spare.fw"), SoftwareVersion(3, 4, 0, 0)));
    ASSERT_TRUE(connectStarted(m_simulator));

    // Over the application object as its firmware delegate.
    ProcessorFirmwareWidget page;
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ProcessorFirmwareLibrary* const library = ProcessorFirmwareLibrary::instance();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return library->rowCount() == 2; }, remoteStepLimit));
    EXPECT_FALSE(page.chooseLabel->isHidden());
    // The row is looked up by name once both files are listed, because the test assumes no order
    // between them.
    int const row = library->indexOfName(QStringLiteral("spare.fw"));
    ASSERT_GE(row, 0);
    EXPECT_GE(library->indexOfName(QStringLiteral("stage.fw")), 0);

    auto& rows = *static_cast<FirmwareFileDelegate*>(page.libraryList->itemDelegate());
    QStyleOptionViewItem option;
    // Only the row's rectangle is filled in; the delegate works out where its delete icon lies
    // from this option.
    option.rect = page.libraryList->visualRect(library->index(row));
    QString question;
    // The message box is modal and holds up the click that opens it, so its answer must be
    // registered first. The question is therefore already recorded when mouseClick() returns.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        question = box->windowTitle() + QStringLiteral(": ") + box->text();
        ModalAnswer::click(box, box->button(QMessageBox::Ok));
    });
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(page.libraryList->viewport(), Qt::LeftButton, Qt::NoModifier, rows.getDeleteRect(option).center());
    EXPECT_EQ(question, QStringLiteral("Delete Firmware: The firmware, spare.fw, will be removed from the processor."));
    // The deletion happens in another process: first the file has to go from its folder, then the
    // row from the library, and each is waited for.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !QFile::exists(folder + QStringLiteral("/spare.fw")); }));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return library->rowCount() == 1; }));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/stage.fw")));
    // Deleting reloads nothing.
    EXPECT_EQ(simulatorReceived(m_simulator, 146), 0);
}

TEST_F(ProcessorMaintenanceEndToEndTest, AFormatShowsWaitingAndThenItsResult)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    // The page is handed a function instead of a value, so the session's state is read at the time
    // the page asks.
    FormatInternalStorageWidget page([this] { return m_app->projectSession().isOpen(); });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.warningLabel->text().isEmpty());

    // Without the hold the simulator's answer might arrive before the waiting state is looked at.
    // The release below lets it through.
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold 14")), QStringLiteral("ok"));
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("Ok")); });
    QTest::mouseClick(page.actionButton, Qt::LeftButton);
    // No events are pumped by the test between the click and these checks, apart from those the
    // question box needs, so the waiting state has to be set by the click itself.
    EXPECT_EQ(page.stateLabel->text(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(page.actionButton->isEnabled());
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 14")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return page.stateLabel->text() == QLatin1String("Succeeded"); }))
        << page.stateLabel->text().toStdString();
    EXPECT_TRUE(page.actionButton->isEnabled());

    // Shown again, the old result goes.
    page.hide();
    page.show();
    EXPECT_TRUE(page.stateLabel->text().isEmpty());
}

} // namespace ProcessorMaintenanceEndToEndTestCases
