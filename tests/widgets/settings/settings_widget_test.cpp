/*
 * Drives the settings dialog through its page selectors, its blocking exec() loop and changes of
 * configuration, in the run mode that the test parameter gives. The fixture sets that mode before
 * it builds the widget, because the set of pages depends on it. Steps that have to happen while
 * exec() blocks are queued before the call. Message boxes block too, so a test registers the
 * answer first and then triggers what opens the box. The remote and the offline suite share one
 * class under two names and get their modes at the end.
 */
#include <widgets/settings/date_time_edit_widget.h>
#include <widgets/settings/developer_widget.h>
#include <widgets/settings/trunk_distribution_widget.h>
#include <widgets/settings/settings_widget.h>
#include <widgets/settings/settings_widget_stack.h>

#include <widgets/controls/menu_widget.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <modal_answer.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/run_mode.h>
#include <gorvik_widgets/input/keyboard_modifier_monitor.h>
#include <processor_comms/processor_properties.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace SettingsWidgetTestCases {

// Runs step from the event loop of a running exec().
void duringExec(std::function<void()> step)
{
    // A zero timer fires once an event loop runs, so the step waits for the exec() that the test
    // calls next. A step may capture the test's locals by reference, which holds because exec()
    // returns only after the step has ended the dialog.
    QTimer::singleShot(0, std::move(step));
}

// The dialog of one run mode, shown as the main window shows it.
class SettingsWidgetTest : public ::testing::TestWithParam<unsigned int>
{
protected:
    // The run mode is global, so the old one is kept for the destructor. The mode has to be set
    // before the widget is made: under Remote the processor pages are built, under Offline they
    // are not. The engine and the monitor are members and so are constructed before this body,
    // still under the old mode.
    SettingsWidgetTest()
    {
        m_oldMode = RunMode::current();
        RunMode::set(GetParam());
        ProcessorProperties::create();
        m_widget = std::make_unique<SettingsWidget>(m_engine, m_monitor);
        m_widget->resize(1000, 700);
        m_widget->show();
    }
    // Undoes the constructor in reverse, so the widget goes while the run mode and the
    // ProcessorProperties it was built with are still there. The reset does nothing when a test
    // has already destroyed the widget.
    ~SettingsWidgetTest() override
    {
        m_widget.reset();
        ProcessorProperties::cleanup();
        RunMode::set(m_oldMode);
    }

    SettingsWidgetStack& stack() const { return *m_widget->stack(); }
    QAction* selector(int page) const { return stack().getActionForPage(page); }
    bool shown(int page) const { return selector(page) && selector(page)->isVisible(); }
    static std::shared_ptr<PlatformConfiguration> configuration(bool offline)
    {
        return std::make_shared<TestConfiguration>(Platform::W6, offline);
    }
    // Pending edits on the date and time page, which becomes current.
    DateTimeEditWidget* editDateAndTime()
    {
        selector(SettingsPage::DateAndTime)->trigger();
        auto* const page = qobject_cast<DateTimeEditWidget*>(stack().pageStack()->currentWidget());
        EXPECT_NE(page, nullptr);
        page->editor()->setDateTime(page->editor()->dateTime().addDays(1));
        EXPECT_TRUE(page->hasUncommittedChanges());
        return page;
    }

    HalcyteAppEngine m_engine;
    KeyboardModifierMonitor m_monitor;
    std::unique_ptr<SettingsWidget> m_widget;
    unsigned int m_oldMode = RunMode::Offline;
};

using RemoteSettingsWidgetTest = SettingsWidgetTest;
using OfflineSettingsWidgetTest = SettingsWidgetTest;

TEST_P(OfflineSettingsWidgetTest, TheOfflineEditorBuildsNoneOfTheProcessorsPages)
{
    for (int page : {0, 1, 2, 7, 9, 10, 11})
        EXPECT_EQ(selector(page), nullptr) << page;
    EXPECT_NE(selector(SettingsPage::Preferences), nullptr);
    EXPECT_NE(selector(SettingsPage::About), nullptr);
    // Queued before exec(), which blocks until Back has ended the dialog. The page asked for was
    // not built offline, so exec() has to open on another one and still be left normally.
    duringExec([this] { QTest::mouseClick(m_widget->menu()->backButton(), Qt::LeftButton); });
    m_widget->exec(SettingsPage::Processor, false);
    EXPECT_FALSE(m_widget->isRunning());
}

