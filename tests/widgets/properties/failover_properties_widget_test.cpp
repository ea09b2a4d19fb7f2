/*
 * Drives the failover panel with keys, mouse and wheel on one side and with database changes on
 * the other, and checks that texts, colours, pictures, stored properties and the undo stack agree.
 * A test first makes the panel, which also opens the configuration, and then enables failover or
 * reports a partner through the fixture's helpers. Those changes travel through the database
 * watches to the configuration and on to the panel. They leave the undo stack empty while the
 * user's edits add to it, so the stack count shows whether the panel sent something of its own.
 */
#include "control_panel_database.h"

#include <widgets/properties/failover_properties_widget.h>

#include <models/failover/failover_property_model.h>

#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>

#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <modal_answer.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <chrono>
#include <memory>

namespace FailoverPanelTestCases {

using std::chrono::seconds;

// Owns the panel under test. A reference returned by makePanel is good until the panel is reset or
// the next one is made.
class FailoverPropertiesWidgetTest : public ControlPanelDatabaseTest
{
protected:
    void TearDown() override
    {
        // The panel was built on the configuration, which the base class closes, so the panel has
        // to go first.
        m_panel.reset();
        ControlPanelDatabaseTest::TearDown();
    }

    // Opens the configuration and shows a panel over it. The window check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    FailoverPropertiesWidget& makePanel(Platform platform = Platform::KV70, bool offline = false)
    {
        openControls(platform, offline);
        m_panel = std::make_unique<FailoverPropertiesWidget>(m_configuration);
        m_panel->resize(420, 420);
        m_panel->show();
        // setFocus takes effect in an active window, and the key events of the tests rely on it.
        QApplication::setActiveWindow(m_panel.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        return *m_panel;
    }

    // Sets the switch and the role in one edit, so the panel never sees failover enabled with the
    // old role.
    void enable(FailoverRole role = FailoverRole::Primary)
    {
        changeFailover([&](FailoverProperties& p) {
            p.enabled = true;
            p.role = role;
        });
    }

    // The partner is seen with its name and serial, nothing lost.
    void partnerSeen(std::optional<bool> localActive = false)
    {
        // With localActive false this processor stands by, with true it is the active one. The
        // partner reports itself as backup, which fits the primary role that enable() sets by
        // default.
        changePair([&](FailoverNetworkState& state) {
            state.localActive = localActive;
            state.setPartnerRole(FailoverRole::Backup);
            state.setPartnerSerial(QStringLiteral("S-42"));
            state.setPartnerName(QStringLiteral("Stage right"));
        });
    }

    // Converted to an image because QImage compares pixel by pixel, which QPixmap does not offer.
    static QImage shown(QLabel const* label)
    {
        return label->pixmap(Qt::ReturnByValue).toImage();
    }
    // Rendered at 175 by 53 because the comparison with a label's picture covers the size as well
    // as the pixels. In these tests 0 goes with standby, 1 with active, 2 with offline and 3 with
    // failover switched off.
    QImage halo(int which) const
    {
        return m_panel->haloIcon(which).pixmap(175, 53).toImage();
    }

    std::unique_ptr<FailoverPropertiesWidget> m_panel;
};

// Switching failover off while a partner is seen raises a question. Cancel must leave the box, the
// stored value and the undo stack as they were; confirming must make exactly one undo step.
TEST_F(FailoverPropertiesWidgetTest, CancellingTheDisableQuestionKeepsTheBoxChecked)
{
    FailoverPropertiesWidget& panel = makePanel();
    enable();
    partnerSeen();
    ASSERT_TRUE(panel.enableEdit->isChecked());

    // The answer is arranged before the key press, because a modal box keeps the key press from
    // returning until it is closed.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Redundant processor detected."));
        ModalAnswer::click(box, box->button(QMessageBox::Cancel));
    });
    panel.enableEdit->setFocus();
    QTest::keyClick(panel.enableEdit, Qt::Key_Space);
    EXPECT_TRUE(panel.enableEdit->isChecked());
    // Zero also shows that enable() and partnerSeen() did not count as user edits.
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(stored<FailoverProperties>(Halcyte::failoverPropertiesTag)->enabled);

    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, "Disable Anyway"); });
    panel.enableEdit->setFocus();
    QTest::keyClick(panel.enableEdit, Qt::Key_Space);
    EXPECT_FALSE(panel.enableEdit->isChecked());
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_FALSE(stored<FailoverProperties>(Halcyte::failoverPropertiesTag)->enabled);
}

