// The whole remote road through the real screens against the simulated
// processor: the mode dialog, the connect page finding the processor by SLP,
// Connect and its password, a processor project opened from the start page,
// a group renamed and a fixture moved in their panels, both held by the
// processor, the canvas image and the device layout exported through the
// menus, and Disconnect through its dialog back to the connect page with no
// descriptor of the connection left open.

#include "export_through_menus.h"

#include <main/project/project_session.h>
#include <main/remote_project_operations.h>
#include "password_dialog_answer.h"
#include "remote_client_fixture.h"
#include "sized_pack_library.h"

#include <object_hex.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/connection/disconnect_dialog.h>
#include <widgets/connection/mode_select_dialog.h>
#include <widgets/main_window/main_window.h>
#include <widgets/position_units/position_spin_box.h>
#include <widgets/processor_connect/processor_connect_widget.h>
#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/properties/group_properties_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/remote/halcyte_input_dialog.h>

#include <gorvik_widgets/buttons/command_button.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/software_version.h>
#include <processor_comms/slp/slp_responder.h>
#include <processor_comms/slp/slp_service.h>

#include <gorvik_gui/bounded_image.h>

#include <QImage>
#include <QBuffer>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QCommandLinkButton>
#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <set>

namespace RemoteEndToEndTestCases {

using State = RemoteManagementApp::State;

// The project the processor holds before the client comes: six fixtures on a
// row, shared out over two groups (fixture f in group f % 2).
constexpr unsigned int projectFixtures = 6;
constexpr unsigned int renamedGroup = 1;
constexpr unsigned int movedFixture = 2;

// The visible button that shows the action (a page's tool bar button).
QAbstractButton* buttonOf(QAction* action)
{
    for (QWidget* const widget : action->associatedWidgets()) {
        if (auto* const button = qobject_cast<QAbstractButton*>(widget); button && button->isVisible())
            return button;
    }
    return nullptr;
}

// The row of the list whose role holds the text; invalid when none does.
QModelIndex rowHolding(QAbstractItemView& view, int role, QString const& text)
{
    QAbstractItemModel* const model = view.model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QModelIndex const index = model->index(r, 0);
        if (index.data(role).toString().contains(text))
            return index;
    }
    return QModelIndex();
}

