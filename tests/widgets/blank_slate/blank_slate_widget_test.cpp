/*
 * Drives the start page with synthetic clicks and keys, then checks what the page shows and what
 * reaches the recording delegate. The base fixture puts the process-wide state in place first,
 * since the page reads it through static accessors, and makePage() then builds the page for one
 * run mode. The remote fixture also fills the project library and hands the page a connected
 * configuration before each test. Where an action opens a message box, the code that answers it is
 * armed before the action is triggered.
 */
#include "blank_slate_fixture.h"

#include <widgets/blank_slate/blank_slate_parts.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/controls/menu_widget.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/parts/log_filter_model.h>
#include <processor_comms/processor_properties.h>

#include <QSignalSpy>
#include <appengine/run_mode.h>
#include <gorvik_core/software_version.h>
#include <gorvik_widgets/models/abstract_property_model.h>
#include <gorvik_widgets/input/search_field.h>
#include <gorvik_widgets/recent_files/recent_files.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/models/project_library_filter_model.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class TestLogFilterModel : public LogFilterModel
{
};

// The application object's state as the pages read it.
class TestCoreState : public ApplicationCoreState
{
public:
    TestCoreState()
        : files(10)
        , model(&files)
    {
        // Installed last, so that whoever reaches the state through the static accessor finds the
        // list and its model already built.
        install(this);
    }
    RecentFilesModel* getRecentFilesModel() override { return &model; }
    // Read from a plain field that a test can flip. Nothing is signalled on the change, so
    // SelectionEnablesTheProjectActions hands the page a new configuration after setting it.
    bool hardwareInitAllowsProjectOpen() const override { return allowsOpen; }
    QString currentProjectPath() const override { return QString(); }

    // Declared before the model, which is built on its address: members are constructed in this
    // order and destroyed in reverse, so the model never outlives its list.
    RecentFiles files;
    RecentFilesModel model;
    bool allowsOpen = true;
};

// The process-wide properties cache, made for each test as the application
// makes it at start-up, holding the connected processor's name and level.
class ScopedProcessorProperties
{
public:
    ScopedProcessorProperties()
    {
        // Has to come before get(), whose result is dereferenced below to take the record. The
        // name ends up in the identity label, and the level is the one the log level combo starts
        // from.
        ProcessorProperties::create();
        ProcessorProperties::Data data;
        data.userName = QStringLiteral("Stage Left");
        data.logLevel = 132;
        *ProcessorProperties::get() = data;
    }
    ~ScopedProcessorProperties() { ProcessorProperties::cleanup(); }
    // Not copyable, as the destructor of a copy would run cleanup() a second time on the one
    // shared object.
    ScopedProcessorProperties(ScopedProcessorProperties const&) = delete;
    ScopedProcessorProperties& operator=(ScopedProcessorProperties const&) = delete;
};

// The global actions the start page places, made here as their owners would.
struct GlobalActions
{
    // Publishes the addresses of its own members through static pointers, so this object has to
    // outlive each page that shows the actions.
    GlobalActions()
    {
        settings.setText(QStringLiteral("Settings"));
        exit.setText(QStringLiteral("Exit"));
        disconnect.setText(QStringLiteral("Disconnect"));
        HalcyteActions::showSettings = &settings;
        HalcyteActions::exit = &exit;
        HalcyteActions::disconnect = &disconnect;
    }
    ~GlobalActions()
    {
        // The pointers are static and outlast the test. Cleared here, they do not point at
        // destroyed actions when the next test starts.
        HalcyteActions::showSettings = nullptr;
        HalcyteActions::exit = nullptr;
        HalcyteActions::disconnect = nullptr;
    }
    QAction settings;
    QAction exit;
    QAction disconnect;
};

// Keeps the order in which the actions were added to the page, so comparing the list checks the
// order and also that nothing extra is offered.
QStringList actionTexts(QWidget const* page)
{
    QStringList texts;
    for (QAction* action : page->actions())
        texts << action->text();
    return texts;
}

