/*
 * Tests the processor properties, date and time, and password pages against a real properties
 * cache and a communications object that can be joined to a peer on loopback. An edit stays in the
 * page until it is committed; a commit that is sent reaches the peer as a packet and updates the
 * cache, and one that is not sent leaves the edit in place. Tests start without a peer, and those
 * that need one call connectPeer(). Message boxes are modal, so their answer has to be queued
 * before the step that opens them.
 */
#include <widgets/settings/date_time_edit_widget.h>
#include <widgets/settings/password_edit_widget.h>
#include <widgets/settings/processor_properties_widget.h>

#include <widgets/processor_connect/direct_connect_port_edit.h>

#include "../../shared/components/processor_comms/connected_properties_test.h"

#include <modal_answer.h>

#include <gorvik_widgets/input/ip_configuration_widget.h>
#include <processor_comms/authentication_checker.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/single_value_packet.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>

namespace SettingsPagesTestCases {

using Data = ProcessorProperties::Data;
using Types = std::vector<ProcessorCommsPacket::Type>;

// The process's communications, accepting the digest of "right".
class SettingsCheckingComms : public ProcessorComms, public AuthenticationChecker
{
public:
    explicit SettingsCheckingComms(ProcessorCommsDelegate* delegate)
        : ProcessorComms(delegate)
    {
        // Registers the object as the process-wide instance, which is how code that is not handed
        // a pointer finds it. The destructor clears the instance before the base class is torn
        // down.
        setInstance(this);
    }
    ~SettingsCheckingComms() override { setInstance(nullptr); }

    bool checkAuthentication(QByteArray const& digest) override
    {
        ++checks;
        // Expects the raw MD5 bytes of the password. A page that sent the plain text, or the
        // digest as hexadecimal text, would be refused even for "right".
        return digest == QCryptographicHash::hash("right", QCryptographicHash::Md5);
    }
    int checks = 0;
};

// The processor properties and, when a test connects one, a peer on
// loopback that receives what the pages send.
class SettingsPagesTest : public ConnectedPropertiesTest<SettingsCheckingComms>
{
protected:
    // Queues the answer to the next message box. Call it before the step that opens the box,
    // because the box blocks its caller until it is closed. The title is captured by value, since
    // the handler runs after this function has returned.
    static void expectWarning(QString const& title)
    {
        ModalAnswer::next<QMessageBox>([title](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), title);
            box->accept();
        });
    }
};

// --- Processor properties -------------------------------------------------

class ProcessorPropertiesWidgetTest : public SettingsPagesTest
{
protected:
    // The base fixture is complete before this member is built, so the page finds the properties
    // when it connects to them.
    ProcessorPropertiesWidget m_page;
    Ui::ProcessorPropertiesWidget const& form() const { return m_page.form(); }
    bool commitEnabled() const { return form().commitButton->isEnabled(); }
    bool discardEnabled() const { return form().discardButton->isEnabled(); }
    // Running the event loop once lets everything posted by the show finish before a test looks at
    // the form.
    void showPage()
    {
        m_page.show();
        QApplication::processEvents();
    }
};

TEST_F(ProcessorPropertiesWidgetTest, FollowsTheStateTable)
{
    // Construction: pending, invalid, clean, nothing read.
    Data named;
    // The cache gets a name before the page is first shown, so the empty field checked below
    // proves that the constructor did not read it.
    named.userName = QStringLiteral("Stage left");
    *ProcessorProperties::get() = named;
    EXPECT_TRUE(m_page.isRefreshPending());
    EXPECT_FALSE(m_page.isValid());
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_FALSE(commitEnabled());
    EXPECT_FALSE(discardEnabled());
    EXPECT_TRUE(form().userNameEdit->text().isEmpty());

    // The first show reads the cache.
    showPage();
    EXPECT_FALSE(m_page.isRefreshPending());
    EXPECT_TRUE(m_page.isValid());
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Stage left"));
    EXPECT_FALSE(commitEnabled());

    // An edit: dirty, both buttons.
    form().userNameEdit->setFocus();
    // Filling the field leaves the cursor at the end, and setFocus() without a reason does not
    // select the text. The key is therefore appended and gives "Stage leftx".
    QTest::keyClick(form().userNameEdit, Qt::Key_X);
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    EXPECT_EQ(m_page.editedData().userName, QStringLiteral("Stage leftx"));
    EXPECT_TRUE(commitEnabled());
    EXPECT_TRUE(discardEnabled());

    // Discard while shown: the cache again.
    QTest::mouseClick(form().discardButton, Qt::LeftButton);
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Stage left"));
    EXPECT_FALSE(discardEnabled());

    // A change of the cache while hidden waits for the next show.
    m_page.hide();
    // While the page is hidden a new cache value just marks it as pending, so the field still
    // holds the old name until the page is shown.
    named.userName = QStringLiteral("Stage right");
    *ProcessorProperties::get() = named;
    EXPECT_TRUE(m_page.isRefreshPending());
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Stage left"));
    showPage();
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Stage right"));

    // Cancel while hidden: pending and clean.
    m_page.setWatchdogEnabled(false);
    m_page.hide();
    // Cancel on a visible page reads the cache at once, as Discard did above. On a hidden page it
    // drops the edits and leaves the reading to the next show.
    m_page.cancel();
    EXPECT_TRUE(m_page.isRefreshPending());
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_FALSE(commitEnabled());
}