// Selects the row with a click and presses the button of the action.
void clickRowThenAction(QAbstractItemView& view, QModelIndex const& index, QAction* action)
{
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
    QAbstractButton* const button = buttonOf(action);
    ASSERT_NE(button, nullptr) << action->text().toStdString();
    ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the field's text as the user does: everything selected, the text
// typed, Return pressed.
void retype(QWidget* field, QString const& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

template <class Panel>
Panel* shownPanel(MainWindow& window)
{
    Panel* found = nullptr;
    QvTest::processEventsUntil(
        [&] {
            found = nullptr;
            for (Panel* const panel : window.findChildren<Panel*>())
                if (panel->isVisible())
                    found = panel;
            return found != nullptr;
        },
        remoteStepLimit);
    return found;
}

class RemoteEndToEndTest : public RemoteClientFixture
{
protected:
    // The project's object here, in the simulator's hex form; empty when missing.
    static QString localHex(unsigned int array, unsigned int id)
    {
        Archive::ConstObjectPtr<Archive::ObjectBase> const object(Archive::get(array, id, Archive::CurrentDatabase));
        return object ? QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(object.get())) : QString();
    }
    // Whether the processor's copy of the object comes to equal this one's.
    bool processorHolds(unsigned int array, unsigned int id)
    {
        QString const line = QStringLiteral("get project %1 %2").arg(array).arg(id);
        bool const same = QvTest::processEventsUntil(
            [&] { return m_simulator.command(line) == localHex(array, id); }, remoteStepLimit);
        EXPECT_TRUE(same) << "here " << localHex(array, id).toStdString() << "\nthere "
                          << m_simulator.command(line).toStdString();
        return same;
    }

    // The main window shown at 1280 x 800, with the selection manager over
    // its panels.
    void showMainWindow(MainWindow*& window)
    {
        window = MainWindow::get();
        ASSERT_NE(window, nullptr);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        initialiseSelection(*m_app);
    }

    SimulatedProcessorProcess m_simulator;
    QTemporaryDir m_files;
};

// Another SLP agent writes an all-digit serial as plain digits: the connect
// page lists it as written, and the start page names the processor with it
// once connected, as the title bar does.
TEST_F(RemoteEndToEndTest, AnAllDigitSerialIsListedAsTheProcessorWroteIt)
{
    ASSERT_TRUE(m_simulator.start({QStringLiteral("--serial"), QStringLiteral("0012")}))
        << m_simulator.errorText().toStdString();
    // The agent's sockets need the application, made by the launch; its
    // address is this test's own.
    searchWithSlpAt(QStringLiteral("127.0.0.13"), 4273);
    launch();
    SlpResponder agent;
    ASSERT_TRUE(agent.listen(QHostAddress(QStringLiteral("127.0.0.13")), 4273));
    agent.addService("service:processor.quorvel://127.0.0.1", "service:processor.quorvel",
                     QStringLiteral("(serial=0012),(version=%1),(platform=0),(tcpport=%2),(heartbeat.tcpport=%3),"
                                    "(username=Simulated processor)")
                         .arg(SoftwareVersion::currentVersion.toString(false))
                         .arg(m_simulator.port())
                         .arg(m_simulator.heartbeatPort())
                         .toUtf8(),
                     SLPService::UnlimitedLifetime);
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    BlankSlateWidget* const start = window->startPage();
    auto* const connectPage = dynamic_cast<ProcessorConnectWidget*>(start->connectPage());
    ASSERT_NE(connectPage, nullptr);
    QModelIndex row;
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            row = rowHolding(*connectPage->listView(), Qt::DisplayRole, QStringLiteral("0012"));
            return row.isValid();
        },
        remoteStepLimit));
    EXPECT_EQ(processors().serial(processors().key(0, QStringLiteral("0012"))), QStringLiteral("0012"));

    ASSERT_NO_FATAL_FAILURE(clickRowThenAction(*connectPage->listView(), row, connectPage->connectAction()));
    ASSERT_TRUE(reaches(State::Connected)) << State::stateName(m_app->state());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return start->identityLabel()->isVisible(); }, remoteStepLimit));
    EXPECT_EQ(start->identityLabel()->text(), QStringLiteral("Simulated processor (0012)"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("0012"))) << window->windowTitle().toStdString();
}

