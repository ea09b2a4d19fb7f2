#include "device_models_database.h"

#include <models/panels/root_node_configuration_editor.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <os/logging.h>

#include <fake_user_prompts.h>

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QSignalSpy>
#include <QTimer>

#include <cstring>

namespace {

// Leaves the low 16 bits zero, so deviceAddress(1) is 0x10000. Those bits tell a root's
// sub-fixtures apart. The cast comes before the shift, so the shift is done in the width of
// NodeAddress.
constexpr NodeAddress deviceAddress(unsigned int n)
{
    return NodeAddress(n) << 16;
}
// Equal to deviceAddress(64), so a test that uses this root must not also use n = 64. Its
// sub-fixtures are rootAt | 1 and rootAt | 2, which is 0x400001 and 0x400002.
constexpr NodeAddress rootAt = NodeAddress(0x40) << 16;

using Device = PanelModelDatabaseTest::Device;
using P = PanelPropertyModel;

// The flags come before the place here, the reverse of the order in which Device takes them. A
// test that gives a place must therefore write the flags too, usually as 0.
Panel* testDevice(NodeAddress address, FixTemplateKey key, quint32 flags = 0, PanelInterface place = {0, 0},
              std::map<PID, QByteArray> parameters = {})
{
    Device made(address, key, place, flags);
    made.parameters = std::move(parameters);
    return PanelModelDatabaseTest::makeDevice(made);
}

// Gives exactly eight bytes: "Main" becomes its four letters and four zeros. A longer text is cut
// because of the last argument, and one of eight or more characters leaves no zero at the end.
QByteArray nameBytes(char const* text)
{
    QByteArray bytes(text);
    return bytes.leftJustified(8, '\0', true);
}

// Log lines of the user-visible warning level, collected while it exists.
class LogLines
{
public:
    // The callback is registered with this object's address, so the object must stay where it is
    // until the destructor removes the same pair of function and pointer.
    LogLines() { Logging::installLogCallback(&LogLines::take, this); }
    ~LogLines() { Logging::removeLogCallback(&LogLines::take, this); }
    // A static function, because the callback is a plain function pointer; the object comes back
    // through self.
    static void take(unsigned int level, long, char const* text, void* self)
    {
        if (level == 132)
            static_cast<LogLines*>(self)->lines.push_back(text);
    }
    std::vector<std::string> lines;
};

// The configuration dialog as the network widgets would supply it: it
// records what it is given and answers with a fixed result; its name is
// the placeholder, as when the user leaves the edit empty.
struct FakeRootNodeEditor : RootNodeConfigurationEditor {
    // Kept apart from the editor because the factory hands over a new editor for a trigger and the
    // test has no hold on it. The test owns this record, reads from it afterwards and may change
    // it between two triggers.
    struct Seen {
        QString name;
        QString defaultName;
        int result = 1;
        // When set, exec puts subKey into the first entry, as a user filling one slot would.
        bool setKeys = false;
        // Runs while the dialog is open, as events would.
        std::function<void()> whileOpen;
    };
    explicit FakeRootNodeEditor(Seen& seen)
        : seen(seen)
    {
    }
    void setFixtureTemplate(FixtureTemplate const*) override {}
    void setName(QString const& name, QString const& defaultName) override
    {
        seen.name = name;
        seen.defaultName = defaultName;
    }
    // Copying a shared_array shares its elements. What exec writes into keys[0] is therefore seen
    // by the caller through its own array, without a getter for the configuration.
    void setConfiguration(boost::shared_array<FixTemplateKey> const& configuration) override
    {
        keys = configuration;
    }
    // Returns at once without an event loop. With setKeys on, setConfiguration must have run
    // before, since keys is empty until then.
    int exec() override
    {
        if (seen.setKeys)
            keys[0] = PanelModelDatabaseTest::subKey;
        if (seen.whileOpen)
            seen.whileOpen();
        return seen.result;
    }
    QString getName() const override { return seen.defaultName; }

    // A reference, so the Seen object has to outlive the editor and the factory that captures it.
    Seen& seen;
    boost::shared_array<FixTemplateKey> keys;
};

// An action that tells how many connections its triggered signal has.
class ReceiverCountingAction : public QAction
{
public:
    // QObject::receivers is protected, which is why a subclass is needed to ask. It looks the
    // signal up by its signature, so the bool parameter has to be written out.
    int triggeredReceivers() const { return receivers(SIGNAL(triggered(bool))); }
};

} // namespace

