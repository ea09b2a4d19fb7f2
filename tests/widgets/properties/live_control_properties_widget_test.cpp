/*
 * Drives a live control properties panel through its combo boxes, spin boxes, switches and
 * signals, and checks the fields, the stored objects and the undo stack. An edit of the panel
 * reaches the archive as one step on m_stack and returns through the model to the field. Changes
 * made with edit() stand for changes from elsewhere: they refresh the panel but leave the stack
 * alone. Tests call makePanel() first, since it opens the configuration that model() reads from.
 */
#include "control_panel_database.h"
#include "control_panel_events.h"

#include <widgets/controls/live_control_delegate.h>
#include <widgets/frame_store/frame_picker_button.h>
#include <widgets/properties/live_control_properties_widget.h>

#include <models/live_control/live_control_profile_model.h>
#include <models/live_control/live_control_profile_property_model.h>

#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <memory>

namespace LiveControlPanelTestCases {

using ControlPanelEvents::itemTexts;
using ControlPanelEvents::pick;
using ControlPanelEvents::retype;
using Model = LiveControlProfilePropertyModel;

// Gives the stacking error lines a language of their own.
class StackingErrorTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installing an empty one sends no
    // language change. Answering false makes the installation take effect.
    bool isEmpty() const override { return false; }
    // Matches on the source text alone and ignores the context, so it does not matter which class
    // asks for the string.
    QString translate(char const*, char const* source, char const*, int) const override
    {
        if (QLatin1String(source) == QLatin1String("Malformed packet received by member"))
            return QStringLiteral("Paquet malforme");
        if (QLatin1String(source) == QLatin1String("Leader and member have incompatible platform"))
            return QStringLiteral("Plateforme incompatible");
        // A null string means "not found", so Qt goes on to other translators and finally to the
        // source text. All other texts of the panel therefore stay as they are.
        return QString();
    }
};

class LiveControlPropertiesWidgetTest : public ControlPanelDatabaseTest
{
protected:
    void TearDown() override
    {
        // The panel uses the configuration's models, so it is destroyed before the base class
        // tears the project down.
        m_panel.reset();
        ControlPanelDatabaseTest::TearDown();
    }

    // Opens the controls for the platform and shows a new panel on them. The reference returned is
    // valid only until m_panel is reset or makePanel() runs again.
    LiveControlPropertiesWidget& makePanel(Platform platform = Platform::W6, bool offline = true)
    {
        openControls(platform, offline);
        m_panel = std::make_unique<LiveControlPropertiesWidget>(m_configuration);
        m_panel->resize(420, 900);
        m_panel->show();
        // Focus changes reach the widgets only in the active window, and several fields commit
        // when they lose focus.
        QApplication::setActiveWindow(m_panel.get());
        // An expectation and not an assertion, because ASSERT_TRUE cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        return *m_panel;
    }

    // Taken from the current configuration at each call, so it must not be used before
    // makePanel().
    Model* model() const { return m_configuration->liveControlProfilePropertyModel(); }

    static Archive::ConstObjectPtr<LiveControlProfile> profile()
    {
        return stored<LiveControlProfile>(Halcyte::liveControlProfileTag);
    }

    // Changes the stacking settings behind the panel's back. The name is written on every call, so
    // leaving it out replaces a stored name with an empty one.
    void stacking(StackingMode mode, QString const& name = QString())
    {
        edit([&] {
            Archive::ObjectPtr<StackingProperties> const p(Archive::getMod(Halcyte::stackingPropertiesTag));
            p->stackingMode = mode;
            p->stackingName = name;
        });
    }

    std::unique_ptr<LiveControlPropertiesWidget> m_panel;
};