// Clicks once before the double click, as a user's hand does, so the row has had an ordinary click
// first. The events go to the viewport because visualRect() gives viewport coordinates. The row
// must be scrolled into view.
void doubleClick(QListView* view, int row)
{
    QRect const rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// The order of the members matters. The temporary folders come first, so that settings and
// documents are redirected before anything else is built, and they go last. The page keeps working
// with the log model and the delegate passed to it, so it has to be destroyed before them.
class BlankSlateTest : public ::testing::Test
{
protected:
    // The preferences are reached through a static accessor, so a value could carry over from an
    // earlier test. Each test starts with the status bar switched on.
    void SetUp() override { HalcytePreferences::get()->setValue(HalcytePreferences::ShowStatusBar, true); }

    // The run mode is global and holds the wanted value only while the constructor runs.
    // Afterwards it is Offline again, also for a page made as Remote, so code that asks for the
    // mode later sees Offline.
    std::unique_ptr<BlankSlateWidget> makePage(unsigned int mode)
    {
        RunMode::set(mode);
        auto page = std::make_unique<BlankSlateWidget>(m_log, m_delegate);
        RunMode::set(RunMode::Offline);
        page->resize(900, 700);
        // Shown here because isVisible() is false for the children of a hidden window, and the
        // tests check visibility.
        page->show();
        return page;
    }

    TemporaryUserFolders m_folders;
    ScopedProcessorProperties m_properties;
    GlobalActions m_actions;
    TestCoreState m_core;
    TestLogFilterModel m_log;
    RecordingDelegate m_delegate;
};

TEST_F(BlankSlateTest, OfflinePageOffersNewOpenSettingsAndExitOverTheRecentFiles)
{
    auto page = makePage(RunMode::Offline);
    EXPECT_EQ(actionTexts(page->rootPage()),
              QStringList({QStringLiteral("New..."), QStringLiteral("Open..."), QStringLiteral("Settings"),
                           QStringLiteral("Exit")}));
    EXPECT_EQ(page->pageStack()->currentPage(), page->rootPage());
    // The log page, the search field and the import action are not built offline, so their
    // accessors return null and callers have to expect that.
    EXPECT_EQ(page->logPage(), nullptr);
    EXPECT_EQ(page->searchField(), nullptr);
    EXPECT_EQ(page->importAction(), nullptr);
    ASSERT_NE(page->recentFilesView(), nullptr);
    // The view shows the model of the installed core state itself, so paths added to m_core.files
    // later appear in the page.
    EXPECT_EQ(page->recentFilesView()->model(), &m_core.model);
    EXPECT_TRUE(page->selectedProjectName().isEmpty());
}

TEST_F(BlankSlateTest, OfflineNewShowsTheFormAndOpenBrowses)
{
    auto page = makePage(RunMode::Offline);
    page->newAction()->trigger();
    EXPECT_EQ(page->pageStack()->currentPage(), page->createProjectPage());
    QTest::mouseClick(page->createProjectPage()->cancelButton, Qt::LeftButton);
    EXPECT_EQ(page->pageStack()->currentPage(), page->rootPage());

    page->openAction()->trigger();
    // The delegate counts the overload without a path in browsed and records the one with a path
    // in opened. Offline, Open names no file itself.
    EXPECT_EQ(m_delegate.browsed, 1);
    EXPECT_TRUE(m_delegate.opened.empty());
}

TEST_F(BlankSlateTest, DoubleClickedRecentFileIsOpenedAndTheBrowseRowBrowses)
{
    auto page = makePage(RunMode::Offline);
    // No recent files: the single row asks for a file.
    ASSERT_EQ(m_core.model.rowCount(), 1);
    doubleClick(page->recentFilesView(), 0);
    EXPECT_EQ(m_delegate.browsed, 1);
    EXPECT_TRUE(m_delegate.opened.empty());

    QString const older = m_folders.documents() + QStringLiteral("/older.hfb");
    QString const newer = m_folders.documents() + QStringLiteral("/newer.hfb");
    m_core.files.prependPath(older);
    m_core.files.prependPath(newer);
    // The browse row is gone once there are paths: two files give two rows, not three. The last
    // path prepended comes first, so newer is row 0 and older is row 1.
    ASSERT_EQ(m_core.model.rowCount(), 2);
    doubleClick(page->recentFilesView(), 1);
    ASSERT_EQ(m_delegate.opened.size(), 1u);
    EXPECT_EQ(m_delegate.opened.front(), older);
    EXPECT_EQ(m_delegate.browsed, 1);
}

TEST_F(BlankSlateTest, StatusBarFollowsThePreference)
{
    auto page = makePage(RunMode::Offline);
    EXPECT_TRUE(page->statusBar()->isVisible());
    // No events are processed between the change and the check, so the bar has to follow within
    // setValue() itself.
    HalcytePreferences::get()->setValue(HalcytePreferences::ShowStatusBar, false);
    EXPECT_FALSE(page->statusBar()->isVisible());
    HalcytePreferences::get()->setValue(HalcytePreferences::ShowStatusBar, true);
    EXPECT_TRUE(page->statusBar()->isVisible());
}

// The remote client over a processor holding three projects.
class RemoteBlankSlateTest : public BlankSlateTest
{
protected:
    // The library is filled before the page is made, and the configuration comes last. Without a
    // configuration the page shows its connect page instead of the projects.
    void SetUp() override
    {
        BlankSlateTest::SetUp();
        ProjectLibrary::initialise();
        ProjectLibrary* library = ProjectLibrary::instance();
        // The library is a single instance that outlives a test, so it is emptied first. Otherwise
        // projects left from an earlier test would add to the three rows expected.
        library->handleModelReset({});
        QDateTime const base(QDate(2024, 5, 6), QTime(14, 0));
        library->addProjectInternal(QStringLiteral("Arena"), base);
        library->addProjectInternal(QStringLiteral("Ballroom"), base.addSecs(60));
        library->addProjectInternal(QStringLiteral("Chapel"), base.addSecs(120));
        m_page = makePage(RunMode::Remote);
        // The second argument is false for a connected processor. The form's tests show the
        // difference: isOffline() is false with it and true when true is passed.
        m_page->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
    }

    // Selects the projects of these names, replacing the selection.
    void select(QStringList const& names)
    {
        QListView* view = m_page->projectListView();
        // Needed before the clicks below, because a click with Ctrl toggles a row: one that was
        // still selected would be deselected.
        view->clearSelection();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            QModelIndex const index = view->model()->index(row, 0);
            if (!names.contains(index.data(ProjectLibrary::NameRole).toString()))
                continue;
            // Ctrl adds the row to those already picked, where a plain click would leave just the
            // last one. Names that the view does not show, for instance because a search hides
            // them, are passed over silently.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(index).center());
        }
    }

    // Belongs to the derived fixture, so it is destroyed before the base members that the page
    // refers to.
    std::unique_ptr<BlankSlateWidget> m_page;
};