// Adds to the device models' fixture the five global actions and helpers for the brightness gate,
// the stored settings and the notifications.
class PanelPropertyModelTest : public DeviceModelsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        // The process-wide actions the network widgets would own.
        for (QAction** slot : {&HalcyteActions::reloadIncorrectPanelFirmware, &HalcyteActions::getPanelProvenance,
                               &HalcyteActions::configureRootNode, &HalcyteActions::copyRootNodeConfiguration,
                               &HalcyteActions::pasteRootNodeConfiguration}) {
            // m_actions owns the objects and the global slots hold bare pointers. The vector keeps
            // the order of the list above, so its last element is pasteRootNodeConfiguration,
            // which a later test relies on.
            m_actions.push_back(std::make_unique<ReceiverCountingAction>());
            *slot = m_actions.back().get();
        }
    }
    void TearDown() override
    {
        // A test's factory captures its local Seen by reference. Left installed, it would refer to
        // a dead object in the next test.
        RootNodeConfigurationEditor::setFactory({});
        // The base fixture is taken down while the actions still exist. The slots are cleared next
        // and the objects deleted last, so no slot is left pointing at a deleted action for the
        // next test.
        DeviceModelsTest::TearDown();
        for (QAction** slot : {&HalcyteActions::reloadIncorrectPanelFirmware, &HalcyteActions::getPanelProvenance,
                               &HalcyteActions::configureRootNode, &HalcyteActions::copyRootNodeConfiguration,
                               &HalcyteActions::pasteRootNodeConfiguration})
            *slot = nullptr;
        m_actions.clear();
    }

    // A unit without an entry gives default properties, so a caller cannot tell "not stored" from
    // "stored with the defaults".
    QuibProperties storedQuib(QuibPosition const& position)
    {
        Archive::ConstObjectPtr<QuibConfiguration> const stored(Archive::get(Halcyte::quibConfigurationTag));
        return stored->getQuibProperties(position).value_or(QuibProperties());
    }
    // Found by its object name, so renaming the timer in the editor makes this return null.
    QTimer* gate() { return device().quibEditor().findChild<QTimer*>(QStringLiteral("gateTimer")); }
    // Ends the wait without real time passing. The timer is stopped first so that it cannot fire a
    // second time, and the signal is raised by name because QTimer::timeout is private to its
    // class.
    void expireGate()
    {
        ASSERT_TRUE(gate()->isActive());
        gate()->stop();
        QMetaObject::invokeMethod(gate(), "timeout");
    }
    // An absent notification gives an empty text, so a startsWith check on it fails instead of
    // dereferencing null.
    QString notificationText(QUuid const& id)
    {
        std::shared_ptr<Notification> const shown = NotificationController::notification(id);
        return shown ? shown->text() : QString();
    }

    std::vector<std::unique_ptr<QAction>> m_actions;
};