TEST_F(ProcessorPropertiesWidgetTest, ValidationShowsTheLowestProblem)
{
    showPage();
    struct Case
    {
        char const* name;
        quint32 address;
        quint32 mask;
        quint32 gateway;
        // The expected error text; an empty one means that no problem is shown.
        char const* text;
        bool valid;
    } const cases[] = {
        {"fine", 0xC0A80032, 0xFFFFFF00, 0, "", true},
        {"zero", 0, 0xFFFFFF00, 0, "Invalid address", false},
        {"loopback", 0x7F000001, 0xFF000000, 0, "Loopback address", false},
        {"multicast", 0xE0000001, 0xFFFFFF00, 0, "Unknown class", false},
        {"network", 0xC0A80000, 0xFFFFFF00, 0, "Local address", false},
        {"broadcast", 0xC0A800FF, 0xFFFFFF00, 0, "Broadcast address", false},
        {"gateway", 0xC0A80032, 0xFFFFFF00, 0xC0A800FF, "Invalid gateway", false},
        {"gateway elsewhere", 0xC0A80032, 0xFFFFFF00, 0x0A0000FF, "", true},
        // Loopback and local at once: the lower bit's text.
        {"two problems", 0x7F000000, 0xFF000000, 0, "Loopback address", false},
    };
    // The page is shared by all cases, so each sets all three values. In between, an old mask or
    // gateway may be combined with a new address, so nothing is checked until the third setter has
    // run.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_page.setIpAddress(QHostAddress(c.address));
        m_page.setSubnetMask(QHostAddress(c.mask));
        m_page.setDefaultGateway(QHostAddress(c.gateway));
        EXPECT_EQ(form().ipConfigurationErrorLabel->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(m_page.isValid(), c.valid);
        EXPECT_EQ(commitEnabled(), c.valid);
        // The checks never change the edited values.
        EXPECT_EQ(m_page.editedData().subnetMask, c.mask);
        // A refused gateway stays in the edited data as it was entered, so the user can correct
        // it.
        EXPECT_EQ(m_page.editedData().defaultGateway, c.gateway);
    }
    // An invalid static address does not hold a commit back with DHCP on.
    m_page.setIpAddress(QHostAddress(quint32(0)));
    // The static address is still 0 when DHCP is switched on. The commit button comes back and the
    // error text goes, because the static values are not checked in that mode.
    EXPECT_FALSE(commitEnabled());
    m_page.setDhcpEnabled(true);
    EXPECT_TRUE(commitEnabled());
    EXPECT_TRUE(form().ipConfigurationErrorLabel->text().isEmpty());
}

