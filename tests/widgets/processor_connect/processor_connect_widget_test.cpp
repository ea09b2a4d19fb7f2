/*
 * Drives a ProcessorConnectWidget against recorded commands and checks which actions, messages and
 * questions it offers for the processors in its list. The fixture owns the two models that feed
 * the list, discovered processors and directly entered addresses, and a delegate that notes the
 * commands the page sends. A test adds processors, selects rows through the view's selection model
 * and reads back the action states and the message label, or triggers an action and looks at the
 * delegate's vectors. Where an action opens a message box, the answer is registered with
 * ModalAnswer before the trigger, because the checks after it rely on the box having been closed.
 */
#include <widgets/processor_connect/processor_connect_widget.h>

#include <modal_answer.h>

#include <gorvik_core/software_version.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/processor_connect_delegate.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace ProcessorConnectWidgetTestCases {

// The application's side, recorded; whether firmware is held is set per test.
class RecordingConnectDelegate : public ProcessorConnectDelegate
{
public:
    bool connectToProcessor(unsigned int id) override
    {
        // The id is kept even when it repeats, so a test can count attempts: the double-click test
        // ends with {8, 8}.
        connects.push_back(id);
        return true;
    }
    // The id is ignored: one flag answers for all processors, so a test that needs a different
    // answer sets the flag before it selects.
    bool hasCompatibleFirmware(unsigned int) const override { return firmwareHeld; }
    bool reloadProcessorFirmware(unsigned int id) override
    {
        // Recorded before the result is given, so a reload that fails to start still shows up as
        // one that was asked for.
        reloads.push_back(id);
        return reloadStarts;
    }
    // Ids are appended in call order, which lets a test check the order of sending as well as the
    // set.
    void shutdownProcessor(unsigned int id) override { shutdowns.push_back(id); }
    void rebootProcessor(unsigned int id) override { reboots.push_back(id); }

    bool firmwareHeld = false;
    bool reloadStarts = true;
    std::vector<unsigned int> connects;
    std::vector<unsigned int> reloads;
    std::vector<unsigned int> shutdowns;
    std::vector<unsigned int> reboots;
};

// Fills in the fields these tests depend on and leaves the rest at their defaults. An empty name
// is allowed and makes the list show the serial number alone.
DiscoveredProcessor connectPageProcessor(unsigned int key, quint8 platform, char const* serial, char const* name,
                                         SoftwareVersion version)
{
    DiscoveredProcessor processor;
    processor.key = key;
    processor.platform = platform;
    processor.serialNumber = QString::fromLatin1(serial);
    processor.properties.userName = QString::fromLatin1(name);
    processor.properties.version = version;
    return processor;
}

SoftwareVersion const ownVersion = SoftwareVersion::currentVersion;