TEST_F(LiveControlPropertiesWidgetTest, ProtocolListFollowsWhatThePlatformSupports)
{
    struct Case {
        Platform platform;
        QStringList items;
    };
    // J4 has no DMX entry, so the same protocol sits at a different index there: Art-Net is entry
    // 1 on J4 and entry 2 on the other two.
    Case const cases[] = {
        {Platform::J4, {"None", "Art-Net", "sACN"}},
        {Platform::W6, {"None", "DMX", "Art-Net", "sACN"}},
        {Platform::KV70, {"None", "DMX", "Art-Net", "sACN"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        LiveControlPropertiesWidget& panel = makePanel(c.platform);
        EXPECT_EQ(itemTexts(panel.protocolEdit), c.items);
        EXPECT_EQ(panel.protocolEdit->currentIndex(), 0);
        EXPECT_FALSE(panel.protocolContainer->isVisible());
        EXPECT_EQ(panel.headerLabel()->text(), model()->name());
        // Gone before the next round opens another platform, so that no panel is left on the
        // models of the old configuration.
        m_panel.reset();
    }
}

TEST_F(LiveControlPropertiesWidgetTest, ChosenProtocolSetsTheUniverseLabelRangeAndContainer)
{
    LiveControlPropertiesWidget& panel = makePanel();
    struct Case {
        char const* protocol;
        unsigned int stored;
        char const* label;
        int minimum;
        int maximum;
        bool universeShown;
    };
    // DMX keeps the range of the protocol before it.
    Case const cases[] = {
        {"Art-Net", 2, "Universe", 0, 65535, true},
        {"sACN", 3, "Universe", 1, 63999, true},
        {"DMX", 1, "Channel", 1, 63999, false},
    };
    // Counts the edits expected so far. It grows by one with every pick, so a pick that sent two
    // edits, or none, fails in its own round.
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Looked up by text because the index depends on the platform's list.
        pick(panel.protocolEdit, panel.protocolEdit->findText(QString::fromLatin1(c.protocol)));
        EXPECT_EQ(m_stack.count(), ++steps);
        EXPECT_EQ(int(profile()->protocol), int(c.stored));
        EXPECT_EQ(panel.protocolEdit->currentText(), QString::fromLatin1(c.protocol));
        EXPECT_EQ(panel.universeLabel->text(), QString::fromLatin1(c.label));
        // The rows build on each other. DMX comes after sACN and so still has 1 to 63999; picked
        // straight after Art-Net it would have 0 to 65535. That does no harm, as the universe
        // field is hidden for DMX.
        EXPECT_EQ(panel.universeEdit->minimum(), c.minimum);
        EXPECT_EQ(panel.universeEdit->maximum(), c.maximum);
        EXPECT_TRUE(panel.protocolContainer->isVisible());
        EXPECT_EQ(panel.universeContainer->isVisible(), c.universeShown);
    }
    // Entry 0 is "None". It is an edit like the others, the fourth in this test, and hides the
    // whole protocol container.
    pick(panel.protocolEdit, 0);
    EXPECT_EQ(m_stack.count(), ++steps);
    EXPECT_FALSE(panel.protocolContainer->isVisible());

    // The model's report of its own value is never sent back.
    m_stack.undo();
    EXPECT_EQ(m_stack.count(), steps);
    // The index is the telling check. After the undo, 4 edits remain with the index at 3. Had the
    // panel sent the restored value back, the new edit would have replaced the undone one, and the
    // count would still be 4 but the index 4 as well.
    EXPECT_EQ(m_stack.index(), steps - 1);
    EXPECT_EQ(panel.protocolEdit->currentText(), QStringLiteral("DMX"));
}

TEST_F(LiveControlPropertiesWidgetTest, FootprintLimitsTheStartAddressWhichIsSentZeroBased)
{
    LiveControlPropertiesWidget& panel = makePanel();
    pick(panel.protocolEdit, panel.protocolEdit->findText(QStringLiteral("Art-Net")));
    pick(panel.profileEdit, panel.profileEdit->findText(QStringLiteral("Twelve")));
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(profile()->name(), QStringLiteral("Twelve"));
    EXPECT_EQ(panel.profileEdit->currentText(), QStringLiteral("Twelve"));
    EXPECT_EQ(panel.startAddressEdit->minimum(), 1);
    EXPECT_EQ(panel.startAddressEdit->maximum(), 500);
    // The field counts from 1 and the model from 0, so an address of 0 in the model is displayed
    // as 1.
    EXPECT_EQ(panel.startAddressEdit->value(), 1);
    EXPECT_TRUE(panel.startAddressEdit->isEnabled());

    retype(panel.startAddressEdit, QStringLiteral("10"));
    EXPECT_EQ(m_stack.count(), 3);
    // Typing 10 stores 10 - 1 = 9, and the model's report of 9 is shown as 10 again. If only one
    // direction were converted, the field would move by one after each edit.
    EXPECT_EQ(model()->value(Model::StartAddressProperty), QVariant(9u));
    EXPECT_EQ(panel.startAddressEdit->value(), 10);

    // "None" writes its own text, which the model takes as no profile.
    pick(panel.profileEdit, 0);
    EXPECT_EQ(m_stack.count(), 4);
    EXPECT_FALSE(model()->value(Model::ProfileNameProperty).isValid());
    // Entry 0 was picked, yet the list ends without a selection: the model reports no valid
    // profile name, and the panel follows the model and not the click.
    EXPECT_EQ(panel.profileEdit->currentIndex(), -1);
    // Without a profile there is no footprint to leave room for, so the limit rises from 500 back
    // to 512.
    EXPECT_EQ(panel.startAddressEdit->maximum(), 512);
}

TEST_F(LiveControlPropertiesWidgetTest, ProfileNamesOutsideTheLibraryLeaveTheListUnselected)
{
    LiveControlPropertiesWidget& panel = makePanel();
    pick(panel.protocolEdit, panel.protocolEdit->findText(QStringLiteral("DMX")));
    pick(panel.profileEdit, panel.profileEdit->findText(QStringLiteral("Three")));
    // Starts from a profile that really is selected; otherwise an index of -1 below would prove
    // nothing.
    ASSERT_EQ(panel.profileEdit->currentText(), QStringLiteral("Three"));
    struct Case {
        char const* what;
        std::function<void(LiveControlProfile&)> change;
    };
    // The first case keeps the profile and only gives it a name the library does not have. The
    // second replaces the whole object with a default-constructed one.
    Case const cases[] = {
        {"unknown", [](LiveControlProfile& p) { p.setName(QStringLiteral("Gone")); }},
        {"invalid", [](LiveControlProfile& p) { p = LiveControlProfile(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the list at -1, so "Three" is picked again to make the next change
        // visible. In the first round it is already selected.
        pick(panel.profileEdit, panel.profileEdit->findText(QStringLiteral("Three")));
        changeProfile(c.change);
        EXPECT_EQ(panel.profileEdit->currentIndex(), -1);
    }
}

TEST_F(LiveControlPropertiesWidgetTest, StackingErrorsShowOneLinePerFlagAndFollowTheLanguage)
{
    // Opened with offline set to false, as in the other stacking test.
    LiveControlPropertiesWidget& panel = makePanel(Platform::W6, false);
    stacking(StackingMode::Leader, QStringLiteral("Wall"));
    struct Case {
        int flags;
        char const* text;
        bool shown;
    };
    // The flags combine bitwise: 0x5 is 0x1 and 0x4, giving two lines with that of the lower bit
    // first, as the last row shows for 0x1 alone. The row with 0x0 lies between rows with errors,
    // so the widget has to hide and then appear again.
    Case const cases[] = {
        {0x5, "Malformed packet received by member\nLeader and member have incompatible platform", true},
        {0xA, "Leader and member have different protocol\nMultiple Leaders detected", true},
        {0x0, "", false},
        {0x1, "Malformed packet received by member", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.flags);
        edit([&] {
            Archive::ObjectPtr<StackingCommunicationState>(Archive::getMod(Halcyte::stackingCommunicationStateTag))
                ->errors = StackingErrors(QFlag(c.flags));
        });
        EXPECT_EQ(panel.errorWidget->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(panel.errorWidget->isVisible(), c.shown);
    }
    // The last row left only 0x1 set. Both flags are set again because the translator knows
    // exactly these two lines.
    edit([&] {
        Archive::ObjectPtr<StackingCommunicationState>(Archive::getMod(Halcyte::stackingCommunicationStateTag))->errors =
            StackingErrors(QFlag(0x5));
    });
    StackingErrorTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The application posts the language change to its windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The flags have not changed since, so the panel must build the text again from them when the
    // language changes and cannot wait for the model.
    EXPECT_EQ(panel.errorWidget->text(), QStringLiteral("Paquet malforme\nPlateforme incompatible"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Removing the translator also sends a language change, and the source texts come back.
    EXPECT_EQ(panel.errorWidget->text(),
              QStringLiteral("Malformed packet received by member\nLeader and member have incompatible platform"));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(LiveControlPropertiesWidgetTest, StackIdAndNameAreSentWhenTheEditIsFinished)
{
    LiveControlPropertiesWidget& panel = makePanel(Platform::W6, false);
    panel.modeEdit->setFocus();
    // Clicks the middle of the second segment: the full width of the first plus half of the
    // second. With widths of 80 and 100 that is x = 80 + 50 = 130.
    QTest::mouseClick(panel.modeEdit, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(panel.modeEdit->segmentWidth(0) + panel.modeEdit->segmentWidth(1) / 2),
                             panel.modeEdit->height() / 2));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<StackingProperties>(Halcyte::stackingPropertiesTag)->stackingMode, StackingMode::Leader);
    ASSERT_TRUE(panel.stackingNameEdit->isVisible());
    EXPECT_FALSE(panel.stackingNameEdit->isReadOnly());

    retype(panel.stackIdEdit, QStringLiteral("42"));
    // Still only the mode edit: typing alone sends nothing. A number sent per key would have
    // stored 4 before 42.
    EXPECT_EQ(m_stack.count(), 1);
    QTest::keyClick(panel.stackIdEdit, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(stored<StackingProperties>(Halcyte::stackingPropertiesTag)->stackId, 42u);
    retype(panel.stackingNameEdit, QStringLiteral("North"));
    EXPECT_EQ(m_stack.count(), 2);
    QTest::keyClick(panel.stackingNameEdit, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(stored<StackingProperties>(Halcyte::stackingPropertiesTag)->stackingName, QStringLiteral("North"));
    // Leaving the fields without a change is no edit.
    panel.stackIdEdit->setFocus();
    // Each change of focus makes the field being left report a finished edit. It holds the value
    // already stored, so no step may be added.
    panel.stackingNameEdit->setFocus();
    panel.enableButtonsEdit->setFocus();
    EXPECT_EQ(m_stack.count(), 3);

    // A member shows its leader's name, read-only but visible.
    stacking(StackingMode::Member);
    // The mode was changed in the archive and not by a click, so the segments must follow the
    // model: leader is 1, member is 2.
    EXPECT_EQ(panel.modeEdit->currentIndex(), 2);
    EXPECT_TRUE(panel.stackingNameEdit->isVisible());
    EXPECT_TRUE(panel.stackingNameEdit->isReadOnly());
}

TEST_F(LiveControlPropertiesWidgetTest, FrameRowBelongsToTheFrameBehaviour)
{
    LiveControlPropertiesWidget& panel = makePanel();
    EXPECT_EQ(itemTexts(panel.freezeButtonBehaviourEdit), (QStringList{"Freeze", "Frame"}));
    EXPECT_EQ(panel.freezeButtonBehaviourEdit->currentIndex(), 0);
    // The buttons section itself shows only on processors with switchable
    // buttons; the row follows the behaviour inside it.
    EXPECT_TRUE(panel.frameButton->isHidden());
    // isHidden() looks at the widget's own flag, whereas isVisible() would be false for anything
    // inside the hidden section and could not tell the two behaviours apart.
    EXPECT_TRUE(panel.frameSelectLabel->isHidden());

    pick(panel.freezeButtonBehaviourEdit, 1);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->freezeButtonBehaviour,
              ProjectProperties::FreezeButtonBehaviour::Frame);
    EXPECT_FALSE(panel.frameButton->isHidden());
    EXPECT_FALSE(panel.frameSelectLabel->isHidden());

    // The button's signal is emitted directly, which leaves the frame picker itself out of the
    // test.
    emit panel.frameButton->frameSelected(7);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->freezeButtonFrame, std::optional<quint32>(7));
    // The button shows the frame only once it has gone through the model, so this checks the way
    // back as well.
    EXPECT_EQ(panel.frameButton->frame(), std::optional<FrameId>(7));

    pick(panel.freezeButtonBehaviourEdit, 0);
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_TRUE(panel.frameButton->isHidden());
}

TEST_F(LiveControlPropertiesWidgetTest, ChannelTableKeepsTheHeightItWasDraggedTo)
{
    LiveControlPropertiesWidget& first = makePanel();
    EXPECT_EQ(first.channelTable()->height(), LiveControlPropertiesWidget::defaultSplitterExtent);
    EXPECT_EQ(first.channelTable()->model(),
              static_cast<QAbstractItemModel*>(m_configuration->liveControlProfileModel()));
    EXPECT_EQ(first.channelTable()->itemDelegate(), static_cast<QAbstractItemDelegate*>(first.channelDelegate()));
    // A move reported for the upper container must not be saved as the table's height; only moves
    // reported for the table count. This has to be checked before the next signal writes the
    // setting.
    emit first.splitter->splitterMoved(first.profileContainer, 90);
    EXPECT_FALSE(VersionedSettings::get()
                     ->value(QStringLiteral("Geometry/LiveControlProfileSplitter"), QVariant(), false)
                     .isValid());
    emit first.splitter->splitterMoved(first.channelTable(), 150);
    // From here on the reference first is dangling. The second panel is a new object, so it can
    // know the height of 150 only from the saved settings.
    m_panel.reset();
    LiveControlPropertiesWidget& second = makePanel();
    EXPECT_EQ(second.channelTable()->height(), 150);
}

TEST_F(LiveControlPropertiesWidgetTest, SwitchesAndTheAddressDisplaysFollowTheModel)
{
    LiveControlPropertiesWidget& panel = makePanel();
    QTest::mouseClick(panel.ipEnableEdit, Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(model()->value(Model::IpControlEnabledProperty), QVariant(true));
    EXPECT_TRUE(panel.ipEnableEdit->isChecked());
    // Live control waits for a protocol and a profile with channels.
    EXPECT_FALSE(panel.liveEnableEdit->isEnabled());
    // Both choices are needed before the switch can be used, and each one is an edit: with the IP
    // switch before them the stack stands at 3.
    pick(panel.protocolEdit, panel.protocolEdit->findText(QStringLiteral("DMX")));
    pick(panel.profileEdit, panel.profileEdit->findText(QStringLiteral("Three")));
    ASSERT_TRUE(panel.liveEnableEdit->isEnabled());
    QTest::mouseClick(panel.liveEnableEdit, Qt::LeftButton);
    // The IP switch, the protocol, the profile and now live control make four edits.
    EXPECT_EQ(m_stack.count(), 4);
    EXPECT_TRUE(profile()->enabled);
    // While live control is enabled, the profile can be neither swapped nor imported.
    EXPECT_FALSE(panel.profileEdit->isEnabled());
    EXPECT_FALSE(panel.importButton->isEnabled());
    EXPECT_EQ(panel.importButton->defaultAction(), model()->action(0));
    // Compared with the model's value and not with a fixed number, so the test does not depend on
    // which port the project uses.
    EXPECT_EQ(panel.telnetPortDisplay->text(), model()->value(Model::RawTcpPortProperty).toString());
}

} // namespace LiveControlPanelTestCases