TEST_P(RemoteSettingsWidgetTest, SelectorsFollowTheConnection)
{
    // Only the pages this program has are built, in page order.
    for (int page = 0; page < 16; ++page) {
        bool const built = page <= 2 || page == SettingsPage::Preferences || page == SettingsPage::DirectConnect
            || page == SettingsPage::ProcessorStatus
            || (page >= SettingsPage::RestoreFactorySettings && page <= SettingsPage::ReloadFirmware)
            || page == SettingsPage::About || page == SettingsPage::Developer;
        EXPECT_EQ(selector(page) != nullptr, built) << page;
    }
    EXPECT_EQ(selector(SettingsPage::Processor)->text(), QStringLiteral("Processor"));
    EXPECT_EQ(selector(SettingsPage::Security)->text(), QStringLiteral("Security"));
    EXPECT_EQ(selector(SettingsPage::DateAndTime)->text(), QStringLiteral("Date and Time"));
    EXPECT_EQ(selector(SettingsPage::DirectConnect)->text(), QStringLiteral("Direct Connect"));
    EXPECT_EQ(selector(SettingsPage::ProcessorStatus)->text(), QStringLiteral("Processor Status"));
    EXPECT_FALSE(selector(SettingsPage::Processor)->icon().isNull());

    struct Case
    {
        char const* name;
        bool given;
        bool offline;
        bool online;
    } const cases[] = {
        {"unconfigured", false, false, false},
        {"offline", true, true, false},
        {"online", true, false, true},
    };
    // The three states follow each other on one widget, so a selector shown or hidden by one state
    // has to be switched back by the next. Direct Connect runs opposite to the processor pages: it
    // is shown unconfigured and offline, and hidden online.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_widget->setPlatformConfiguration(c.given ? configuration(c.offline) : nullptr);
        for (int page : {0, 1, 2, 9, 10, 11, int(SettingsPage::ProcessorStatus)})
            EXPECT_EQ(shown(page), c.online) << page;
        EXPECT_EQ(shown(SettingsPage::DirectConnect), !c.online);
    }
    // A number without a page gives an empty name, also just outside the range at -1 and 16. Page
    // 15 is the last one, which is why the loops over pages stop below 16.
    EXPECT_EQ(SettingsWidgetStack::pageName(6), QString());
    EXPECT_EQ(SettingsWidgetStack::pageName(8), QString());
    EXPECT_EQ(SettingsWidgetStack::pageName(16), QString());
    EXPECT_EQ(SettingsWidgetStack::pageName(-1), QString());
    EXPECT_EQ(SettingsWidgetStack::pageName(15), QStringLiteral("Developer"));
}

TEST_P(RemoteSettingsWidgetTest, ConnectingLeavesTheHiddenDirectConnectPage)
{
    m_widget->setPlatformConfiguration(nullptr);
    stack().setPage(SettingsPage::DirectConnect, false);
    EXPECT_EQ(stack().currentPage(), int(SettingsPage::DirectConnect));
    // An online configuration hides the selector of the current page, so the stack has to move off
    // it and lands on Processor.
    m_widget->setPlatformConfiguration(configuration(false));
    EXPECT_EQ(stack().currentPage(), int(SettingsPage::Processor));
}

TEST_P(RemoteSettingsWidgetTest, ExecFallsBackOrKeepsAHiddenExactPage)
{
    m_widget->setPlatformConfiguration(nullptr);
    struct Case
    {
        char const* name;
        int page;
        bool exact;
        int expected;
    } const cases[] = {
        // No page 8: the first shown page.
        {"crash reports", 8, false, SettingsPage::Preferences},
        {"none in particular", -1, false, SettingsPage::Preferences},
        // A hidden page that exists is opened when asked for exactly.
        {"hidden exact", SettingsPage::DateAndTime, true, SettingsPage::DateAndTime},
        // Exactly a page that does not exist: the last page stays.
        {"missing exact", 3, true, SettingsPage::DateAndTime},
    };
    // The order of the cases matters. The last one expects Date and Time only because the case
    // before it left the dialog on that page.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither a page nor one of the requests, which include -1, so a step that never ran fails
        // the comparison.
        int seen = -2;
        duringExec([&] {
            seen = stack().currentPage();
            m_widget->exit();
        });
        m_widget->exec(c.page, c.exact);
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(m_widget->isRunning());
    }
}