// The page over lists of its own, with the local data folder (the offline
// list's cache) in the test location.
class ProcessorConnectWidgetTest : public ::testing::Test
{
protected:
    ProcessorConnectWidgetTest()
        : m_entries(nullptr, m_folder.filePath(QStringLiteral("direct.json")))
    {
        QStandardPaths::setTestModeEnabled(true);
        // Built in the body rather than the initialiser list, so that test mode is already on when
        // the page first looks for the local data folder.
        m_page = std::make_unique<ProcessorConnectWidget>(m_delegate, &m_discovered, &m_entries, nullptr);
        m_page->resize(900, 500);
    }
    ~ProcessorConnectWidgetTest() override
    {
        // The page goes before test mode is switched off, so anything it does with the data folder
        // while closing still lands in the test location. It also points at the two models, which
        // are destroyed later as members.
        m_page.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    void add(DiscoveredProcessor const& processor) { m_discovered.addProcessor(processor); }

    // The list's row of the processor with the key.
    QModelIndex row(unsigned int key) const
    {
        // The model is taken from the view, not from m_discovered, so row numbers follow the order
        // the page displays.
        QAbstractItemModel* const model = m_page->listView()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QModelIndex const index = model->index(r, 0);
            // The first match is returned. An offline entry's row answers to NoKey, which is how
            // the tests find it.
            if (index.data(DiscoveredProcessorsModel::KeyRole).toUInt() == key)
                return index;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an invalid index handed back.
        ADD_FAILURE() << "no row for key " << key;
        return QModelIndex();
    }
    void select(std::initializer_list<unsigned int> keys)
    {
        QItemSelectionModel* const selection = m_page->listView()->selectionModel();
        // Select adds to what is already selected, so the old selection has to go first. The keys
        // are then added one at a time in the order given, an order the shutdown and reboot test
        // relies on.
        selection->clear();
        for (unsigned int const key : keys)
            selection->select(row(key), QItemSelectionModel::Select);
    }
    QStringList listedNames() const
    {
        QStringList names;
        QAbstractItemModel* const model = m_page->listView()->model();
        // Every row counts, including the placeholder text and offline entries, so the size of the
        // result is the number of rows on display.
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }
    // The enabled actions, as the letters c(onnect), f(irmware), r(efresh),
    // s(hutdown) and b(oot).
    QString enabledActions() const
    {
        // Each action has a fixed position and a dash stands for a disabled one: "c-rsb" means
        // everything but the firmware reload is enabled.
        QString letters;
        letters += m_page->connectAction()->isEnabled() ? QLatin1Char('c') : QLatin1Char('-');
        letters += m_page->reloadFirmwareAction()->isEnabled() ? QLatin1Char('f') : QLatin1Char('-');
        letters += m_page->refreshAction()->isEnabled() ? QLatin1Char('r') : QLatin1Char('-');
        letters += m_page->shutdownAction()->isEnabled() ? QLatin1Char('s') : QLatin1Char('-');
        letters += m_page->rebootAction()->isEnabled() ? QLatin1Char('b') : QLatin1Char('-');
        return letters;
    }
    // isHidden() reads the label's own flag. isVisible() would be false in the many tests that
    // never show the page, whatever the label was told.
    bool messageShown() const { return !m_page->messageLabel()->isHidden(); }
    QString message() const { return m_page->messageLabel()->text(); }

    // Declared before m_entries, whose constructor takes a path inside this folder. Members are
    // built in declaration order and destroyed in reverse, so the folder also outlives the model.
    QTemporaryDir m_folder;
    RecordingConnectDelegate m_delegate;
    DiscoveredProcessorsModel m_discovered;
    DirectConnect::Model m_entries;
    std::unique_ptr<ProcessorConnectWidget> m_page;
};

TEST_F(ProcessorConnectWidgetTest, TheSelectionDecidesTheActionsAndTheMessage)
{
    struct Case {
        char const* name;
        quint8 platform;
        SoftwareVersion version;
        bool firmwareHeld;
        // Written in the format of enabledActions().
        char const* actions;
        // Pieces the message holds; none: hidden.
        std::vector<char const*> message;
    };
    // Connecting needs the page's own version; a reload needs held firmware and, on a W6, at least
    // 2.3.2. So the W6 at 2.3.1 gets "--rsb" although firmware is held, and release candidate 9 of
    // 2.3.2 still counts as earlier than 2.3.2. The Q7 at the same 2.3.2 may reload. The X9 at
    // 1.0.0 also loses the reboot, which has a version limit of its own.
    Case const cases[] = {
        {"own version, no firmware", 0, ownVersion, false, "c-rsb", {}},
        {"own version, firmware held (KV70)", 3, ownVersion, true, "cfrsb", {}},
        {"own version, firmware held (W6)", 0, ownVersion, true, "cfrsb", {}},
        {"W6 at 2.3.1 with firmware", 0, SoftwareVersion(2, 3, 1, 0), true, "--rsb",
         {"running a different version", "if you run a copy of Quorvel Remote v2.3.1.",
          "must be running 2.3.2 or later"}},
        {"W6 at a pre-release of 2.3.2", 0, SoftwareVersion(2, 3, 2, SoftwareVersion::RC | 9), true, "--rsb",
         {"must be running 2.3.2 or later"}},
        {"Q7 at 2.3.2 with firmware", 1, SoftwareVersion(2, 3, 2, 0), true, "-frsb", {"href = \"reload\""}},
        {"KV70 at 3.5.2 with firmware", 3, SoftwareVersion(3, 5, 2, 0), true, "-frsb",
         {"Quorvel Remote v3.5.2.<br />", "Alternatively, you can <a style = \"color: #", "href = \"reload\""}},
        {"X9 at 1.0.0 with firmware", 6, SoftwareVersion(1, 0, 0, 0), true, "-frs-", {"href = \"reload\""}},
        {"J4 at 3.5.2 without firmware", 2, SoftwareVersion(3, 5, 2, 0), false, "--rsb",
         {"There is no new firmware available for the selected processor."}},
    };
    // Incremented before use, so the nine cases run with keys 11 to 19 and none meets a key that
    // an earlier case has used.
    unsigned int key = 10;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the selection changes, because the action states are read straight after it
        // with nothing else to make the page ask again.
        m_delegate.firmwareHeld = c.firmwareHeld;
        add(connectPageProcessor(++key, c.platform, "S1", "Stage", c.version));
        select({key});
        EXPECT_EQ(m_page->selectedKey(), key);
        EXPECT_EQ(m_page->selectedName(), QStringLiteral("Stage (S1)"));
        EXPECT_EQ(enabledActions(), QLatin1String(c.actions));
        // An empty list of pieces doubles as the expectation that the label is hidden.
        EXPECT_EQ(messageShown(), !c.message.empty());
        for (char const* piece : c.message)
            EXPECT_TRUE(message().contains(QLatin1String(piece))) << message().toStdString();
        if (!c.message.empty()) {
            // A "%1" left in the text would mean that a version or colour was never filled into
            // the template.
            EXPECT_FALSE(message().contains(QLatin1String("%1"))) << message().toStdString();
        }
        // Removed so that the next case starts with a list that holds its own processor alone.
        m_discovered.removeProcessor(key);
    }
}