// The processor's status as the start page reads it: its version and revision.
class FixedStatusModel : public AbstractPropertyModel
{
public:
    FixedStatusModel(SoftwareVersion version, QString revision)
        : AbstractPropertyModel(nullptr)
        , m_version(version)
        , m_revision(std::move(revision))
    {
    }
    QString name() const override { return QStringLiteral("Status"); }
    // Id 0 answers with the version and id 1 with the revision. Other ids give an invalid
    // QVariant, so a reader has to cope with properties that are not there.
    QVariant value(int id) const override
    {
        if (id == 0)
            return QVariant::fromValue(m_version);
        if (id == 1)
            return m_revision;
        return QVariant();
    }
    bool setValue(int, QVariant const&) override { return false; }

private:
    SoftwareVersion m_version;
    QString m_revision;
};

TEST_F(RemoteBlankSlateTest, AProcessorThatNamesNoRevisionOrSerialShowsNoEmptyBrackets)
{
    // The expected texts are built with toString(false) of this same object, so the test checks
    // the revision part and not how a version is written.
    SoftwareVersion const version = SoftwareVersion::fromString(QStringLiteral("3.6 BETA1"));
    struct Case {
        char const* revision;
        char const* serial;
        QString versionText;
        char const* identity;
    } const cases[] = {
        {"", "", version.toString(false), "Stage Left"},
        {"1a2b3c4", "QV-0042", version.toString(false) + QStringLiteral(" (Revision 1a2b3c4)"), "Stage Left (QV-0042)"},
    };
    BlankSlateParts& parts = BlankSlateParts::get();
    // The hook sits in an object shared by the whole process, so it is put back after the loop.
    // The loop uses EXPECT and not ASSERT, as a failed ASSERT would return before that.
    std::function<QString()> const previous = parts.connectedProcessorSerial;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.identity);
        parts.connectedProcessorSerial = [serial = QString::fromLatin1(c.serial)] { return serial; };
        FixedStatusModel status(version, QString::fromLatin1(c.revision));
        auto configuration = std::make_shared<TestConfiguration>(Platform::KV70, false);
        configuration->setProcessorStatusModel(&status);
        m_page->setPlatformConfiguration(configuration);
        m_page->refresh();
        EXPECT_EQ(m_page->versionLabel()->text(), c.versionText);
        EXPECT_EQ(m_page->identityLabel()->text(), QString::fromLatin1(c.identity));
        // Detaches the page while status still exists. It is a local of this iteration and the
        // configuration holds its address, so a page keeping the configuration would reach a
        // destroyed model.
        m_page->setPlatformConfiguration(nullptr);
    }
    parts.connectedProcessorSerial = previous;
}

