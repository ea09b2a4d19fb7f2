/*
 * Drives the online devices page through a running client connected to a simulated processor.
 * Panels and canvas fixtures are written straight into the current database; the page's table and
 * its text export are then checked against them. Last, a counter reset started on the page is
 * followed out to the simulator, whose text answer shows which devices were written and with what.
 */
#include "remote_client_fixture.h"

#include <widgets/discovery/online_panels_widget.h>
#include <widgets/main_window/main_window.h>

#include <models/panels/panel_filter_model.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <panel_writes_digest.h>
#include <process_events_until.h>

#include <QBuffer>
#include <QTableView>

#include <gtest/gtest.h>

namespace DiscoveredDevicesConnectedTestCases {

// The online devices page of the real main window against the simulated
// processor, with discovered panels and a distribution unit in the project's
// panel array as the processor replicates them.
class DiscoveredDevicesConnectedTest : public RemoteClientFixture
{
protected:
    // The object is filled in before it is handed to the array, and the edit is committed before
    // returning, so each call is an edit of its own. The handle made from the raw pointer takes
    // over the panel.
    unsigned int storePanel(NodeAddress address, FixTemplateKey const& key, PanelInterface const& interface)
    {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        auto* panel = new Panel(address, key);
        panel->setInterface(interface);
        panel->setFlags(0);
        unsigned int id = 0xFFFFFFFF;
        Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                           Archive::CurrentDatabase);
        context.commit();
        return id;
    }

    // A canvas fixture associated with the device at the address.
    void storeFixture(NodeAddress address)
    {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        auto* fixture = new Fixture;
        fixture->setAddress(address);
        unsigned int id = 0xFFFFFFFF;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                           Archive::CurrentDatabase);
        context.commit();
    }

    // One simulator serves the whole test: it is connected first and later asked, by text
    // commands, what it received.
    SimulatedProcessorProcess m_simulator;
};

TEST_F(DiscoveredDevicesConnectedTest, TheTableListsTheDevicesAndResetsReachThem)
{
    // The order matters: the client is launched, then connected, then given a project, and only
    // then are the window and its page looked up.
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Devices"), quint8(Platform::W6)));
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    auto* const page = window->findChild<OnlinePanelsWidget*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->model(), nullptr);

    // Addresses are the device number shifted up 16 bits, so these are 0x10000, 0x20000 and
    // 0x30000. The third device differs in key and interface and stands for the distribution unit.
    storePanel(NodeAddress(1) << 16, FixTemplateKey(0x32c, 1, 1), PanelInterface(0, 0));
    storePanel(NodeAddress(2) << 16, FixTemplateKey(0x32c, 1, 1), PanelInterface(0, 0));
    storePanel(NodeAddress(3) << 16, FixTemplateKey::quibKey, PanelInterface(1, 1));
    // Rows are awaited by running events rather than read at once. The count must be exactly 3,
    // one for each stored device.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return page->model()->rowCount() == 3; }))
        << page->model()->rowCount();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly | QIODevice::Text);
    ASSERT_TRUE(page->writeExport(buffer));
    // Empty pieces are dropped, so a newline at the end of the export adds no line: 1 header and 3
    // devices give 4.
    QStringList const lines = QString::fromUtf8(buffer.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 4) << "the header and one line per device";
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Port,")));

    ASSERT_EQ(m_simulator.command(QStringLiteral("panels-clear")), QStringLiteral("ok"));
    // The two panels are associated; the distribution unit is left alone.
    storeFixture(NodeAddress(1) << 16);
    storeFixture(NodeAddress(2) << 16);
    page->resetAllPanelReceiveErrorCounters();
    // Each associated panel should receive two properties, both set to four zero bytes. Two panels
    // with two properties each give the devices=2 and entries=4 below.
    std::vector<PIDValue> const zeros{{PID(0xA500, 0), QByteArray(4, '\0')}, {PID(0xA501, 0), QByteArray(4, '\0')}};
    std::map<NodeAddress, std::vector<PIDValue>> const expected{{NodeAddress(1) << 16, zeros},
                                                                {NodeAddress(2) << 16, zeros}};
    QString const wanted = QStringLiteral("ok devices=2 entries=4 digest=%1 resets=0 rootnodes=0 selection=-1")
                               .arg(QString::fromLatin1(panelWritesDigest(expected)));
    // The whole answer is compared, so a write to the third device would change the counts and
    // fail the test. It is asked for repeatedly until it matches or the step limit passes.
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return m_simulator.command(QStringLiteral("panels")) == wanted; }, remoteStepLimit))
        << m_simulator.command(QStringLiteral("panels")).toStdString();
}

} // namespace DiscoveredDevicesConnectedTestCases