TEST_F(ProcessorConnectWidgetTest, NothingOrSeveralSelectedLeaveOnlyTheListActions)
{
    add(connectPageProcessor(1, 0, "S1", "A", ownVersion));
    // Release candidate 6 of 2.0.0 is the lowest version here that may reboot; the next processor,
    // at candidate 5, lies just below it.
    add(connectPageProcessor(2, 3, "S2", "B", SoftwareVersion(2, 0, 0, SoftwareVersion::RC | 6)));
    add(connectPageProcessor(3, 3, "S3", "C", SoftwareVersion(2, 0, 0, SoftwareVersion::RC | 5)));
    m_delegate.firmwareHeld = true;
    // Firmware is held, yet without a selection there is nothing to reload, so the refresh alone
    // stays enabled.
    EXPECT_EQ(enabledActions(), QLatin1String("--r--"));
    EXPECT_FALSE(messageShown());

    select({1, 2});
    // Key and name describe a single selection. With two rows the page answers NoKey and an empty
    // name, and shows no message even though processor 2 runs a different version.
    EXPECT_EQ(m_page->selectedKey(), ProcessorConnectWidget::NoKey);
    EXPECT_TRUE(m_page->selectedName().isEmpty());
    EXPECT_EQ(enabledActions(), QLatin1String("--rsb"));
    EXPECT_FALSE(messageShown());

    // One of them below 2.0.0 RC 6: no reboot.
    select({1, 3});
    // One processor that is too old blocks the reboot for the whole selection, while shutdown has
    // no such limit.
    EXPECT_EQ(enabledActions(), QLatin1String("--rs-"));

    // Hiding the page clears the selection.
    m_page->show();
    select({2});
    // Processor 2 differs from the own version, so the message is up before the page is hidden.
    // Without this check the later one could pass on a message that never appeared.
    EXPECT_TRUE(messageShown());
    m_page->hide();
    EXPECT_EQ(enabledActions(), QLatin1String("--r--"));
    EXPECT_FALSE(messageShown());
}