TEST_F(PanelPropertyModelTest, NothingAndAnUnassociatedFixtureReportTheNoneValues)
{
    // A device is present but not selected, so the values checked first must come from the empty
    // selection and not from an empty database.
    openWith({{1, testDevice(deviceAddress(1), panelKey)}});
    addFixtures({{20, 0}});
    EXPECT_EQ(device().name(), "Device");
    EXPECT_EQ(device().value(P::PanelIdProperty).toUInt(), 0xFFFFFFFFu);
    EXPECT_TRUE(device().value(P::TypeKeyProperty).value<FixTemplateKey>() == FixTemplateKey());
    EXPECT_EQ(device().value(P::NodeAddressProperty).toULongLong(), 0u);
    for (int id : {3, 4, 5, 8, 9, 10})
        EXPECT_FALSE(device().value(id).isValid()) << id;
    EXPECT_EQ(device().value(P::RootNodeNameProperty).toString(), "");
    EXPECT_EQ(device().value(P::QuibNameProperty).toString(), "");
    for (int id : {12, 13, 14})
        EXPECT_EQ(device().value(id), QVariant(false)) << id;
    EXPECT_EQ(int(device().flags(4)), 3);
    EXPECT_EQ(int(device().flags(5)), 3);
    EXPECT_EQ(int(device().flags(6)), 1);
    // Id 15 has no value and refuses a write, yet its flags are the same 3 that ids 4 and 5 give
    // here. Flags therefore do not tell whether a property exists.
    EXPECT_FALSE(device().value(15).isValid());
    EXPECT_FALSE(device().setValue(15, 1));
    EXPECT_EQ(int(device().flags(15)), 3);
    EXPECT_EQ(device().action(6), nullptr);

    // A fixture without an associated device: no address, not online, no id.
    selectPanels({1});
    // Device 1 was selected just before, so the none values have to replace those of a real
    // device. ClearAndSelect drops it and leaves the fixture alone in the selection.
    HalcyteSelectionManager::get()->selectFixture(20, SelectionManager::ClearAndSelect);
    EXPECT_EQ(device().value(P::NodeAddressProperty).toULongLong(), 0u);
    EXPECT_EQ(device().value(P::OnlineProperty), QVariant(false));
    EXPECT_EQ(device().value(P::PanelIdProperty).toUInt(), 0xFFFFFFFFu);
    for (int id : {3, 8, 9, 10, 11})
        EXPECT_FALSE(device().value(id).isValid()) << id;
}

TEST_F(PanelPropertyModelTest, FoldsTheSelectedDevices)
{
    openWith({{1, testDevice(deviceAddress(1), panelKey, 0x1)},
              {2, testDevice(deviceAddress(2), panelKey, 0x1)},
              {3, testDevice(deviceAddress(3), panelKey, 0x2)},
              {4, testDevice(deviceAddress(4), FixTemplateKey::quibKey, 0, {5, 2})},
              {5, testDevice(deviceAddress(5), panelKey, 0x4)},
              {6, testDevice(rootAt, rootKey, 0, {0, 0}, {{PID(1050, 0), nameBytes("Main")}})},
              {7, testDevice(rootAt | 1, subKey)},
              {8, testDevice(rootAt | 2, subKey)},
              {9, testDevice(deviceAddress(9), rootKey, 0, {0, 0}, {{PID(1050, 0), nameBytes("Main")}})}});

    // Devices 1 and 2 share the flags 0x1 and differ in address: the online value survives the
    // fold, while the address becomes an invalid QVariant. Pairing 1 with 3 sets 0x1 against 0x2,
    // and the 0x1000 bit of property 4 is gone.
    selectPanels({1, 2});
    EXPECT_EQ(int(device().flags(4)), 3 | 0x1000);
    EXPECT_EQ(device().value(P::OnlineProperty), QVariant(true));
    EXPECT_FALSE(device().value(P::NodeAddressProperty).isValid());
    selectPanels({1, 3});
    EXPECT_EQ(int(device().flags(4)), 3);

    // One distribution unit without stored settings: the defaults.
    selectPanels({4});
    EXPECT_EQ(device().value(P::QuibNameProperty).toString(), "");
    EXPECT_EQ(device().value(8), QVariant(100u));
    EXPECT_EQ(device().value(9), QVariant(1u));
    EXPECT_EQ(device().value(10), QVariant(0u));
    EXPECT_EQ(device().value(11), QVariant(false));
    EXPECT_FALSE(device().flags(5) & 0x2);
    EXPECT_TRUE(device().value(P::TypeKeyProperty).value<FixTemplateKey>() == FixTemplateKey::quibKey);
    // The place {5, 2} is output 5, index 2. With four outputs to a trunk, 5 / 4 gives trunk 1 and
    // the index is kept, hence {1, 2}.
    EXPECT_EQ(device().selectedQuibs(), (std::set<QuibPosition>{{1, 2}}));
    EXPECT_EQ(device().value(P::PanelIdProperty).toUInt(), 4u);

    // The wrong protocol version hides the serial number.
    selectPanels({5});
    EXPECT_EQ(device().value(P::SerialNumberProperty).toString(), "");

    // Two root nodes with one name; the sub-fixtures of a root show its name
    // as text.
    selectPanels({6, 9});
    EXPECT_EQ(device().selectedRootNodes(), (std::set<NodeAddress>{rootAt, deviceAddress(9)}));
    EXPECT_EQ(device().value(P::RootNodeNameProperty).toString(), "Main");
    EXPECT_EQ(int(device().flags(6)), 3);
    // Neither device has a name parameter of its own. Their addresses differ from that of device 6
    // just in the low bits, and the name expected is the one stored there. The extra 0x4 marks the
    // difference from a selection of roots, whose flags are 3.
    selectPanels({7, 8});
    EXPECT_EQ(device().value(P::RootNodeNameProperty).toString(), "Main");
    EXPECT_EQ(int(device().flags(6)), 3 | 0x4);

    // Another kind of selection leaves everything as it was.
    QSignalSpy values(&device(), &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&device(), &AbstractPropertyModel::flagsChanged);
    HalcyteSelectionManager::get()->selectGroup(1, SelectionManager::ClearAndSelect);
    EXPECT_EQ(values.count() + flags.count(), 0);
    EXPECT_EQ(device().value(P::RootNodeNameProperty).toString(), "Main");
}