TEST_F(RemoteEndToEndTest, TheWholeRoadThroughTheScreens)
{
    // The processor answers SLP itself and asks for a password; its project
    // was made and filled on it before anybody connected.
    ASSERT_TRUE(m_simulator.start({QStringLiteral("--password"), QStringLiteral("secret"),
                                   QStringLiteral("--slp-address"), QStringLiteral("127.0.0.12")}))
        << m_simulator.errorText().toStdString();
    ASSERT_EQ(m_simulator.command(QStringLiteral("new-project Show")), QStringLiteral("ok"));
    ASSERT_EQ(m_simulator.command(QStringLiteral("populate %1 2").arg(projectFixtures)), QStringLiteral("ok"));
    ASSERT_EQ(m_simulator.command(QStringLiteral("close-project")), QStringLiteral("ok"));
    searchWithSlpAt(QStringLiteral("127.0.0.12"), m_simulator.slpPort());

    // The mode dialog: Remote.
    bool modeAsked = false;
    ModalAnswer::next<ModeSelectDialog>([&modeAsked](ModeSelectDialog* dialog) {
        modeAsked = true;
        ModalAnswer::click(dialog, static_cast<QAbstractButton*>(dialog->form().remoteButton));
    });
    launch({});
    ASSERT_TRUE(modeAsked);
    ASSERT_EQ(m_app->mode(), RemoteManagementApp::RemoteMode);
    MainWindow* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(showMainWindow(window));

    // The connect page finds the processor by SLP alone.
    BlankSlateWidget* const start = window->startPage();
    auto* const connectPage = dynamic_cast<ProcessorConnectWidget*>(start->connectPage());
    ASSERT_NE(connectPage, nullptr);
    EXPECT_TRUE(connectPage->isVisible());
    EXPECT_TRUE(m_entries.empty());
    QModelIndex processorRow;
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            processorRow = rowHolding(*connectPage->listView(), Qt::DisplayRole, QStringLiteral("SIM0001"));
            return processorRow.isValid();
        },
        remoteStepLimit));
    // Once a file from outside was read, a reading process waits for the
    // next read with a connection of its own: started here, so that it is
    // there before and after.
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&pngBuffer, "PNG");
    ASSERT_FALSE(Gorvik::readBoundedImage(png).image.isNull());
    QStringList const idleDescriptors = openDescriptorTargets();

    // Connect; the password asked for and given.
    QString caption;
    answerPasswordDialog(QStringLiteral("secret"), true, &caption);
    ASSERT_NO_FATAL_FAILURE(clickRowThenAction(*connectPage->listView(), processorRow, connectPage->connectAction()));
    ASSERT_TRUE(reaches(State::Connected)) << State::stateName(m_app->state());
    EXPECT_EQ(caption, QStringLiteral("The processor Simulated processor (SIM0001) requires a password"));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();

    // The start page lists the processor's project; opened from there.
    QListView* const projects = start->projectListView();
    ASSERT_NE(projects, nullptr);
    QModelIndex projectRow;
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            projectRow = rowHolding(*projects, 257, QStringLiteral("Show"));
            return projectRow.isValid() && projects->isVisible();
        },
        remoteStepLimit));
    // It names the processor with its serial, as the title bar does.
    EXPECT_TRUE(start->identityLabel()->isVisible());
    EXPECT_EQ(start->identityLabel()->text(), QStringLiteral("Simulated processor (SIM0001)"));
    ASSERT_NO_FATAL_FAILURE(clickRowThenAction(*projects, projectRow, start->openAction()));
    ASSERT_TRUE(reaches(State::ProjectConnected, std::chrono::seconds(60)))
        << State::stateName(m_app->state()) << m_app->messages.join('\n').toStdString();
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Show"));
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] { return m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("project=Show synced=1")); },
        remoteStepLimit));

    // A group renamed in the group panel.
    HalcyteSelectionManager::get()->selectGroup(renamedGroup, SelectionManager::ClearAndSelect);
    auto* const groupPanel = shownPanel<GroupPropertiesWidget>(*window);
    ASSERT_NE(groupPanel, nullptr);
    EXPECT_EQ(groupPanel->nameEdit->text(), QStringLiteral("Group 2"));
    retype(groupPanel->nameEdit, QStringLiteral("Stage Left"));
    EXPECT_EQ(Halcyte::groupName(renamedGroup), QStringLiteral("Stage Left"));

    // A fixture moved in the fixture panel.
    Archive::ConstObjectPtr<Fixture> const before(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, movedFixture, Archive::CurrentDatabase));
    ASSERT_TRUE(before);
    QPointF const from = before->position();
    HalcyteSelectionManager::get()->selectFixture(movedFixture, SelectionManager::ClearAndSelect);
    auto* const fixturePanel = shownPanel<FixturePropertiesWidget>(*window);
    ASSERT_NE(fixturePanel, nullptr);
    retype(fixturePanel->xPositionEdit, QStringLiteral("1234"));
    Archive::ConstObjectPtr<Fixture> const moved(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, movedFixture, Archive::CurrentDatabase));
    ASSERT_TRUE(moved);
    double const movedX = moved->position().x();
    EXPECT_NE(movedX, from.x());
    EXPECT_EQ(moved->position().y(), from.y());

    // The processor holds both.
    EXPECT_TRUE(processorHolds(Halcyte::GROUP_ARRAY_ID, renamedGroup));
    EXPECT_TRUE(processorHolds(Halcyte::FIXTURE_ARRAY_ID, movedFixture));

    // The canvas image and the device layout, through the menus.
    HalcyteSelectionManager::get()->selectFixture(movedFixture, SelectionManager::Deselect);
    QString const imagePath = m_files.filePath(QStringLiteral("show.png"));
    QImage expected;
    EXPECT_EQ(ExportThroughMenus::exportCanvasImage(*window, imagePath, expected),
              QStringLiteral("The canvas image was exported successfully"));
    EXPECT_EQ(ExportThroughMenus::pngMismatches(imagePath, expected), 0);
    QString const layoutPath = m_files.filePath(QStringLiteral("show.csv"));
    EXPECT_EQ(ExportThroughMenus::exportDeviceLayout(*window, layoutPath),
              QStringLiteral("The layout was exported successfully"));
    std::vector<QStringList> const rows = ExportThroughMenus::layoutRows(layoutPath);
    ASSERT_EQ(rows.size(), projectFixtures + 1);
    QStringList const& header = rows[0];
    auto const cell = [&header](QStringList const& row, char const* name) {
        return row.value(header.indexOf(QLatin1String(name)));
    };
    std::set<unsigned int> listed;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        unsigned int const id = cell(rows[r], "Fixture ID").toUInt();
        SCOPED_TRACE(id);
        listed.insert(id);
        EXPECT_EQ(cell(rows[r], "Group"), id % 2 == renamedGroup ? QStringLiteral("Stage Left") : QStringLiteral("Group 1"));
        if (id == movedFixture) {
            EXPECT_EQ(cell(rows[r], "X Position"), QString::number(std::floor(movedX), 'g', 6));
        }
    }
    EXPECT_EQ(listed.size(), std::size_t(projectFixtures));

    // Disconnect through its dialog: the connect page comes back.
    ModalAnswer::next<DisconnectDialog>([](DisconnectDialog* dialog) {
        ModalAnswer::click(dialog, dialog->findChild<QCommandLinkButton*>(QStringLiteral("disconnectButton")));
    });
    HalcyteActions::disconnect->trigger();
    ASSERT_TRUE(reaches(State::Idle));
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return connectPage->isVisible(); }, remoteStepLimit));
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("peer=0")); },
        remoteStepLimit));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();

    // Nothing of the connection, the project or the exports stays open.
    QStringList now;
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] {
            now = openDescriptorTargets();
            return now == idleDescriptors;
        },
        remoteStepLimit))
        << "before: " << idleDescriptors.join(' ').toStdString() << "\nafter: " << now.join(' ').toStdString();
}