TEST_F(ProcessorPropertiesWidgetTest, TheDisconnectWarningFollowsNetworkEdits)
{
    showPage();
    QLabel* const warning = form().commitWarningLabel;
    EXPECT_FALSE(warning->isVisible());
    // The cached address is 192.168.0.50. Moving to .60 brings the warning up and returning to .50
    // takes it away, so the page compares values and does not merely remember that the field was
    // touched.
    m_page.setIpAddress(QHostAddress(QStringLiteral("192.168.0.60")));
    EXPECT_TRUE(warning->isVisible());
    m_page.setIpAddress(QHostAddress(QStringLiteral("192.168.0.50")));
    EXPECT_FALSE(warning->isVisible());
    // Other fields leave it as it is.
    m_page.setIpAddress(QHostAddress(QStringLiteral("192.168.0.60")));
    // These edits come while the address still differs. An unrelated setter that worked the
    // warning out from its own field alone would hide it.
    m_page.setLogLevel(0);
    m_page.setWatchdogEnabled(false);
    EXPECT_TRUE(warning->isVisible());
    m_page.setIpAddress(QHostAddress(QStringLiteral("192.168.0.50")));
    EXPECT_FALSE(warning->isVisible());
    // Switching the port override on counts even at the default port.
    form().portEdit->checkBox()->setChecked(true);
    // The port is an optional. Ticking the box turns an empty value into 37564, and a set value
    // differs from an empty one even when the port number is the same. Unticking empties it again.
    EXPECT_EQ(m_page.editedData().commsPort, std::optional<quint16>(37564));
    EXPECT_TRUE(warning->isVisible());
    form().portEdit->checkBox()->setChecked(false);
    EXPECT_FALSE(warning->isVisible());
    m_page.setDhcpEnabled(true);
    EXPECT_TRUE(warning->isVisible());

    // The reset warning shows when the processor's network differs from the defaults.
    EXPECT_FALSE(form().resetToDefaultWarningLabel->isVisible());
    Data moved;
    moved.ipAddress = 0x0A000005;
    *ProcessorProperties::get() = moved;
    // The pending edits stay until discarded.
    EXPECT_FALSE(form().resetToDefaultWarningLabel->isVisible());
    // Discard loads the moved address. The form now equals the cache, so the commit warning goes,
    // but the cache differs from the defaults, so the reset warning appears.
    QTest::mouseClick(form().discardButton, Qt::LeftButton);
    EXPECT_TRUE(form().resetToDefaultWarningLabel->isVisible());
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(form().autoLoadTimeoutEdit->maximum(), 60);
    EXPECT_EQ(form().autoLoadTimeoutEdit->minimum(), 0);
}