TEST_F(PanelPropertyModelTest, NotificationsCountTheirDevicesAndChangeOnlyWithTheCounts)
{
    LogLines log;
    QByteArray const failed(1, '\x01');
    // Devices 1, 2 and 3 make up the count of three for incorrect firmware, through two different
    // flag values. Devices 4 and 5 differ from a plain panel in one thing each, the address bits
    // from 32 up and the byte in PID(11, 0); the legacy card and source notifications are expected
    // from these two.
    openWith({{1, testDevice(deviceAddress(1), panelKey, 0x1)},
              {2, testDevice(deviceAddress(2), panelKey, 0x1)},
              {3, testDevice(deviceAddress(3), panelKey, 0x200)},
              {4, testDevice((NodeAddress(0x12) << 32) | deviceAddress(4), panelKey)},
              {5, testDevice(deviceAddress(5), panelKey, 0, {0, 0}, {{PID(11, 0), failed}})}});
    EXPECT_TRUE(notificationText(P::incorrectPanelFirmwareNotificationId).startsWith("3 detected "));
    EXPECT_EQ(NotificationController::notification(P::incorrectPanelFirmwareNotificationId)->action,
              HalcyteActions::reloadIncorrectPanelFirmware);
    EXPECT_TRUE(HalcyteActions::reloadIncorrectPanelFirmware->isEnabled());
    std::shared_ptr<Notification> const legacy = NotificationController::notification(P::unsupportedCardsNotificationId);
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->type, Notification::Error);
    EXPECT_EQ(legacy->action, nullptr);
    EXPECT_TRUE(legacy->flags & Notification::NotDismissable);
    EXPECT_TRUE(legacy->text().startsWith("1 panels with legacy controller cards detected."));
    EXPECT_TRUE(NotificationController::exists(P::inauthenticSourceNotificationId));
    EXPECT_FALSE(NotificationController::exists(P::inauthenticPanelsNotificationId));
    // Several notifications are up at this point, but opening the project logs one warning line in
    // all.
    EXPECT_EQ(log.lines.size(), 1u);

    int changes = 0;
    // Counts signals for the six notification ids of this model and ignores the others, so
    // unrelated notifications cannot disturb the numbers.
    unsigned int const handle = NotificationController::installCallback(
        [&changes](QUuid const& id, NotificationController::SignalType, void*) {
            for (QUuid const& own : {P::unsupportedCardsNotificationId, P::unsupportedPanelsNotificationId,
                                     P::inauthenticPanelsNotificationId, P::inauthenticSourceNotificationId,
                                     P::incorrectPanelFirmwareNotificationId, P::invalidCryptoNotificationId})
                changes += id == own ? 1 : 0;
        },
        nullptr);
    // A change that alters no condition touches no notification and logs
    // nothing again.
    forward(modifyPanel(5, [](Panel& panel) { panel.setPortStates(1, 0); }));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(log.lines.size(), 1u);

    // The firmware count falls from 3 to 2, which gives exactly one signal. The notifications
    // whose counts stay the same must not be sent again.
    forward(removePanels({1}));
    EXPECT_TRUE(notificationText(P::incorrectPanelFirmwareNotificationId).startsWith("2 detected "));
    EXPECT_EQ(changes, 1);
    forward(removePanels({2, 3}));
    EXPECT_FALSE(NotificationController::exists(P::incorrectPanelFirmwareNotificationId));
    EXPECT_FALSE(HalcyteActions::reloadIncorrectPanelFirmware->isEnabled());
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    NotificationController::removeCallback(handle);

    // Device 4 is still in the database, so the notification goes because the project closes and
    // not because its count reached zero.
    device().onProjectClosed();
    EXPECT_FALSE(NotificationController::exists(P::unsupportedCardsNotificationId));
}