// Open has no dots here, unlike on the offline page, as it acts on the selected project and does
// not browse.
TEST_F(RemoteBlankSlateTest, RootPageOffersTheProcessorActionsInOrder)
{
    EXPECT_EQ(actionTexts(m_page->rootPage()),
              QStringList({QStringLiteral("New..."), QStringLiteral("Open"), QStringLiteral("Import Projects..."),
                           QStringLiteral("Export Project..."), QStringLiteral("Delete Projects"),
                           QStringLiteral("Settings"), QStringLiteral("Log"), QStringLiteral("Disconnect"),
                           QStringLiteral("Exit")}));
    EXPECT_EQ(m_page->pageStack()->currentPage(), m_page->rootPage());
    EXPECT_EQ(m_page->projectListView()->model()->rowCount(), 3);
}

TEST_F(RemoteBlankSlateTest, SelectionEnablesTheProjectActions)
{
    struct Case {
        char const* name;
        QStringList selected;
        bool allowsOpen;
        bool open, exportEnabled, deleteEnabled, create;
    };
    // Open needs exactly one project and the permission, Export exactly one project, Delete at
    // least one, and New and Import just the permission. With Arena selected and opening
    // forbidden, Export and Delete stay enabled while the other three are off.
    Case const cases[] = {
        {"none", {}, true, false, false, false, true},
        {"one", {QStringLiteral("Ballroom")}, true, true, true, true, true},
        {"two", {QStringLiteral("Arena"), QStringLiteral("Chapel")}, true, false, false, true, true},
        {"one, opening forbidden", {QStringLiteral("Arena")}, false, false, true, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_core.allowsOpen = c.allowsOpen;
        m_page->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
        // Selected after the new configuration is set, so whatever that does to the list cannot
        // undo the selection being checked.
        select(c.selected);
        EXPECT_EQ(m_page->openAction()->isEnabled(), c.open);
        EXPECT_EQ(m_page->exportAction()->isEnabled(), c.exportEnabled);
        EXPECT_EQ(m_page->deleteAction()->isEnabled(), c.deleteEnabled);
        EXPECT_EQ(m_page->newAction()->isEnabled(), c.create);
        EXPECT_EQ(m_page->importAction()->isEnabled(), c.create);
        // A name is reported for a single selection only. With Arena and Chapel both selected it
        // is empty, the same as with none.
        EXPECT_EQ(m_page->selectedProjectName(), c.selected.size() == 1 ? c.selected.front() : QString());
    }
}

TEST_F(RemoteBlankSlateTest, OpenExportAndDoubleClickNameTheProject)
{
    select({QStringLiteral("Chapel")});
    m_page->openAction()->trigger();
    m_page->exportAction()->trigger();
    m_page->importAction()->trigger();
    ASSERT_EQ(m_delegate.opened.size(), 1u);
    EXPECT_EQ(m_delegate.opened.front(), QStringLiteral("Chapel"));
    EXPECT_EQ(m_delegate.exported, std::vector<QString>({QStringLiteral("Chapel")}));
    EXPECT_EQ(m_delegate.imported, 1);

    QListView* view = m_page->projectListView();
    // The row is looked up by name, so the test does not depend on how the view sorts the
    // projects.
    int row = -1;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data(ProjectLibrary::NameRole) == QStringLiteral("Arena"))
            row = r;
    ASSERT_GE(row, 0);
    doubleClick(view, row);
    // Chapel from the action and Arena from the double click make two. A third entry would mean
    // that the plain click inside doubleClick() opens a project too.
    ASSERT_EQ(m_delegate.opened.size(), 2u);
    EXPECT_EQ(m_delegate.opened.back(), QStringLiteral("Arena"));
    EXPECT_EQ(m_delegate.browsed, 0);
}