TEST_F(ProcessorPropertiesWidgetTest, ACommitThatIsNotSentKeepsTheEditsAndTheCache)
{
    showPage();
    m_page.setUserName(QStringLiteral("Unsent"));
    // No peer is connected at this point, so the commit cannot be sent and the page reports it in
    // a box.
    expectWarning(QStringLiteral("Processor"));
    // The spy catches even a change of the cache that is taken back at once, which reading the
    // name afterwards would miss.
    QSignalSpy changed(ProcessorProperties::get(), &ProcessorProperties::changed);
    QTest::mouseClick(form().commitButton, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(ProcessorProperties::get()->data().userName.isEmpty());
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    EXPECT_TRUE(commitEnabled());
    EXPECT_EQ(m_page.editedData().userName, QStringLiteral("Unsent"));

    // With a processor the same commit goes through and the page is clean.
    connectPeer();
    // Nothing is typed again: the edits kept after the failed attempt are what is sent now.
    QTest::mouseClick(form().commitButton, Qt::LeftButton);
    // Comparing the whole list also proves that just one packet was sent. Reading takes the
    // packets out, so the next call lists later ones alone.
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    EXPECT_EQ(ProcessorProperties::get()->data().userName, QStringLiteral("Unsent"));
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_FALSE(commitEnabled());

    // Invalid static settings: refused with the problem's text, still dirty.
    m_page.setIpAddress(QHostAddress(quint32(0)));
    // The checks inside the handler do not run if no box opens, so the flag proves that one did.
    bool warned = false;
    ModalAnswer::next<QMessageBox>([&warned](QMessageBox* box) {
        warned = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Processor"));
        EXPECT_EQ(box->text(), QStringLiteral("Invalid address"));
        box->accept();
    });
    // The button is disabled while the address is invalid, so commit() is called directly to reach
    // its own check.
    m_page.commit();
    EXPECT_TRUE(warned);
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    // The refusal comes before anything is sent, so the peer has received nothing.
    EXPECT_TRUE(m_raw->poll().empty());

    // Reset asks the processor and leaves the cache.
    m_page.resetToDefaults();
    // The request travels in the same packet type as a commit. It also drops the invalid address
    // that was still being edited, but the cached name stays as it was.
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_EQ(ProcessorProperties::get()->data().userName, QStringLiteral("Unsent"));
}

TEST_F(ProcessorPropertiesWidgetTest, AChangeOnTheProcessorKeepsTheEdits)
{
    Data named;
    named.userName = QStringLiteral("Stage left");
    *ProcessorProperties::get() = named;
    showPage();
    m_page.setUserName(QStringLiteral("Mine"));

    named.userName = QStringLiteral("Theirs");
    // Flipping the flag gives a second field that differs whatever its default is, so the check
    // after Discard does not rest on the name alone.
    named.watchdogEnabled = !named.watchdogEnabled;
    *ProcessorProperties::get() = named;
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    EXPECT_TRUE(commitEnabled());
    EXPECT_EQ(m_page.editedData().userName, QStringLiteral("Mine"));
    // The setter changes the edited data and not the text field, so the field still shows the name
    // it was loaded with. Had the new cache been loaded over the edit, it would show "Theirs".
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Stage left"));
    // The page remembers both facts at once: it has edits to keep and a newer cache that it has
    // not read.
    EXPECT_TRUE(m_page.isRefreshPending());
    // Hiding and showing again keeps them too.
    m_page.hide();
    // A show normally reads a pending cache, but uncommitted edits hold that back.
    showPage();
    EXPECT_EQ(m_page.editedData().userName, QStringLiteral("Mine"));

    // Discard shows what the processor has now.
    QTest::mouseClick(form().discardButton, Qt::LeftButton);
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_FALSE(m_page.isRefreshPending());
    EXPECT_EQ(form().userNameEdit->text(), QStringLiteral("Theirs"));
    EXPECT_EQ(form().watchdogEdit->isChecked(), named.watchdogEnabled);
}

TEST_F(ProcessorPropertiesWidgetTest, ARenameAfterSettingAPasswordKeepsThePassword)
{
    showPage();
    connectPeer();
    // The page's edited copy is taken here, before there is a password, so its password flag is
    // out of date by the time of the commit.
    m_page.setUserName(QStringLiteral("Renamed"));
    // The security page sets a password while the rename is pending.
    EXPECT_TRUE(ProcessorProperties::get()->setAuthDigest(QByteArray("digest")));
    EXPECT_EQ(received(), Types{SetProcessorAuthPacket::TypeCode});
    EXPECT_TRUE(ProcessorProperties::get()->data().hasPassword);

    // The commit has to take the password flag from the current cache. Sending the flag from the
    // older copy would mark the processor as having no password, just because it was renamed.
    QTest::mouseClick(form().commitButton, Qt::LeftButton);
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    EXPECT_EQ(ProcessorProperties::get()->data().userName, QStringLiteral("Renamed"));
    EXPECT_TRUE(ProcessorProperties::get()->data().hasPassword);
    EXPECT_TRUE(m_page.editedData().hasPassword);
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    // The page's own commit changes the cache too, and that change must not leave the page waiting
    // for another refresh.
    EXPECT_FALSE(m_page.isRefreshPending());
}

// --- Date and time --------------------------------------------------------

class DateTimeEditWidgetTest : public SettingsPagesTest
{
protected:
    // A short interval lets the waits below see a tick soon.
    DateTimeEditWidgetTest() { m_page.setRefreshInterval(5); }
    DateTimeEditWidget m_page;
};

TEST_F(DateTimeEditWidgetTest, TicksUntilFocusedOrEdited)
{
    // The refresh belongs to the visible page, so construction does not start it.
    EXPECT_FALSE(m_page.isRefreshing());
    // Setting the editor from outside looks the same to the page as typing, so it counts as an
    // edit.
    m_page.editor()->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    // That was an edit: showing keeps it.
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    // Without this cancel the date from 2001 would be kept on show and the clock would not start.
    m_page.cancel();
    m_page.show();
    EXPECT_TRUE(m_page.isRefreshing());
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    EXPECT_FALSE(m_page.commitButton()->isEnabled());
    // Without a processor the page shows this computer's clock.
    EXPECT_LT(qAbs(m_page.editor()->dateTime().secsTo(QDateTime::currentDateTime())), 5);
    // A date far in the past makes the next refresh easy to tell: the year can return to the
    // current one only if the page has written the clock into the editor again.
    m_page.editor()->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    m_page.cancel();
    // Refreshing is not an edit.
    QTRY_COMPARE(m_page.editor()->dateTime().date().year(), QDate::currentDate().year());
    // The page writes to the same editor as the user, so it has to tell its own changes from
    // edits. Otherwise the first tick would mark it dirty and stop the clock.
    EXPECT_FALSE(m_page.hasUncommittedChanges());

    // Hiding stops it, showing resumes it.
    m_page.hide();
    EXPECT_FALSE(m_page.isRefreshing());
    m_page.show();
    EXPECT_TRUE(m_page.isRefreshing());

    // Focus holds it still without counting as an edit; leaving without
    // an edit lets it tick again.
    QApplication::setActiveWindow(&m_page);
    // A widget gets the focus only in an active window, which is why the page is activated first.
    // Focus changes may arrive later, so the state is waited for.
    m_page.editor()->setFocus();
    QTRY_VERIFY(!m_page.isRefreshing());
    EXPECT_FALSE(m_page.commitButton()->isEnabled());
    // A second child gives the focus somewhere to go inside the same window. It is a local with
    // the page as parent, so it is destroyed first and removes itself from the page.
    QLineEdit elsewhere(&m_page);
    elsewhere.show();
    elsewhere.setFocus();
    QTRY_VERIFY(m_page.isRefreshing());
    EXPECT_FALSE(m_page.hasUncommittedChanges());
    m_page.editor()->setFocus();
    QTRY_VERIFY(!m_page.isRefreshing());
    // Up on the year, which steps on any date; the day (the section the
    // editor starts on) stays put on the last day of a month.
    m_page.editor()->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(m_page.editor(), Qt::Key_Up);
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    EXPECT_TRUE(m_page.commitButton()->isEnabled());
}

TEST_F(DateTimeEditWidgetTest, ACommitWithoutAProcessorStaysPending)
{
    m_page.show();
    // The edit stops the clock, so no tick can replace this date before the commit.
    m_page.editor()->setDateTime(QDateTime(QDate(2030, 6, 1), QTime(12, 0)));
    expectWarning(QStringLiteral("Date and Time"));
    QTest::mouseClick(m_page.commitButton(), Qt::LeftButton);
    // After the failed commit the date, the button and the stopped clock are all as before. If
    // refreshing resumed here, the next tick would overwrite the date that the user still wants to
    // send.
    EXPECT_TRUE(m_page.hasUncommittedChanges());
    EXPECT_TRUE(m_page.commitButton()->isEnabled());
    EXPECT_EQ(m_page.editor()->dateTime(), QDateTime(QDate(2030, 6, 1), QTime(12, 0)));
    EXPECT_FALSE(m_page.isRefreshing());
}

// --- Password -------------------------------------------------------------

class PasswordEditWidgetTest : public SettingsPagesTest
{
protected:
    // Key events depend on the focus, so the page is shown and its window made active before a
    // test starts typing.
    PasswordEditWidgetTest()
    {
        m_page.resize(600, 300);
        m_page.show();
        QApplication::setActiveWindow(&m_page);
    }
    // Assigns a whole new set of properties, which notifies the page even when the flag has the
    // value it had before. One test relies on this to publish the same value twice.
    void setHasPassword(bool has)
    {
        Data data;
        data.hasPassword = has;
        *ProcessorProperties::get() = data;
    }
    // Typing adds to what the field holds and does not replace it, so a test that needs other text
    // has to clear the field first.
    void type(QString const& text)
    {
        m_page.lineEdit()->setFocus();
        QTest::keyClicks(m_page.lineEdit(), text);
    }
    PasswordEditWidget m_page;
};

TEST_F(PasswordEditWidgetTest, SetsAPasswordWithTabAndReturn)
{
    connectPeer();
    setHasPassword(false);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::Overview);
    EXPECT_FALSE(m_page.backButton()->isVisible());
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Set"));

    // With no password set there is nothing to confirm first, so the page goes straight to the new
    // one.
    QTest::mouseClick(m_page.nextButton(), Qt::LeftButton);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterNewPassword);
    // The field is empty, and an empty password cannot be taken further.
    EXPECT_FALSE(m_page.nextButton()->isEnabled());
    type(QStringLiteral("secret"));
    EXPECT_TRUE(m_page.nextButton()->isEnabled());
    // Tab acts as Next and keeps the focus.
    QTest::keyClick(m_page.lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::ConfirmNewPassword);
    EXPECT_TRUE(m_page.lineEdit()->hasFocus());
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Save"));
    // "secre" is a prefix of "secret" and still counts as different: the button waits for the full
    // match, which the single "t" below completes.
    type(QStringLiteral("secre"));
    EXPECT_FALSE(m_page.nextButton()->isEnabled());
    // Return does nothing while the texts differ.
    QTest::keyClick(m_page.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::ConfirmNewPassword);
    type(QStringLiteral("t"));
    EXPECT_TRUE(m_page.nextButton()->isEnabled());
    QTest::keyClick(m_page.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::NewPasswordSet);
    // The whole exchange sends one packet, at the final step. Entering and confirming stay inside
    // the page.
    EXPECT_EQ(received(), Types{SetProcessorAuthPacket::TypeCode});
    EXPECT_TRUE(ProcessorProperties::get()->data().hasPassword);
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Change"));
    // The back button was hidden at the start and appears now that there is a password to clear.
    EXPECT_TRUE(m_page.backButton()->isVisible());
}

