/*
 * Runs the remote client against a simulated processor and works its connect page as a user would:
 * connecting by double click, refreshing the list, and selecting a processor whose version is out
 * of range. Each test launches the client, fetches the page, starts the simulator and waits for a
 * discovery key, which leads to the row in the list. The checks then compare the selection, the
 * actions and the texts of the page.
 */
#include "remote_client_fixture.h"

#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/processor_connect/discovered_processor_delegate.h>
#include <widgets/processor_connect/processor_connect_widget.h>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QTest>

namespace ProcessorConnectPageTestCases {

using State = RemoteManagementApp::State;

// The start page of the launched remote client and a simulated processor of
// the client's own version listed for direct connection.
class ProcessorConnectPageTest : public RemoteClientFixture
{
protected:
    // Gives null when there is no main window, no start page, or a connect page of another class,
    // so the tests assert the result before using it.
    ProcessorConnectWidget* connectPage()
    {
        MainWindow* const window = MainWindow::get();
        if (!window || !window->startPage())
            return nullptr;
        return dynamic_cast<ProcessorConnectWidget*>(window->startPage()->connectPage());
    }

    QModelIndex rowOf(ProcessorConnectWidget& page, unsigned int key)
    {
        // Searches the model the view itself uses, so the index returned fits the view's
        // visualRect and selection model. A row must match both the key and the simulator's serial
        // text; without one the index is invalid.
        QAbstractItemModel* const model = page.listView()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QModelIndex const index = model->index(r, 0);
            if (index.data(DiscoveredProcessorsModel::KeyRole).toUInt() == key
                && index.data(Qt::DisplayRole).toString().contains(QLatin1String("SIM0001")))
                return index;
        }
        return QModelIndex();
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(ProcessorConnectPageTest, DoubleClickingTheDiscoveredProcessorConnectsTheApplication)
{
    launch();
    ProcessorConnectWidget* const page = connectPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(startSimulator(m_simulator));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);

    // The window has to be on screen before the row's rectangle is read, as the mouse events below
    // are aimed at its centre.
    page->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
    QListView* const view = page->listView();
    QModelIndex const index = rowOf(*page, key);
    ASSERT_TRUE(index.isValid());
    QPoint const centre = view->visualRect(index).center();
    // The rectangle is in viewport coordinates, so the events go to the viewport and not to the
    // view. This first click selects the row, which enables the connect action.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(page->connectAction()->isEnabled());
    // The double click returns once the connection has been made.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(reaches(State::Connected)) << State::stateName(m_app->state());
    // Connected, the start page leaves the list, which forgets its selection.
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->selectedKey(), ProcessorConnectWidget::NoKey);
    EXPECT_FALSE(page->connectAction()->isEnabled());
}

TEST_F(ProcessorConnectPageTest, RefreshEmptiesTheListAndFindsTheProcessorAgain)
{
    launch();
    ProcessorConnectWidget* const page = connectPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(startSimulator(m_simulator));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    // Selects through the selection model, so this test needs no visible window or mouse position.
    page->listView()->selectionModel()->select(rowOf(*page, key), QItemSelectionModel::ClearAndSelect);
    // The action must be enabled first, or finding it disabled after the refresh would prove
    // nothing.
    ASSERT_TRUE(page->connectAction()->isEnabled());

    page->refreshAction()->trigger();
    // No events are processed after the trigger: the selection and the actions must be reset by
    // the time it returns.
    EXPECT_EQ(page->selectedKey(), ProcessorConnectWidget::NoKey);
    EXPECT_FALSE(page->connectAction()->isEnabled());
    EXPECT_FALSE(page->reloadFirmwareAction()->isEnabled());
    QAbstractItemModel* const model = page->listView()->model();
    // The emptied list still has a row, holding the search message; it must exist before its text
    // is read.
    ASSERT_GE(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Searching for processors..."));

    // Discovery finds the listed processor again, under a new key.
    EXPECT_NE(discovered(QStringLiteral("SIM0001")), DiscoveredProcessorsModel::NoKey);
    // Looks through all rows by text, not by key, so the processor's position in the list does not
    // matter.
    bool listed = false;
    for (int r = 0; r < model->rowCount(); ++r)
        listed = listed || model->index(r, 0).data().toString().contains(QLatin1String("SIM0001"));
    EXPECT_TRUE(listed);
}

// A processor announcing a version whose numbers the version cannot hold
// is refused as newer, and its version is shown as it was sent.
TEST_F(ProcessorConnectPageTest, AVersionPastTheVersionBytesIsShownAsSent)
{
    launch();
    ProcessorConnectWidget* const page = connectPage();
    ASSERT_NE(page, nullptr);
    // Each number is 2^32 - 1, far above the 255 that fits in a byte.
    QString const sent = QStringLiteral("4294967295.4294967295");
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--version"), sent}));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    QModelIndex const index = rowOf(*page, key);
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(DiscoveredProcessorDelegate::shownVersion(index), sent);
    // The comparison uses the SoftwareVersion value of the row, while the text above is the
    // version as sent. Even with its numbers limited, that value must count as newer than the
    // client's own.
    EXPECT_TRUE(DiscoveredProcessorDelegate::isNewerThanOwn(
        index.data(DiscoveredProcessorsModel::VersionRole).value<SoftwareVersion>()));

    // With the row selected, a disabled connect action comes from the refused version and not from
    // a missing selection.
    page->listView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(page->connectAction()->isEnabled());
    // The two numbers cut down to a byte would read 255.255, which the message must not show.
    EXPECT_FALSE(page->messageLabel()->text().contains(QLatin1String("255.255")));
}

} // namespace ProcessorConnectPageTestCases