TEST_P(RemoteSettingsWidgetTest, ARequestWhileOpenOnlyChangesThePage)
{
    m_widget->setPlatformConfiguration(configuration(false));
    int secondReturned = 0;
    duringExec([&] {
        // The nested call must only switch the page and come back. If it ran a loop of its own,
        // the exit() further down in this step would not be reached and the test would hang.
        m_widget->exec(SettingsPage::Security, true);
        ++secondReturned;
        EXPECT_TRUE(m_widget->isRunning());
        EXPECT_EQ(stack().currentPage(), int(SettingsPage::Security));
        m_widget->exit();
    });
    m_widget->exec(SettingsPage::Processor, true);
    EXPECT_EQ(secondReturned, 1);
    EXPECT_FALSE(m_widget->isRunning());
}

TEST_P(RemoteSettingsWidgetTest, TheCommitQuestionHasThreeAnswers)
{
    m_widget->setPlatformConfiguration(configuration(false));
    DateTimeEditWidget* const page = editDateAndTime();

    // Cancel: the page stays checked and shown.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Discard changes"));
        box->button(QMessageBox::Cancel)->click();
    });
    selector(SettingsPage::Security)->trigger();
    EXPECT_EQ(stack().currentPage(), int(SettingsPage::DateAndTime));
    EXPECT_TRUE(selector(SettingsPage::DateAndTime)->isChecked());
    EXPECT_TRUE(page->hasUncommittedChanges());

    // Apply without a processor: the send fails, the edit stays and the page
    // with it.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        // The answer to the warning is registered from inside the first answer and before the
        // click, because the warning opens while Apply is being handled.
        ModalAnswer::next<QMessageBox>([](QMessageBox* warning) {
            EXPECT_EQ(warning->windowTitle(), QStringLiteral("Date and Time"));
            EXPECT_TRUE(warning->text().contains(QStringLiteral("still pending")));
            warning->accept();
        });
        box->button(QMessageBox::Apply)->click();
    });
    selector(SettingsPage::Security)->trigger();
    EXPECT_EQ(stack().currentPage(), int(SettingsPage::DateAndTime));
    EXPECT_TRUE(page->hasUncommittedChanges());

    // Discard: the edit goes and the other page comes.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    selector(SettingsPage::Security)->trigger();
    EXPECT_EQ(stack().currentPage(), int(SettingsPage::Security));
    EXPECT_FALSE(page->hasUncommittedChanges());
}

TEST_P(RemoteSettingsWidgetTest, LeavingAsksButLosingTheProcessorDoesNot)
{
    m_widget->setPlatformConfiguration(configuration(false));
    editDateAndTime();
    // Back with pending edits asks; Cancel keeps the dialog open, then the
    // configuration goes and the dialog ends without asking.
    bool stillRunning = false;
    duringExec([&] {
        ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
        QTest::mouseClick(m_widget->menu()->backButton(), Qt::LeftButton);
        // Read between the two steps: after the configuration has gone the dialog is no longer
        // running, and the effect of Cancel could not be seen.
        stillRunning = m_widget->isRunning();
        // No answer is registered for this call, so a question asked here would stay open.
        m_widget->setPlatformConfiguration(nullptr);
    });
    DateTimeEditWidget* const page = qobject_cast<DateTimeEditWidget*>(stack().pageStack()->widget(2));
    m_widget->exec(SettingsPage::DateAndTime, true);
    EXPECT_TRUE(stillRunning);
    // The edits for the processor that went are dropped.
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->hasUncommittedChanges());
    EXPECT_FALSE(m_widget->isRunning());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Escape at the root leaves like Back.
    stack().setPage(SettingsPage::DirectConnect, true);
    duringExec([&] { QTest::keyClick(m_widget->menu(), Qt::Key_Escape); });
    m_widget->exec(SettingsPage::DirectConnect, true);
    EXPECT_FALSE(m_widget->isRunning());
}