TEST_F(PasswordEditWidgetTest, ChangesAndClearsAfterTheCurrentPassword)
{
    connectPeer();
    setHasPassword(true);
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Change"));
    EXPECT_EQ(m_page.backButton()->text(), QStringLiteral("Clear"));

    // Change: a wrong current password stays.
    m_page.next();
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterCurrentPassword);
    // A refused password leaves both the step and the typed text alone, so the user can correct
    // it.
    type(QStringLiteral("wrong"));
    m_page.next();
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterCurrentPassword);
    EXPECT_EQ(m_page.lineEdit()->text(), QStringLiteral("wrong"));
    // Without clearing, the field would hold "wrongright" and be refused again.
    m_page.lineEdit()->clear();
    type(QStringLiteral("right"));
    m_page.next();
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterNewPassword);
    type(QStringLiteral("new"));
    m_page.next();
    // Back forgets the new password.
    m_page.back();
    // Back from the confirmation goes one step, not to the overview, and the current password is
    // not asked for again.
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterNewPassword);
    EXPECT_TRUE(m_page.lineEdit()->text().isEmpty());
    EXPECT_FALSE(m_page.nextButton()->isEnabled());
    type(QStringLiteral("newer"));
    m_page.next();
    type(QStringLiteral("newer"));
    m_page.next();
    EXPECT_EQ(m_page.state(), PasswordEditWidget::NewPasswordSet);
    // One packet in all, so neither the password check nor the abandoned "new" has sent a
    // SetProcessorAuthPacket.
    EXPECT_EQ(received(), Types{SetProcessorAuthPacket::TypeCode});

    // Clear.
    m_page.back();
    // With a password set the back button starts clearing. The current password is asked for here
    // as well, but the next step ends in PasswordCleared without asking for a new one.
    EXPECT_TRUE(m_page.isClearing());
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterCurrentPassword);
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Clear"));
    type(QStringLiteral("right"));
    m_page.next();
    EXPECT_EQ(m_page.state(), PasswordEditWidget::PasswordCleared);
    // Clearing uses the same packet type as setting, so the packet alone does not tell them apart
    // here; the cached flag below does.
    EXPECT_EQ(received(), Types{SetProcessorAuthPacket::TypeCode});
    EXPECT_FALSE(ProcessorProperties::get()->data().hasPassword);
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Set"));
}