TEST_F(PanelPropertyModelTest, ActionsFollowTheSelectionAndWriteThroughTheApplication)
{
    openWith({{1, testDevice(deviceAddress(1), panelKey)},
              {2, testDevice(deviceAddress(2), FixTemplateKey::quibKey, 0, {0, 1})},
              {3, testDevice(deviceAddress(3), subKey)}});
    QAction* const reset = device().action(0);
    QAction* const beacon = device().action(1);
    QAction* const reload = device().action(2);
    ASSERT_TRUE(reset && beacon && reload);
    EXPECT_EQ(reset->text(), "Reset");
    EXPECT_EQ(beacon->text(), "Beacon");
    EXPECT_EQ(reload->text(), "Reload Firmware");
    selectPanels({1});
    beacon->setChecked(true);
    // Checking the beacon has recorded a write, which is dropped here. The count of one further
    // down then also shows that losing the selection unchecks the beacon without sending anything.
    m_operations.writes.clear();
    HalcyteSelectionManager::get()->clear(6);
    EXPECT_FALSE(reset->isEnabled() || beacon->isEnabled() || reload->isEnabled() || beacon->isChecked());

    selectPanels({3});
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_TRUE(beacon->isEnabled());

    selectPanels({1});
    EXPECT_TRUE(reset->isEnabled() && beacon->isEnabled() && reload->isEnabled());
    EXPECT_TRUE(HalcyteActions::getPanelProvenance->isEnabled());
    EXPECT_FALSE(HalcyteActions::configureRootNode->isEnabled());

    // Without a distribution unit or configured fixtures: reset at once.
    reset->trigger();
    EXPECT_EQ(m_operations.resets, (std::vector<std::set<NodeAddress>>{{deviceAddress(1)}}));

    // The beacon is one byte of the test pattern.
    beacon->setChecked(true);
    ASSERT_EQ(m_operations.writes.size(), 1u);
    EXPECT_EQ(m_operations.writes[0].pid, PID(7, 0));
    EXPECT_EQ(m_operations.writes[0].bytes, QByteArray(1, '\x01'));
    EXPECT_EQ(m_operations.writes[0].panels, std::set<NodeAddress>{deviceAddress(1)});

    HalcyteActions::getPanelProvenance->trigger();
    EXPECT_EQ(m_operations.requests, (std::vector<std::pair<NodeAddress, PID>>{{deviceAddress(1), PID(15, 0)},
                                                                                 {deviceAddress(1), PID(16, 0)},
                                                                                 {deviceAddress(1), PID(18, 0)}}));
    reload->trigger();
    ASSERT_EQ(m_operations.reloads.size(), 1u);
    // Reloads are recorded by panel id and resets by node address, so the 1 here is the id of the
    // device and not part of an address.
    EXPECT_TRUE(m_operations.reloads[0].test(1));

    // A distribution unit asks first.
    selectPanels({2});
    FakeUserPrompts prompts;
    // The answers are used up in order. Cancel leaves the resets at the one entry made for device
    // 1; Yes at the second trigger raises them to two.
    prompts.answers = {UserPrompts::Cancel, UserPrompts::Yes};
    reset->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.titlesAndTexts()[0] + "|" + prompts.asked[0].informativeText, "Reset|Reset the selected devices|This will cause configured devices to stop displaying "
                        "video. Are you sure?");
    EXPECT_EQ(m_operations.resets.size(), 1u);
    reset->trigger();
    EXPECT_EQ(m_operations.resets.size(), 2u);
}