TEST_P(RemoteSettingsWidgetTest, ControlShiftDIsTakenForTheDeveloperPage)
{
    // The modifiers have to match exactly, so Alt on top of Control and Shift is refused. The
    // override counts as well as the press, because Qt offers a key as ShortcutOverride first and
    // an accepted one is then delivered as a key press instead of firing a shortcut.
    Qt::KeyboardModifiers const wanted = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case
    {
        char const* name;
        QEvent::Type type;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    } const cases[] = {
        {"press", QEvent::KeyPress, wanted, true},
        {"override", QEvent::ShortcutOverride, wanted, true},
        {"release", QEvent::KeyRelease, wanted, false},
        {"shift only", QEvent::KeyPress, Qt::ShiftModifier, false},
        {"with alt", QEvent::KeyPress, wanted | Qt::AltModifier, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QKeyEvent event(c.type, Qt::Key_D, c.modifiers);
        // A new QKeyEvent counts as accepted. Clearing the flag first makes an accepted event at
        // the end mean that the widget took it.
        event.ignore();
        QApplication::sendEvent(m_widget.get(), &event);
        EXPECT_EQ(event.isAccepted(), c.taken);
    }
}

TEST_P(RemoteSettingsWidgetTest, ControlShiftDRevealsTheDeveloperPageUntilTheNextShow)
{
    ASSERT_NE(selector(SettingsPage::Developer), nullptr);
    EXPECT_FALSE(shown(SettingsPage::Developer));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(m_widget.get(), &press);
    EXPECT_TRUE(shown(SettingsPage::Developer));
    EXPECT_EQ(stack().pageStack()->currentWidget(), stack().developerPage());
    m_widget->hide();
    m_widget->show();
    EXPECT_FALSE(shown(SettingsPage::Developer));
}

TEST_P(RemoteSettingsWidgetTest, TheDeveloperPageFollowsProjectsOfTheGivenPlatform)
{
    DeveloperWidget* const page = stack().developerPage();
    ASSERT_NE(page, nullptr);
    m_widget->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
    m_widget->onProjectOpened();
    ASSERT_NE(page->trunkWidget(), nullptr);
    EXPECT_EQ(page->trunkWidget()->rows().size(), 4u);
    // Losing the configuration keeps the one held for the next project.
    m_widget->setPlatformConfiguration(nullptr);
    m_widget->onProjectClosed();
    EXPECT_EQ(page->trunkWidget(), nullptr);
    // The trunk widget exists between opening and closing a project. Its four rows after the
    // second opening show that the KV70 configuration is still in use although the last one given
    // was null.
    m_widget->onProjectOpened();
    ASSERT_NE(page->trunkWidget(), nullptr);
    EXPECT_EQ(page->trunkWidget()->rows().size(), 4u);
    m_widget->onProjectClosed();
}

TEST_P(OfflineSettingsWidgetTest, TheOfflineEditorHoldsPreferencesAboutAndDeveloper)
{
    std::vector<int> built;
    for (int page = 0; page < 16; ++page) {
        if (selector(page))
            built.push_back(page);
    }
    EXPECT_EQ(built, (std::vector<int>{SettingsPage::Preferences, SettingsPage::About, SettingsPage::Developer}));
    EXPECT_EQ(stack().notificationsPage(), nullptr);
}

TEST_P(RemoteSettingsWidgetTest, TheManagePacksActionIsClearedOnlyByItsOwner)
{
    // The fixture's stack was built first, so this one takes over the static action. Destroying
    // the older stack must leave the pointer alone, and destroying this one has to clear it, or it
    // would dangle.
    auto second = std::make_unique<SettingsWidgetStack>(m_engine);
    ASSERT_NE(SettingsWidgetStack::manageFixturePacksAction, nullptr);
    EXPECT_EQ(SettingsWidgetStack::manageFixturePacksAction->parent(), second.get());
    m_widget.reset();
    ASSERT_NE(SettingsWidgetStack::manageFixturePacksAction, nullptr);
    EXPECT_EQ(SettingsWidgetStack::manageFixturePacksAction->parent(), second.get());
    second.reset();
    EXPECT_EQ(SettingsWidgetStack::manageFixturePacksAction, nullptr);
}

// Both names are aliases of one class, but gtest registers a parameterised suite under the name
// written in TEST_P, so each needs its own values. The casts match the fixture's unsigned
// parameter.
INSTANTIATE_TEST_SUITE_P(Remote, RemoteSettingsWidgetTest, ::testing::Values(unsigned(RunMode::Remote)));
INSTANTIATE_TEST_SUITE_P(Offline, OfflineSettingsWidgetTest, ::testing::Values(unsigned(RunMode::Offline)));

} // namespace SettingsWidgetTestCases