TEST_F(PasswordEditWidgetTest, ANewPasswordThatIsNotSentIsNotClaimed)
{
    // No processor: the check refuses, and a save fails with an error box.
    setHasPassword(false);
    // There is no current password to check, so the missing processor is not noticed until the
    // save.
    m_page.next();
    type(QStringLiteral("abc"));
    m_page.next();
    type(QStringLiteral("abc"));
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    });
    m_page.next();
    // The page stays on the confirmation instead of announcing a new password, and the cached flag
    // stays off because nothing was sent.
    EXPECT_EQ(m_page.state(), PasswordEditWidget::ConfirmNewPassword);
    EXPECT_FALSE(ProcessorProperties::get()->data().hasPassword);
}

TEST_F(PasswordEditWidgetTest, EscapeReturnsToTheOverviewAndPropertyChangesKeepTheTyping)
{
    setHasPassword(false);
    m_page.next();
    type(QStringLiteral("abc"));
    // The key goes to the page and not to the line edit, so the page handles Escape itself.
    QTest::keyClick(&m_page, Qt::Key_Escape);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::Overview);
    m_page.next();
    // The text typed before Escape has to be gone. If it had been kept, the field would now hold
    // "abcabc" and the comparison below would fail.
    type(QStringLiteral("abc"));
    // The processor republishing its properties does not throw the text away.
    setHasPassword(false);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::EnterNewPassword);
    EXPECT_EQ(m_page.lineEdit()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(m_page.nextButton()->isEnabled());
    // The overview is the state in which a change of the properties may redraw the page, so the
    // test returns there first.
    QTest::keyClick(&m_page, Qt::Key_Escape);
    // In the overview a change shows the new flag.
    setHasPassword(true);
    EXPECT_EQ(m_page.state(), PasswordEditWidget::Overview);
    // The label changes from "Set" to "Change" as soon as the properties are assigned, without
    // hiding and showing the page.
    EXPECT_EQ(m_page.nextButton()->text(), QStringLiteral("Change"));
}

} // namespace SettingsPagesTestCases