TEST_F(RemoteBlankSlateTest, DeleteAsksWithTheCountsTextAndDeletesOnlyWhenConfirmed)
{
    struct Case {
        char const* name;
        QStringList selected;
        bool confirm;
        QString text;
    };
    QString const one = QStringLiteral("The selected project will be permanently deleted.");
    QString const several = QStringLiteral("The selected projects will be permanently deleted.");
    // The names in each selection are in alphabetical order, because they are compared below with
    // a sorted list.
    Case const cases[] = {
        {"one, deleted", {QStringLiteral("Arena")}, true, one},
        {"two, deleted", {QStringLiteral("Arena"), QStringLiteral("Chapel")}, true, several},
        {"two, escaped", {QStringLiteral("Arena"), QStringLiteral("Ballroom")}, false, several},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_delegate.deleted.clear();
        select(c.selected);
        QString title, text, informative;
        // Created before the trigger, since the box is answered while trigger() is still running.
        // The texts are copied out in the answer because the box may no longer exist afterwards.
        ModalAnswerer<QMessageBox> answer([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            informative = box->informativeText();
            if (c.confirm) {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QStringLiteral("Delete"))
                        QTest::mouseClick(button, Qt::LeftButton);
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        m_page->deleteAction()->trigger();
        // Stops the test if no box came up. The three strings would then be empty and the checks
        // below would say little.
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(title, QStringLiteral("Delete Projects"));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(informative, QStringLiteral("Are you sure?"));
        if (!c.confirm) {
            EXPECT_TRUE(m_delegate.deleted.empty());
            continue;
        }
        // One call carries all the names: deleting Arena and Chapel gives one entry with two
        // names, not two entries.
        ASSERT_EQ(m_delegate.deleted.size(), 1u);
        QStringList names;
        for (QString const& name : m_delegate.deleted.front())
            names << name;
        names.sort();
        EXPECT_EQ(names, c.selected);
    }
}

TEST_F(RemoteBlankSlateTest, WithoutAProcessorTheConnectPageOffersTheLog)
{
    m_page->setPlatformConfiguration(nullptr);
    EXPECT_EQ(m_page->pageStack()->currentPage(), m_page->connectPage());
    ASSERT_TRUE(m_page->connectPage()->actions().contains(m_page->logAction()));
    // The placeholder connect page keeps Exit last, after the log.
    EXPECT_EQ(m_page->connectPage()->actions().last(), HalcyteActions::exit);
    m_page->logAction()->trigger();
    EXPECT_EQ(m_page->pageStack()->currentPage(), m_page->logPage());

    // A configuration arriving while the log is open brings the page back to its root page.
    m_page->setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::X9, false));
    EXPECT_EQ(m_page->pageStack()->currentPage(), m_page->rootPage());
}

TEST_F(RemoteBlankSlateTest, LogLevelFollowsTheProcessorWithoutSendingItBack)
{
    auto* combo = m_page->logPage()->findChild<QComboBox*>(QStringLiteral("logLevelCombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->currentData().toInt(), 132);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Normal"));

    // The processor's record arriving moves the combo and is not written back.
    ProcessorProperties* properties = ProcessorProperties::get();
    QSignalSpy changes(properties, &ProcessorProperties::changed);
    ProcessorProperties::Data data = properties->data();
    data.logLevel = 135;
    *properties = data;
    EXPECT_EQ(combo->currentData().toInt(), 135);
    // The assignment above accounts for the one signal. If the combo wrote the level back, and
    // that was signalled as well, there would be two.
    EXPECT_EQ(changes.count(), 1);

    m_page->logAction()->trigger();
    combo->setFocus();
    // Home picks the first entry, whose level is 130. A change made by the user is written to the
    // properties, and once only, which takes the count from one to two.
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(properties->data().logLevel, 130);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(RemoteBlankSlateTest, EscapeAndShowingAgainClearTheSearch)
{
    QTest::keyClicks(m_page->searchField(), QStringLiteral("ar"));
    // Of Arena, Ballroom and Chapel, only Arena contains "ar" when case is ignored.
    EXPECT_EQ(m_page->projectListView()->model()->rowCount(), 1);
    // Sent to the page and not to the search field, so the page itself has to handle the key.
    QTest::keyClick(m_page.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_page->searchField()->text().isEmpty());
    EXPECT_EQ(m_page->projectListView()->model()->rowCount(), 3);

    QTest::keyClicks(m_page->searchField(), QStringLiteral("chap"));
    select({QStringLiteral("Chapel")});
    // Hiding and showing again has to drop both the search text and the selected project, so the
    // page does not come back with an old choice.
    m_page->hide();
    m_page->show();
    EXPECT_TRUE(m_page->searchField()->text().isEmpty());
    EXPECT_TRUE(m_page->selectedProjectName().isEmpty());
}

} // namespace