TEST_F(PanelPropertyModelTest, GatedBrightnessKeepsTheUnitsItWasGivenFor)
{
    QuibPosition const a{0, 1};
    QuibPosition const b{0, 2};
    openWith({{1, testDevice(deviceAddress(1), FixTemplateKey::quibKey, 0, {0, 1})},
              {2, testDevice(deviceAddress(2), FixTemplateKey::quibKey, 0, {0, 2})}});
    selectPanels({1});
    // Three values arrive while the gate is running and nothing is put on the stack. When the gate
    // runs out, one command carries the last value, 30, so a dragged slider gives a single step.
    EXPECT_TRUE(device().setValue(P::QuibScreenBrightnessProperty, 10));
    EXPECT_TRUE(device().setValue(P::QuibScreenBrightnessProperty, 20));
    EXPECT_TRUE(device().setValue(P::QuibScreenBrightnessProperty, 30));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(gate()->interval(), 250);
    // The selection moves on before the gate runs out.
    selectPanels({2});
    // Unit b is selected by now, but the waiting value belongs to the unit that was selected when
    // it was set. Unit a gets 30 and b keeps 100.
    expireGate();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedQuib(a).screenBrightness, 30);
    EXPECT_EQ(storedQuib(b).screenBrightness, 100);

    // A value for other units commits the pending one first.
    selectPanels({1});
    device().setValue(P::QuibScreenBrightnessProperty, 60);
    selectPanels({2});
    device().setValue(P::QuibScreenBrightnessProperty, 70);
    // The gate has not been run out here: setting 70 for b was enough to store the 60 waiting for
    // a. One pending value is held at a time, and it is not overwritten by a value meant for other
    // units.
    EXPECT_EQ(storedQuib(a).screenBrightness, 60);
    expireGate();
    EXPECT_EQ(storedQuib(b).screenBrightness, 70);

    // The other settings are commands at once.
    EXPECT_TRUE(device().setValue(P::QuibNameProperty, "North"));
    // Stored without expireGate, since the gate applies to the brightness and not to the name.
    EXPECT_EQ(storedQuib(b).name, "North");

    // A gate still running when the model goes is committed.
    device().setValue(P::QuibScreenBrightnessProperty, 90);
    // Destroys the model, so device() must not be used from here on. The archive is still open,
    // which is why the 90 can be stored and read back.
    m_family.reset();
    EXPECT_EQ(storedQuib(b).screenBrightness, 90);
}

TEST_F(PanelPropertyModelTest, TheProcessWideActionsMayGoBeforeTheModel)
{
    openWith({{1, testDevice(rootAt, rootKey)}});
    // The downcast is valid because SetUp fills m_actions with ReceiverCountingAction objects and
    // nothing else. One receiver each shows that the model is connected once and not twice.
    for (auto const& action : m_actions)
        EXPECT_EQ(static_cast<ReceiverCountingAction*>(action.get())->triggeredReceivers(), 1);
    // Their owner deletes all but the last first; the model's end must not
    // reach those, and lets go of the one still there.
    m_actions.erase(m_actions.begin(), m_actions.end() - 1);
    auto* const survivor = static_cast<ReceiverCountingAction*>(m_actions.back().get());
    m_family.reset();
    // Zero receivers means that the model has taken its connection back. One left behind could
    // call into a destroyed model.
    EXPECT_EQ(survivor->triggeredReceivers(), 0);
}