// Project > Save As on the processor leaves the canvas view where it was.
TEST_F(RemoteEndToEndTest, SaveAsLeavesTheCanvasViewWhereItWas)
{
    launch();
    ASSERT_TRUE(startSimulator(m_simulator));
    ASSERT_EQ(m_simulator.command(QStringLiteral("new-project Show")), QStringLiteral("ok"));
    ASSERT_EQ(m_simulator.command(QStringLiteral("populate 12 2")), QStringLiteral("ok"));
    MainWindow* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(showMainWindow(window));
    ASSERT_TRUE(connectStarted(m_simulator));
    ASSERT_TRUE(reaches(State::ProjectConnected, std::chrono::seconds(60))) << State::stateName(m_app->state());
    HalcyteCanvasView* view = nullptr;
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            view = window->findChild<HalcyteCanvasView*>();
            return view && view->isVisible();
        },
        remoteStepLimit));
    QCoreApplication::processEvents();
    QRect const before = view->mapFromScene(QRectF(0, 0, 1920, 1080)).boundingRect();

    ModalAnswer::next<HalcyteInputDialog>([](HalcyteInputDialog* dialog) {
        dialog->lineEdit()->setText(QStringLiteral("Encore"));
        auto* const box = dialog->findChild<QDialogButtonBox*>();
        ModalAnswer::click(dialog, box ? box->button(QDialogButtonBox::Ok) : nullptr);
    });
    HalcyteActions::saveProjectAs->trigger();
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] {
            return m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("project=Encore synced=1"))
                && !m_app->projectOperations().saveAsPending();
        },
        remoteStepLimit));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Encore"));
    QRect const after = view->mapFromScene(QRectF(0, 0, 1920, 1080)).boundingRect();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

} // namespace RemoteEndToEndTestCases