TEST_F(FailoverPropertiesWidgetTest, RoleSwapsTheTextsAndTheSides)
{
    FailoverPropertiesWidget& panel = makePanel();
    enable();
    EXPECT_EQ(panel.partnerFailEdit->text(), QStringLiteral("If backup processor fails for"));
    EXPECT_EQ(panel.primarySerialLabel->text(), QStringLiteral("This processor"));
    // A dash stands in for the partner until its name and serial are known.
    EXPECT_EQ(panel.backupSerialLabel->text(), QStringLiteral("-"));
    partnerSeen();
    EXPECT_EQ(panel.backupSerialLabel->text(), QStringLiteral("Stage right (S-42)"));
    EXPECT_TRUE(panel.preferPrimaryEdit->isEnabled());

    // The user picks the backup segment: one undoable step.
    QTest::mouseClick(panel.roleEdit, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(panel.roleEdit->segmentWidth(0) + panel.roleEdit->segmentWidth(1) / 2),
                             panel.roleEdit->height() / 2));
    // The click was at the full width of segment 0 plus half of segment 1, the middle of the
    // second segment: with widths of 80 and 60 that is x = 110.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<FailoverProperties>(Halcyte::failoverPropertiesTag)->role, FailoverRole::Backup);
    EXPECT_EQ(panel.roleEdit->currentIndex(), 1);
    EXPECT_EQ(panel.partnerFailEdit->text(), QStringLiteral("If primary processor fails for"));
    EXPECT_EQ(panel.partnerVideoFailEdit->text(), QStringLiteral("If primary video source lost for"));
    // The partner moves to the primary side although its reported role is still Backup, so the
    // sides follow this processor's own stored role.
    EXPECT_EQ(panel.primarySerialLabel->text(), QStringLiteral("Stage right (S-42)"));
    EXPECT_EQ(panel.backupSerialLabel->text(), QStringLiteral("This processor"));
    EXPECT_FALSE(panel.preferPrimaryEdit->isEnabled());
    // The keyboard picture and the white caption mark the side this processor is on.
    EXPECT_TRUE(panel.backupKeyboardImageLabel->isVisible());
    EXPECT_FALSE(panel.primaryKeyboardImageLabel->isVisible());
    EXPECT_EQ(panel.backupLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(panel.primaryLabel->palette().color(QPalette::WindowText),
              panel.plainPalette().color(QPalette::WindowText));

    m_stack.undo();
    EXPECT_EQ(panel.roleEdit->currentIndex(), 0);
    EXPECT_EQ(panel.partnerFailEdit->text(), QStringLiteral("If backup processor fails for"));
    EXPECT_TRUE(panel.primaryKeyboardImageLabel->isVisible());
    EXPECT_FALSE(panel.backupKeyboardImageLabel->isVisible());
    EXPECT_TRUE(panel.preferPrimaryEdit->isEnabled());
    // An undone command still counts, so 1 means that refreshing the panel after the undo pushed
    // nothing new.
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(FailoverPropertiesWidgetTest, ConnectionStatesColourTheTextAndTheHalo)
{
    FailoverPropertiesWidget& panel = makePanel();
    EXPECT_EQ(panel.primaryStatusLabel->text(), QStringLiteral("-"));
    // Failover is still off here, which has a picture of its own, distinct from offline.
    EXPECT_EQ(shown(panel.primaryImageLabel), halo(3));
    enable();
    // This processor (primary) waits in standby; no partner is seen.
    EXPECT_EQ(panel.primaryStatusLabel->text(), QStringLiteral("Standby"));
    EXPECT_EQ(panel.primaryStatusLabel->palette().color(QPalette::WindowText),
              panel.lightBlueTextPalette().color(QPalette::WindowText));
    EXPECT_EQ(shown(panel.primaryImageLabel), halo(0));
    EXPECT_EQ(panel.backupStatusLabel->text(), QStringLiteral("Offline"));
    EXPECT_EQ(panel.backupStatusLabel->palette().color(QPalette::WindowText),
              panel.redTextPalette().color(QPalette::WindowText));
    EXPECT_EQ(shown(panel.backupImageLabel), halo(2));
    // The same call makes the partner known and this processor active, so both sides change at
    // once: the backup goes from offline to standby.
    partnerSeen(true);
    EXPECT_EQ(panel.primaryStatusLabel->text(), QStringLiteral("Active"));
    EXPECT_EQ(shown(panel.primaryImageLabel), halo(1));
    EXPECT_EQ(panel.backupStatusLabel->text(), QStringLiteral("Standby"));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(FailoverPropertiesWidgetTest, LostTimesCountSecondsMinutesAndHours)
{
    FailoverPropertiesWidget& panel = makePanel();
    enable();
    partnerSeen();
    EXPECT_EQ(panel.backupVideoStatusLabel->text(), QStringLiteral("Video source OK"));
    EXPECT_EQ(panel.backupVideoStatusLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    struct Case {
        int seconds;
        char const* offline;
        char const* video;
    };
    // The cases sit on both sides of each change of unit. Units are whole and rounded down: 3599
    // seconds are 59 minutes, and 3600 become 1 hour.
    Case const cases[] = {
        {59, "Offline for 59 second(s)", "Video lost for 59 second(s)"},
        {60, "Offline for 1 minute(s)", "Video lost for 1 minute(s)"},
        {3599, "Offline for 59 minute(s)", "Video lost for 59 minute(s)"},
        {3600, "Offline for 1 hour(s)", "Video lost for 1 hour(s)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The lost time goes back to zero first, because the previous round left the partner
        // offline and that would hide the video text.
        changePair([&](FailoverNetworkState& state) {
            state.setPartnerLostFor(seconds(0));
            state.setPartnerVideoLostFor(seconds(c.seconds));
        });
        EXPECT_EQ(panel.backupVideoStatusLabel->text(), QString::fromLatin1(c.video));
        EXPECT_EQ(panel.backupVideoStatusLabel->palette().color(QPalette::WindowText),
                  panel.redTextPalette().color(QPalette::WindowText));
        // The video loss stays set while the partner goes offline, so the dash expected below
        // shows that being offline takes precedence.
        changePair([&](FailoverNetworkState& state) { state.setPartnerLostFor(seconds(c.seconds)); });
        EXPECT_EQ(panel.backupStatusLabel->text(), QString::fromLatin1(c.offline));
        EXPECT_EQ(shown(panel.backupImageLabel), halo(2));
        // A lost partner reports no video state.
        EXPECT_EQ(panel.backupVideoStatusLabel->text(), QStringLiteral("-"));
        EXPECT_EQ(panel.backupVideoStatusLabel->palette().color(QPalette::WindowText),
                  panel.plainPalette().color(QPalette::WindowText));
    }
}

// The field covers 1 to 3600 seconds: a stored 5000 shows as 3600 and a stored 0 as 1. Showing a
// clamped value must not send it back, hence the empty stack after the loop.
TEST_F(FailoverPropertiesWidgetTest, TimeOutsAreClampedAndEditedByTheWheel)
{
    FailoverPropertiesWidget& panel = makePanel();
    EXPECT_EQ(panel.partnerFailTimeoutEdit->suffix(), QStringLiteral(" seconds"));
    struct Case {
        quint16 stored;
        int shown;
    };
    for (Case const c : {Case{5000, 3600}, Case{0, 1}, Case{30, 30}}) {
        SCOPED_TRACE(c.stored);
        changeFailover([&](FailoverProperties& p) { p.partnerVideoFailTimeout = c.stored; });
        EXPECT_EQ(panel.partnerVideoFailTimeoutEdit->value(), c.shown);
    }
    EXPECT_EQ(m_stack.count(), 0);

    QPoint const centre = panel.partnerFailTimeoutEdit->rect().center();
    // An angle of 120 is one notch of an ordinary wheel, turned upwards.
    QWheelEvent notch(centre, panel.partnerFailTimeoutEdit->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.partnerFailTimeoutEdit, &notch);
    // The number of commands for one notch is left open; what counts is that the stored time and
    // the shown one agree afterwards.
    EXPECT_GE(m_stack.count(), 1);
    EXPECT_EQ(int(stored<FailoverProperties>(Halcyte::failoverPropertiesTag)->partnerFailTimeout),
              panel.partnerFailTimeoutEdit->value());
    EXPECT_GT(panel.partnerFailTimeoutEdit->value(), 1);
}

TEST_F(FailoverPropertiesWidgetTest, StatusAreaAndPicturesDependOnTheConfiguration)
{
    struct Case {
        Platform platform;
        bool offline;
        bool statusShown;
        bool halos;
        bool model;
    };
    // Working offline hides the status area but keeps pictures and action; the X9 case has the
    // status area but neither halos nor a failover action.
    Case const cases[] = {
        {Platform::KV70, false, true, true, true},
        {Platform::KV70, true, false, true, true},
        {Platform::X9, false, true, false, false},
    };
    for (Case const& c : cases) {
        // Names the failing case by one number: a platform of value 3 opened offline would read
        // 31.
        SCOPED_TRACE(int(c.platform) * 10 + c.offline);
        FailoverPropertiesWidget& panel = makePanel(c.platform, c.offline);
        if (c.model)
            enable();
        EXPECT_EQ(panel.statusWidget->isVisible(), c.statusShown);
        EXPECT_EQ(!panel.haloIcon(0).isNull(), c.halos);
        EXPECT_EQ(!shown(panel.primaryImageLabel).isNull(), c.halos);
        EXPECT_EQ(!shown(panel.backupImageLabel).isNull(), c.halos);
        EXPECT_FALSE(shown(panel.primaryKeyboardImageLabel).isNull());
        EXPECT_EQ(panel.failoverButton->defaultAction() != nullptr, c.model);
        EXPECT_EQ(panel.actions().size(), c.model ? 1 : 0);
        // The panel must be gone before the next round opens another configuration in place of the
        // one it was built on.
        m_panel.reset();
    }
}

} // namespace FailoverPanelTestCases