TEST_F(ProcessorConnectWidgetTest, TheListSortsByNameThenSerialAndShowsTheOfflineEntriesAfter)
{
    add(connectPageProcessor(1, 0, "S9", "", ownVersion));
    add(connectPageProcessor(2, 0, "S5", "Zed", ownVersion));
    add(connectPageProcessor(3, 0, "S3", "", ownVersion));
    add(connectPageProcessor(4, 0, "S8", "Alpha", ownVersion));
    add(connectPageProcessor(5, 0, "S2", "Zed", ownVersion));
    add(connectPageProcessor(6, 0, "S1", "alpha", ownVersion));
    // Names compare by case, so "alpha" follows "Zed"; the two Zeds are ordered by serial, S2
    // before S5. Processors without a name come after all named ones: by text alone "S3" would
    // stand before "alpha".
    EXPECT_EQ(listedNames(), (QStringList{"Alpha (S8)", "Zed (S2)", "Zed (S5)", "alpha (S1)", "S3", "S9"}));

    // A processor renamed moves at once.
    DiscoveredProcessor::Properties renamed;
    renamed.userName = QStringLiteral("Beta");
    renamed.version = ownVersion;
    // The properties are handed over as a whole, which is why the version is filled in again next
    // to the new name. Processor 3 moves from the unnamed end to second place.
    m_discovered.setProperties(3, renamed);
    EXPECT_EQ(listedNames(), (QStringList{"Alpha (S8)", "Beta (S3)", "Zed (S2)", "Zed (S5)", "alpha (S1)", "S9"}));

    // A listed address that nobody answers from follows the discovered ones.
    m_entries.setEntries({DirectConnect::Entry{QStringLiteral("Backstage"), 0x0A000001, std::nullopt}});
    QStringList const names = listedNames();
    ASSERT_EQ(names.size(), 7);
    EXPECT_EQ(names.first(), QStringLiteral("Alpha (S8)"));
    // Index 6 is the last of the seven rows, so the offline entry stands even after the processors
    // without a name.
    EXPECT_EQ(row(ProcessorConnectWidget::NoKey).row(), 6);
}

TEST_F(ProcessorConnectWidgetTest, ThePlaceholderStandsOnlyAboveAnEmptyList)
{
    m_discovered.purgeExpiredProcessors();
    // The placeholder is an ordinary row of the list's model and therefore turns up among the
    // names.
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("No processors found")});

    // An offline entry is listed: saying that no processor was found above it
    // would contradict the list.
    m_entries.setEntries({DirectConnect::Entry{QStringLiteral("Backstage"), 0x0A000001, std::nullopt}});
    QStringList names = listedNames();
    // A placeholder left standing above the entry would make this two rows.
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(row(ProcessorConnectWidget::NoKey).row(), 0);

    add(connectPageProcessor(1, 0, "S9", "Studio A", ownVersion));
    names = listedNames();
    ASSERT_EQ(names.size(), 2);
    // A discovered processor is placed above the offline entry that was there first.
    EXPECT_EQ(names.first(), QStringLiteral("Studio A (S9)"));
    m_discovered.removeProcessor(1);
    EXPECT_EQ(listedNames().size(), 1);
    // One row would also be the count if the placeholder had replaced the entry, so the text is
    // checked too.
    EXPECT_FALSE(listedNames().contains(QStringLiteral("No processors found")));

    m_entries.setEntries({});
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("No processors found")});
}