TEST_F(PanelPropertyModelTest, AGatedBrightnessEndsWithItsProject)
{
    QuibPosition const a{0, 1};
    openWith({{1, testDevice(deviceAddress(1), FixTemplateKey::quibKey, 0, {0, 1})}});
    selectPanels({1});
    EXPECT_TRUE(device().setValue(P::QuibScreenBrightnessProperty, 40));
    ASSERT_TRUE(gate()->isActive());
    // Closing commits the waiting value to the project still open.
    device().onProjectClosed();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedQuib(a).screenBrightness, 40);
    EXPECT_FALSE(gate()->isActive());
    EXPECT_FALSE(device().quibEditor().isPending());
    // Nothing is left for the model's end to send anywhere.
    m_family.reset();
    // The count stays at one: closing has already used up the pending value, so the destructor
    // does not commit it a second time.
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(PanelPropertyModelTest, RootNodeNamesAndConfigurationsReachTheDevices)
{
    // The key matches no known template, so the default name is built from the key's three numbers
    // and the serial text "S1". An address without a device gives an empty name.
    Panel* const unknown = ErrorModelDatabaseTest::makePanel(QStringLiteral("S1"), {}, deviceAddress(7));
    unknown->setTemplateKey(FixTemplateKey(0x1a2b, 3, 4));
    openWith({{1, testDevice(rootAt, rootKey)}, {2, testDevice(deviceAddress(2), rootKey)}, {7, unknown}});
    EXPECT_EQ(device().getDefaultPanelName(deviceAddress(7)), "Unknown 0x1a2b,3,4 S1");
    EXPECT_EQ(device().getDefaultPanelName(deviceAddress(99)), "");

    selectPanels({1});
    EXPECT_TRUE(device().setValue(P::RootNodeNameProperty, "A"));
    ASSERT_EQ(m_operations.deviceWrites.size(), 1u);
    PanelOperations::ParameterWrites const& writes = m_operations.deviceWrites[0].at(rootAt);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front().first, PID(1050, 0));
    // The parameter is written at its full 252 bytes, one letter and 251 zeros, so nothing of a
    // longer earlier name remains.
    EXPECT_EQ(writes.front().second, QByteArray("A") + QByteArray(251, '\0'));
    // With nothing to send it through, the name is not set.
    PanelOperations::install(nullptr);
    EXPECT_FALSE(device().setValue(P::RootNodeNameProperty, "B"));
    // Put back before the steps below, which count the recorded writes.
    PanelOperations::install(&m_operations);

    // Too long for the parameter: cut before the character that does not fit.
    QString const longName = QStringLiteral("a") + QString(150, QChar(0x00E9));
    QByteArray const cut = P::rootNodeNameBytes(longName);
    ASSERT_EQ(cut.size(), 252);
    EXPECT_EQ(cut.left(251), (QStringLiteral("a") + QString(125, QChar(0x00E9))).toUtf8());
    EXPECT_EQ(cut[251], '\0');

    // An empty name for several root nodes is refused.
    selectPanels({1, 2});
    EXPECT_FALSE(device().setValue(P::RootNodeNameProperty, QString()));
    // Still the one write of "A": neither the refused "B" nor the empty name left a record.
    EXPECT_EQ(m_operations.deviceWrites.size(), 1u);

    // Copying needs exactly one device.
    device().copyRootNodeConfiguration();
    EXPECT_FALSE(device().hasCopiedRootNodeConfiguration());
    EXPECT_FALSE(HalcyteActions::pasteRootNodeConfiguration->isEnabled());
    selectPanels({1});
    HalcyteActions::copyRootNodeConfiguration->trigger();
    EXPECT_TRUE(device().hasCopiedRootNodeConfiguration());
    EXPECT_TRUE(HalcyteActions::pasteRootNodeConfiguration->isEnabled());
}

TEST_F(PanelPropertyModelTest, TheConfigurationBlockCountsItsEntries)
{
    // The block is a four-byte count, low byte first, and then 255 entries of four bytes: 4 + 255
    // * 4 = 1024. Entries 0 and 2 are filled, so the count is 2 and not 3, and the gap at entry 1
    // stays as 0xFF bytes instead of being closed up.
    boost::shared_array<FixTemplateKey> configuration = P::emptyRootNodeConfiguration();
    configuration[0] = FixTemplateKey(0x1a2b, 3, 4);
    configuration[2] = FixTemplateKey(0x0102, 5, 6);
    QByteArray const block = P::rootNodeConfigurationBlock(configuration);
    ASSERT_EQ(block.size(), 1024);
    // The length is given because the literal contains zero bytes, at which a plain string
    // constructor would stop.
    EXPECT_EQ(block.left(4), QByteArray("\x02\x00\x00\x00", 4));
    // The key is stored from its last part to its first: 4, then 3, then 0x1a2b with the low byte
    // in front.
    EXPECT_EQ(block.mid(4, 4), QByteArray("\x04\x03\x2b\x1a", 4));
    EXPECT_EQ(block.mid(8, 4), QByteArray(4, '\xFF'));
    EXPECT_EQ(block.mid(12, 4), QByteArray("\x06\x05\x02\x01", 4));
    EXPECT_EQ(block.mid(16), QByteArray(1024 - 16, '\xFF'));

    QByteArray const empty = P::rootNodeConfigurationBlock(P::emptyRootNodeConfiguration());
    EXPECT_EQ(empty.left(4), QByteArray(4, '\0'));
    EXPECT_EQ(empty.mid(4), QByteArray(1020, '\xFF'));
}