TEST_F(ProcessorConnectWidgetTest, DoubleClickConnectsOnlyToAProcessorOfTheOwnVersion)
{
    add(connectPageProcessor(7, 0, "S7", "Old", SoftwareVersion(2, 3, 1, 0)));
    add(connectPageProcessor(8, 0, "S8", "New", ownVersion));
    m_page->show();
    // The row rectangles are laid out and mouse events delivered for a window that is really on
    // screen, so the test waits until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    QListView* const view = m_page->listView();
    auto const doubleClick = [view](QModelIndex const& index) {
        // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
        // view itself.
        QPoint const centre = view->visualRect(index).center();
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    doubleClick(row(7));
    // Processor 7 runs 2.3.1, so the double click may select it but must not connect.
    EXPECT_TRUE(m_delegate.connects.empty());
    doubleClick(row(8));
    // Exactly one entry: the single click that comes before the double click does not connect by
    // itself.
    EXPECT_EQ(m_delegate.connects, std::vector<unsigned int>{8});
    EXPECT_EQ(m_page->selectedKey(), 8u);

    // The action connects the selection.
    m_page->connectAction()->trigger();
    EXPECT_EQ(m_delegate.connects, (std::vector<unsigned int>{8, 8}));
}

TEST_F(ProcessorConnectWidgetTest, TheReloadLinkAsksAndReportsAReloadThatCannotStart)
{
    m_delegate.firmwareHeld = true;
    add(connectPageProcessor(5, 3, "KV5", "Tower", SoftwareVersion(3, 5, 2, 0)));
    select({5});
    ASSERT_TRUE(messageShown());

    QString question;
    // The three texts are joined with bars so that one comparison covers title, question and added
    // information. Answering No must leave the delegate untouched.
    ModalAnswer::next<QMessageBox>([&question](QMessageBox* box) {
        question = box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText();
        ModalAnswer::click(box, box->button(QMessageBox::No));
    });
    emit m_page->messageLabel()->linkActivated(QStringLiteral("reload"));
    EXPECT_EQ(question,
              QStringLiteral("Reload Firmware|Do you want to reload the firmware on Tower (KV5)?|This will cause the "
                             "processor to reboot"));
    EXPECT_TRUE(m_delegate.reloads.empty());

    // Another link does nothing.
    m_page->handleLinkClick(QStringLiteral("Reload"));
    EXPECT_TRUE(m_delegate.reloads.empty());

    m_delegate.reloadStarts = false;
    QString failure;
    ModalAnswer::next<QMessageBox>([&failure](QMessageBox* box) {
        // The failure report opens while the first box's answer is still being handled by the
        // page. Its own answer is therefore registered before Yes is clicked, as that click lets
        // the page go on to the reload.
        ModalAnswer::next<QMessageBox>([&failure](QMessageBox* report) {
            failure = report->windowTitle() + QLatin1Char('|') + report->text();
            ModalAnswer::click(report, report->button(QMessageBox::Ok));
        });
        ModalAnswer::click(box, box->button(QMessageBox::Yes));
    });
    m_page->reloadFirmwareAction()->trigger();
    // The request did reach the delegate; it was the delegate's false that led to the report.
    EXPECT_EQ(m_delegate.reloads, std::vector<unsigned int>{5});
    EXPECT_EQ(failure, QStringLiteral("Firmware Reload|Could not start firmware reload process"));
}

TEST_F(ProcessorConnectWidgetTest, ShutdownAndRebootAskOnceAndSendForEverySelectedProcessor)
{
    add(connectPageProcessor(1, 0, "S1", "A", ownVersion));
    add(connectPageProcessor(2, 0, "S2", "B", ownVersion));
    add(connectPageProcessor(3, 0, "S3", "C", ownVersion));
    // Deliberately not in ascending order, so the checks can tell selection order from list order.
    select({3, 1});
    struct Case {
        QAction* action;
        // Points into the fixture's delegate, so the vector is read as it stands after each
        // trigger.
        std::vector<unsigned int>* sent;
        char const* title;
    };
    Case const cases[] = {
        {m_page->shutdownAction(), &m_delegate.shutdowns, "Shutdown Processors"},
        {m_page->rebootAction(), &m_delegate.reboots, "Reboot Processors"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        QString title;
        ModalAnswer::next<QMessageBox>([&title](QMessageBox* box) {
            title = box->windowTitle();
            ModalAnswer::click(box, box->button(QMessageBox::No));
        });
        c.action->trigger();
        EXPECT_EQ(title, QLatin1String(c.title));
        EXPECT_TRUE(c.sent->empty());

        // A single answer is registered for two selected processors, which is what ties the test
        // to one question for the whole selection.
        ModalAnswer::next<QMessageBox>(
            [](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Yes)); });
        c.action->trigger();
        // Both ids arrive in the order they were selected, 3 before 1, although the list sorts A
        // before C.
        EXPECT_EQ(*c.sent, (std::vector<unsigned int>{3, 1}));
    }
}

TEST_F(ProcessorConnectWidgetTest, TheActionsComeInTheirOrderAndTheVersionIsShown)
{
    QStringList texts;
    for (QAction* const action : m_page->actions())
        texts << action->text();
    // Compared up to the fifth action, so the page may carry further ones after these.
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"Connect", "Refresh discovered processors", "Reload processor firmware",
                                            "Shutdown processors", "Reboot processors"}));
    EXPECT_EQ(m_page->refreshAction()->toolTip(), QStringLiteral("Refresh the list"));
    // The text after "(Revision " depends on the build, so the comparison stops there.
    EXPECT_TRUE(m_page->versionLabel()->text().startsWith(ownVersion.toString(false) + QStringLiteral(" (Revision ")));
    EXPECT_EQ(m_page->versionLabel()->objectName(), QStringLiteral("quorvel_version_QLabel"));
    for (QAction* const action : m_page->actions().mid(0, 5))
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
}

} // namespace ProcessorConnectWidgetTestCases