TEST_F(PanelPropertyModelTest, ConfiguringARootNodeWritesItsNameAndBlock)
{
    Panel* const root = testDevice(rootAt, rootKey);
    root->addParameter(Parameter(PID(3, 0), 4, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless,
                                 Parameter::Cacheable, ScopeType::All));
    // This text appears at the end of the default name, "Hub R9". The two zeros fill the four
    // bytes and do not show up in it.
    root->setRawParameterData(PID(3, 0), QByteArray("R9\0\0", 4));
    openWith({{1, root}, {2, testDevice(rootAt | 1, subKey)}});
    selectPanels({1});
    ASSERT_TRUE(HalcyteActions::configureRootNode->isEnabled());

    // Without the dialog nothing is sent.
    HalcyteActions::configureRootNode->trigger();
    // No factory is installed yet, so the action is enabled but its trigger has no dialog to open.
    EXPECT_TRUE(m_operations.configurations.empty());

    FakeRootNodeEditor::Seen seen;
    seen.setKeys = true;
    RootNodeConfigurationEditor::setFactory([&seen](QWidget*) { return std::make_unique<FakeRootNodeEditor>(seen); });
    HalcyteActions::configureRootNode->trigger();
    EXPECT_EQ(seen.defaultName, "Hub R9");
    ASSERT_EQ(m_operations.deviceWrites.size(), 1u);
    // The name left untouched in the dialog is still written, here the six letters of the default
    // padded to 252 bytes.
    EXPECT_EQ(m_operations.deviceWrites[0].at(rootAt).front().second,
              QByteArray("Hub R9") + QByteArray(252 - 6, '\0'));
    ASSERT_EQ(m_operations.configurations.size(), 1u);
    EXPECT_EQ(m_operations.configurations[0].first, std::set<NodeAddress>{rootAt});
    QByteArray const& block = m_operations.configurations[0].second;
    // One entry is counted, the one exec wrote into the shared array, and its bytes follow
    // directly after the count.
    EXPECT_EQ(block.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(block.mid(4, 4), QByteArray("\x01\x03\x2c\x03", 4));

    // Cancelled: nothing more.
    seen.result = 0;
    HalcyteActions::configureRootNode->trigger();
    EXPECT_EQ(m_operations.configurations.size(), 1u);
}

TEST_F(PanelPropertyModelTest, ASelectionChangeWhileConfiguringDoesNotRedirectTheWrite)
{
    Panel* const root = testDevice(rootAt, rootKey);
    root->addParameter(Parameter(PID(3, 0), 4, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless,
                                 Parameter::Cacheable, ScopeType::All));
    root->setRawParameterData(PID(3, 0), QByteArray("R9\0\0", 4));
    openWith({{1, root}, {2, testDevice(rootAt | 1, subKey)}});
    selectPanels({1});
    ASSERT_TRUE(HalcyteActions::configureRootNode->isEnabled());

    FakeRootNodeEditor::Seen seen;
    // Selects the sub-fixture in the middle of exec. The model has to fix its target before the
    // dialog opens; reading the selection afterwards would send the name and block to rootAt | 1.
    seen.whileOpen = [this] { selectPanels({2}); };
    RootNodeConfigurationEditor::setFactory([&seen](QWidget* parent) {
        EXPECT_EQ(parent, nullptr);
        return std::make_unique<FakeRootNodeEditor>(seen);
    });
    HalcyteActions::configureRootNode->trigger();
    ASSERT_EQ(m_operations.deviceWrites.size(), 1u);
    // Size and key are checked together, so a write to the root plus one to the newly selected
    // device would fail as well.
    EXPECT_EQ(m_operations.deviceWrites[0].size(), 1u);
    EXPECT_EQ(m_operations.deviceWrites[0].count(rootAt), 1u);
    ASSERT_EQ(m_operations.configurations.size(), 1u);
    EXPECT_EQ(m_operations.configurations[0].first, std::set<NodeAddress>{rootAt});
}
