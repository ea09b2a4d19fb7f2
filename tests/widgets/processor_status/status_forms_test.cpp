/*
 * Checks how the W6, Welk and Pelgrave status forms turn a ProcessorStatus into label texts,
 * warning colours and hidden rows. Most tests build a property model on an initialised record,
 * attach it to a form, then pass a changed copy to setProcessorStatus() and look labels up by
 * object name. The uptime depends on a process-wide clock, replaced here by a variable the tests
 * move by hand. That clock and the forms' refresh interval are static, so the fixture puts both
 * back after each test.
 */
#include <widgets/processor_status/pelgrave_status_form.h>
#include <widgets/processor_status/pelgrave_status_widget.h>
#include <widgets/processor_status/w6_status_form.h>
#include <widgets/processor_status/w6_status_widget.h>
#include <widgets/processor_status/welk_status_form.h>
#include <widgets/processor_status/welk_status_widget.h>
#include <widgets/property_view/settings_header_label.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <models/processor_status/pelgrave_processor_status_property_model.h>
#include <models/processor_status/w6_processor_status_property_model.h>
#include <models/processor_status/welk_processor_status_property_model.h>

#include <gorvik_core/software_version.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <processor_comms/processor_status.h>

#include <process_events_until.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>

namespace {

// A fixed boot clock for the records' uptimes.
quint64 statusFormsClockMs = 0;
// A free function that reads a variable: setClock() is given its address, and a test moves time by
// assigning the variable.
quint64 statusFormsClock()
{
    return statusFormsClockMs;
}

QLabel* valueLabel(QWidget& form, char const* name)
{
    auto* const label = form.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label is recorded as a failure and the test goes on; the callers below cope with
    // the null.
    EXPECT_TRUE(label) << name;
    return label;
}

QString textOf(QWidget& form, char const* name)
{
    QLabel* const label = valueLabel(form, name);
    return label ? label->text() : QStringLiteral("<missing>");
}

QColor colourOf(QWidget& form, char const* name)
{
    QLabel* const label = valueLabel(form, name);
    // WindowText is the palette role a QLabel draws its text with. A missing label gives an
    // invalid colour, which equals none of the expected ones.
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

bool hiddenWidget(QWidget& form, char const* name)
{
    auto* const widget = form.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    // Reads the widget's own flag, so a child of a hidden group does not count as hidden by
    // itself. A missing widget reports hidden, but the check above has already failed the test.
    return !widget || widget->isHidden();
}

MacAddress statusFormsMac(quint8 last)
{
    // Five bytes are fixed and the last one is chosen: 0x5f reads 00:1b:2c:3d:4e:5f.
    return MacAddress{{0x00, 0x1b, 0x2c, 0x3d, 0x4e, last}};
}

class StatusFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        statusFormsClockMs = 1000000;
        // Installed before a test creates its records, so they take their uptimes from the fixed
        // clock from the start.
        ProcessorStatus::setClock(&statusFormsClock);
    }
    void TearDown() override
    {
        ProcessorStatus::setClock(nullptr);
        AbstractProcessorStatusWidget::setRefreshIntervalMs(1000);
    }

    // Every value label of the table shows its default, and only value
    // labels carry the value style.
    static void expectDefaults(QWidget& form, StatusFormTable const& table)
    {
        for (StatusFormGroup const& group : table.groups) {
            for (StatusFormRow const& row : group.rows) {
                QLabel* const label = valueLabel(form, row.displayName);
                // Leaves this helper alone, not the calling test, so the other forms are still
                // checked.
                ASSERT_TRUE(label);
                EXPECT_EQ(label->text(), QString::fromUtf8(row.defaultText)) << row.displayName;
                EXPECT_EQ(label->property(HalcyteStyle::LabelStyleProperty).toInt(), 2) << row.displayName;
            }
        }
        // Counts the labels that carry the style and compares the total with the table's rows. As
        // every row was found styled above, a greater count means that a label outside the table
        // carries the value style.
        int styled = 0;
        for (QLabel* label : form.findChildren<QLabel*>()) {
            // The group headings carry their own heading style.
            if (!qobject_cast<SettingsHeaderLabel*>(label))
                styled += label->property(HalcyteStyle::LabelStyleProperty).isValid() ? 1 : 0;
        }
        int rows = 0;
        for (StatusFormGroup const& group : table.groups)
            rows += int(group.rows.size());
        EXPECT_EQ(styled, rows);
    }
};

TEST_F(StatusFormsTest, EachFormShowsItsDefaultsUntilAModelIsAttached)
{
    W6StatusWidget w6;
    WelkStatusWidget welk;
    PelgraveStatusWidget pelgrave;
    expectDefaults(w6, Ui::W6StatusWidget::statusTable());
    expectDefaults(welk, Ui::WelkStatusWidget::statusTable());
    expectDefaults(pelgrave, Ui::PelgraveStatusWidget::statusTable());
    // Five numbers by default on the W6, three on the Pelgrave form; a value has four.
    EXPECT_EQ(textOf(w6, "droppedPackets1Display"), QStringLiteral("0/0/0/0/0"));
    EXPECT_EQ(textOf(pelgrave, "droppedPackets1Display"), QStringLiteral("0/0/0"));
    EXPECT_EQ(textOf(w6, "productTypeDisplay"), QStringLiteral("W6"));
    EXPECT_EQ(w6.objectName(), QStringLiteral("W6StatusWidget"));
    EXPECT_EQ(w6.windowTitle(), QStringLiteral("Form"));
}

TEST_F(StatusFormsTest, W6ValuesShowAsTheirKindSays)
{
    ProcessorStatus record;
    record.initialiseAsW6();
    // Declared before the form, so the form is destroyed first and never outlives the model it is
    // attached to.
    W6ProcessorStatusPropertyModel model(record, nullptr);
    W6StatusWidget form;
    form.setPropertyModel(&model);

    // Starts as a copy, so fields not assigned below keep their initial values: the DSP FPGA
    // version shows "-" and the gateway 0.0.0.0.
    ProcessorStatus received = record;
    received.firmwareVersion = SoftwareVersion::fromString(QStringLiteral("3.4.5.6"));
    received.buildRevision.set("r1234");
    received.bootLoaderVersion = TwoPartVersion{1, 2};
    received.w6.hubPicVersion = TwoPartVersion{0, 9};
    // The low half is the first number and the high half the second, so this reads "2.3" and not
    // "3.2".
    received.w6.mainFpgaVersion = 0x00030002;
    received.serialNumber.set("W6-0042");
    received.w6.managementMac = statusFormsMac(0x5f);
    // Binary 0101, shown from the lowest bit up: On, Off, On, Off.
    received.dipSwitches = 5;
    received.bootSource = 1;
    received.bootReason = 12;
    // Below 1048576 the amount is divided by 1024 and cut, not rounded: 1048575 gives 1023 MB.
    // From there on it is shown in GB with one decimal, so 1572864 gives 1.5 GB.
    received.userStorageAvailable = 1048575;
    received.userStorageCapacity = 1572864;
    // Exactly on the border, so it already shows as 1.0 GB; a capacity of zero shows as 0 MB.
    received.systemStorageAvailable = 1048576;
    received.systemStorageCapacity = 0;
    received.cryptoProgrammed = true;
    received.ipAddress = 0xC0A80102;
    received.subnetMask = 0xFFFFFF00;
    // Temperatures count in eighths of a degree: 340 / 8 is 42.5 and 320 / 8 is 40, which is shown
    // without a decimal.
    received.w6.temperatures[0] = 340;
    received.w6.temperatures[1] = 320;
    received.overtempState = 2;
    received.w6.fanStatus = {false, true};
    received.w6.fanSpeed = {999, 1000};
    // The absent card keeps its "No" but leaves revision and serial blank, while the fitted one
    // below shows both.
    received.w6.dviCard.present = false;
    received.w6.sdiCard.present = true;
    received.w6.sdiCard.revision = 7;
    received.w6.sdiCard.serial.set("SDI-7");
    received.portCount = 6;
    // The first index picks one of the four numbers in a row and the second picks the port. These
    // four lines fill port 1 as "1/2/3/4", and port 6 stays at zeros.
    received.w6.droppedPackets[0][0] = 1;
    received.w6.droppedPackets[1][0] = 2;
    received.w6.droppedPackets[2][0] = 3;
    received.w6.droppedPackets[3][0] = 4;
    received.uptimeAtSend = 61000;
    model.setProcessorStatus(received);

    // The expected texts are formed after the labels were filled. The uptime still matches because
    // the clock does not move in between.
    struct Case {
        char const* display;
        QString expected;
    } const cases[] = {
        {"firmwareVersionDisplay", QStringLiteral("%1 (Revision r1234)").arg(received.firmwareVersion.toString(false))},
        {"bootloaderVersionDisplay", QStringLiteral("1.2")},
        {"picVersionDisplay", QStringLiteral("0.9")},
        {"mainFpgaVersionDisplay", QStringLiteral("2.3")},
        {"dspFpgaVersionDisplay", QStringLiteral("-")},
        {"productTypeDisplay", QStringLiteral("W6")},
        {"serialNumberDisplay", QStringLiteral("W6-0042")},
        {"managementMacAdddressDisplay", QStringLiteral("00:1b:2c:3d:4e:5f")},
        {"dspMacAddress2Display", QStringLiteral("-")},
        {"dipSwitchesDisplay", QStringLiteral("On, Off, On, Off")},
        {"bootSourceDisplay", Hardware::toString(Hardware::BootSource(1))},
        {"bootReasonDisplay", Hardware::toString(Hardware::BootReason(12))},
        {"uptimeDisplay", record.uptimeToString()},
        {"userStorageCapacityDisplay", QStringLiteral("1023 MB/1.5 GB")},
        {"systemStorageCapacityDisplay", QStringLiteral("1.0 GB/0 MB")},
        {"cryptoStatusDisplay", QStringLiteral("Programmed")},
        {"ipAddressDisplay", QStringLiteral("192.168.1.2")},
        {"subnetMaskDisplay", QStringLiteral("255.255.255.0")},
        {"defaultGatewayDisplay", QStringLiteral("0.0.0.0")},
        {"frontTempDisplay", QStringLiteral("42.5\u00B0C")},
        {"rearTempDisplay", QStringLiteral("40\u00B0C")},
        {"overtempStateDisplay", QStringLiteral("Very Hot")},
        {"fan1StatusDisplay", QStringLiteral("Error")},
        {"fan1SpeedDisplay", QStringLiteral("999rpm")},
        {"fan2StatusDisplay", QStringLiteral("Ok")},
        {"fan2SpeedDisplay", QStringLiteral("1000rpm")},
        {"dviPresentDisplay", QStringLiteral("No")},
        {"dviRevisionDisplay", QString()},
        {"dviSerialDisplay", QString()},
        {"sdiPresentDisplay", QStringLiteral("Yes")},
        {"sdiRevisionDisplay", QStringLiteral("7")},
        {"sdiSerialDisplay", QStringLiteral("SDI-7")},
        {"droppedPackets1Display", QStringLiteral("1/2/3/4")},
        {"droppedPackets6Display", QStringLiteral("0/0/0/0")},
    };
    for (Case const& c : cases)
        EXPECT_EQ(textOf(form, c.display), c.expected) << c.display;
    EXPECT_TRUE(textOf(form, "uptimeDisplay").contains(QLatin1String("1")));
}

TEST_F(StatusFormsTest, W6WarningsAndHiddenRowsFollowTheFlags)
{
    ProcessorStatus record;
    record.initialiseAsW6();
    W6ProcessorStatusPropertyModel model(record, nullptr);
    W6StatusWidget form;
    form.setPropertyModel(&model);
    form.show();

    ProcessorStatus received = record;
    // 1000 is the lowest speed without a warning, so 999 turns red. The speed is shown as a number
    // either way.
    received.w6.fanSpeed = {999, 1000};
    // Set the other way round from the speeds, so a colour taken from the wrong field would show
    // up on both fans.
    received.w6.fanStatus = {true, false};
    // Storage warns below a tenth of the capacity: 9 of 100 is red, and 10 of 100 just below stays
    // white.
    received.userStorageAvailable = 9;
    received.userStorageCapacity = 100;
    received.systemStorageAvailable = 10;
    received.systemStorageCapacity = 100;
    // Four ports leave rows 5 and 6 without a port; label and value have to disappear together.
    received.portCount = 4;
    received.w6.ethExpansionCard.present = false;
    model.setProcessorStatus(received);

    EXPECT_EQ(colourOf(form, "fan1SpeedDisplay"), HalcyteColours::red);
    EXPECT_EQ(colourOf(form, "fan2SpeedDisplay"), HalcyteColours::white);
    EXPECT_EQ(colourOf(form, "fan1StatusDisplay"), HalcyteColours::white);
    EXPECT_EQ(colourOf(form, "fan2StatusDisplay"), HalcyteColours::red);
    EXPECT_EQ(textOf(form, "fan2StatusDisplay"), QStringLiteral("Error"));
    EXPECT_EQ(colourOf(form, "userStorageCapacityDisplay"), HalcyteColours::red);
    EXPECT_EQ(colourOf(form, "systemStorageCapacityDisplay"), HalcyteColours::white);
    EXPECT_TRUE(hiddenWidget(form, "ethExpCardWidget"));
    EXPECT_TRUE(hiddenWidget(form, "droppedPackets5Label"));
    EXPECT_TRUE(hiddenWidget(form, "droppedPackets5Display"));
    EXPECT_TRUE(hiddenWidget(form, "droppedPackets6Display"));
    EXPECT_FALSE(hiddenWidget(form, "droppedPackets4Display"));

    // 0 of 0 is no warning; six ports and a fitted card show their rows.
    received.systemStorageAvailable = 0;
    received.systemStorageCapacity = 0;
    received.userStorageAvailable = 10;
    received.portCount = 6;
    received.w6.ethExpansionCard.present = true;
    // The same form gets a second record, so warnings and hidden rows have to be undone as well as
    // set.
    model.setProcessorStatus(received);
    EXPECT_EQ(colourOf(form, "userStorageCapacityDisplay"), HalcyteColours::white);
    EXPECT_EQ(colourOf(form, "systemStorageCapacityDisplay"), HalcyteColours::white);
    EXPECT_FALSE(hiddenWidget(form, "ethExpCardWidget"));
    EXPECT_FALSE(hiddenWidget(form, "droppedPackets6Label"));
}

TEST_F(StatusFormsTest, AWarningSetBeforeTheFirstShowSurvivesIt)
{
    ProcessorStatus record;
    record.initialiseAsW6();
    // Set before the model exists, so the colour is applied while the model is being attached and
    // not by a later change.
    record.w6.fanSpeed = {10, 2000};
    W6ProcessorStatusPropertyModel model(record, nullptr);
    W6StatusWidget form;
    form.setStyle(HalcyteStyle::get());
    form.setPropertyModel(&model);
    // Qt polishes a widget at its first show, which may set its palette anew, so the colours are
    // read after that.
    form.show();
    EXPECT_EQ(colourOf(form, "fan1SpeedDisplay"), HalcyteColours::red);
    EXPECT_EQ(colourOf(form, "fan2SpeedDisplay"), HalcyteColours::white);
}

TEST_F(StatusFormsTest, WelkValuesFlagsAndProductNames)
{
    ProcessorStatus record;
    record.initialiseAsWelk();
    WelkProcessorStatusPropertyModel model(record, nullptr);
    WelkStatusWidget form;
    form.setPropertyModel(&model);
    form.show();

    ProcessorStatus received = record;
    received.welk.mainMcuVersion = ThreePartVersion{1, 4, 12};
    received.welk.phyFirmwareVersion = {1, 2, 3, 4};
    received.welk.bufferFlipDelay = 1500;
    // Nanoseconds shown as milliseconds with two decimals, rounded: 16666667 becomes 16.67 and a
    // single nanosecond 0.00.
    received.welk.maxFrameTime = {2500000, 16666667, 0, 1};
    // The third fan alone is below 1000, so a warning tied to the wrong fan would be noticed.
    received.welk.fanSpeed = {2000, 2000, 999};
    received.welk.fanStatus = {true, true, true};
    received.welk.ethCardPresent = true;
    received.welk.ethCardType = 1;
    received.welk.mainBoardRevision = 3;
    received.productType = 7;
    model.setProcessorStatus(received);

    EXPECT_EQ(textOf(form, "mainMCUVersionDisplay"), QStringLiteral("1.4.12"));
    // This row is hidden for card type 1, as checked further down, yet its text is filled in all
    // the same.
    EXPECT_EQ(textOf(form, "ethPhyFirmwareVersionDisplay"), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(textOf(form, "bufferFlipDisplay"), QStringLiteral("1500ns"));
    // A real division: two and a half million nanoseconds are 2.50 ms.
    EXPECT_EQ(textOf(form, "maxFrameTime1Display"), QStringLiteral("2.50ms"));
    EXPECT_EQ(textOf(form, "maxFrameTime2Display"), QStringLiteral("16.67ms"));
    EXPECT_EQ(textOf(form, "maxFrameTime4Display"), QStringLiteral("0.00ms"));
    EXPECT_EQ(textOf(form, "mainBoardRevisionDisplay"), QStringLiteral("3"));
    EXPECT_EQ(textOf(form, "productTypeDisplay"), QStringLiteral("KV70"));
    EXPECT_EQ(colourOf(form, "fan3SpeedDisplay"), HalcyteColours::red);
    EXPECT_EQ(colourOf(form, "fan1SpeedDisplay"), HalcyteColours::white);
    // Variant 1: no temperatures, PHY version or later frame times; all eight addresses.
    EXPECT_TRUE(hiddenWidget(form, "ethTempsWidget"));
    EXPECT_TRUE(hiddenWidget(form, "ethPhyFirmwareVersionHeader"));
    EXPECT_TRUE(hiddenWidget(form, "ethPhyFirmwareVersionDisplay"));
    for (char const* name : {"maxFrameTime2Header", "maxFrameTime3Display", "maxFrameTime4Header"})
        EXPECT_TRUE(hiddenWidget(form, name)) << name;
    EXPECT_FALSE(hiddenWidget(form, "maxFrameTime1Display"));
    EXPECT_FALSE(hiddenWidget(form, "ethMacAddress8Label"));

    // Type 0 brings the temperatures back and drops addresses 5 to 8, so the rows follow the type
    // of the latest record and do not add up over several.
    received.welk.ethCardType = 0;
    model.setProcessorStatus(received);
    for (char const* name : {"ethMacAddress5Label", "ethMacAddress6Display", "ethMacAddress8Display"})
        EXPECT_TRUE(hiddenWidget(form, name)) << name;
    EXPECT_FALSE(hiddenWidget(form, "ethTempsWidget"));

    // Variant 2 without a card: the group with its names, without values.
    received.welk.ethCardType = 2;
    received.welk.ethCardPresent = false;
    model.setProcessorStatus(received);
    EXPECT_FALSE(hiddenWidget(form, "ethTempsWidget"));
    EXPECT_FALSE(hiddenWidget(form, "ethTempSfpALabel"));
    // Without a card the values go one by one while the group stays, which is why the value's own
    // flag is checked here.
    EXPECT_TRUE(hiddenWidget(form, "ethTempSfpADisplay"));

    struct Name {
        int code;
        // The codes belong to this family of forms: 7 is KV70 here but "Unknown" on the Pelgrave
        // form.
        char const* text;
    } const names[] = {{7, "KV70"}, {9, "X9"}, {0, "R&D"}, {5, "Unknown"}};
    for (Name const& name : names) {
        received.productType = quint8(name.code);
        model.setProcessorStatus(received);
        EXPECT_EQ(textOf(form, "productTypeDisplay"), QLatin1String(name.text)) << name.code;
    }
}

TEST_F(StatusFormsTest, PelgraveRowsPortsAndTheHiddenBootReason)
{
    ProcessorStatus record;
    record.initialiseAsPelgrave();
    PelgraveProcessorStatusPropertyModel model(record, nullptr);
    PelgraveStatusWidget form;
    form.setPropertyModel(&model);
    form.show();
    // Checked before any record has arrived: this form hides the boot reason from the start.
    EXPECT_TRUE(hiddenWidget(form, "bootReasonLabel"));
    EXPECT_TRUE(hiddenWidget(form, "bootReasonDisplay"));

    ProcessorStatus received = record;
    // With a single port the first row stays and rows 2 to 4 go.
    received.portCount = 1;
    received.bootReason = 3;
    // The second fan lies below the limit of 1000, while both fans report a good status, so the
    // red comes from the speed.
    received.pelgrave.fanSpeed = {1500, 500};
    received.pelgrave.fanStatus = {true, true};
    model.setProcessorStatus(received);
    EXPECT_FALSE(hiddenWidget(form, "droppedPackets1Display"));
    for (char const* name : {"droppedPackets2Label", "droppedPackets3Display", "droppedPackets4Label"})
        EXPECT_TRUE(hiddenWidget(form, name)) << name;
    // The value still arrives; the row stays hidden.
    EXPECT_EQ(textOf(form, "bootReasonDisplay"), Hardware::toString(Hardware::BootReason(3)));
    EXPECT_TRUE(hiddenWidget(form, "bootReasonDisplay"));
    EXPECT_EQ(colourOf(form, "fan2SpeedDisplay"), HalcyteColours::red);
    EXPECT_EQ(colourOf(form, "fan1SpeedDisplay"), HalcyteColours::white);
    auto* const fan2Label = form.findChild<QLabel*>(QStringLiteral("fan2SpeedLabel"));
    ASSERT_TRUE(fan2Label);
    // The second fan's caption carries no number, so the object name is what tells the two rows
    // apart.
    EXPECT_EQ(fan2Label->text(), QStringLiteral("Fan Speed"));

    received.portCount = 4;
    model.setProcessorStatus(received);
    for (char const* name : {"droppedPackets2Label", "droppedPackets3Display", "droppedPackets4Label"})
        EXPECT_FALSE(hiddenWidget(form, name)) << name;
    // The port rows came back with the new record, but the boot reason must not come back with
    // them.
    EXPECT_TRUE(hiddenWidget(form, "bootReasonDisplay"));

    struct Name {
        int code;
        char const* text;
    } const names[] = {{3, "Q7"}, {4, "J4"}, {0, "R&D"}, {7, "Unknown"}};
    for (Name const& name : names) {
        received.productType = quint8(name.code);
        model.setProcessorStatus(received);
        EXPECT_EQ(textOf(form, "productTypeDisplay"), QLatin1String(name.text)) << name.code;
    }
}

TEST_F(StatusFormsTest, TheUptimeAdvancesEachTickOnlyWhileTheFormIsVisible)
{
    // Set before the form is created and short, so the wait below sees a tick almost at once.
    AbstractProcessorStatusWidget::setRefreshIntervalMs(5);
    ProcessorStatus record;
    record.initialiseAsW6();
    W6ProcessorStatusPropertyModel model(record, nullptr);
    ProcessorStatus received = record;
    received.uptimeAtSend = 10000;
    model.setProcessorStatus(received);
    W6StatusWidget form;
    form.setPropertyModel(&model);
    // Attaching a model is not enough to start the ticks; the form has to be shown.
    EXPECT_FALSE(form.isRefreshing());

    form.show();
    EXPECT_TRUE(form.isRefreshing());
    QString const first = textOf(form, "uptimeDisplay");
    // Moves the clock by more than a minute, so the next tick is sure to give a different text.
    statusFormsClockMs += 65000;
    // The timer fires from the event loop, so events are processed until the label has changed;
    // the assertion fails if it never does.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return textOf(form, "uptimeDisplay") != first; }));
    // The clock stands still again, so the model gives the same text now as it did at the tick.
    EXPECT_EQ(textOf(form, "uptimeDisplay"), model.value(19).toString());

    form.hide();
    EXPECT_FALSE(form.isRefreshing());
    QString const whileHidden = textOf(form, "uptimeDisplay");
    statusFormsClockMs += 65000;
    // Gives a timer that was left running the chance to fire. The old text has to survive it
    // although the clock has moved on.
    QCoreApplication::processEvents();
    EXPECT_EQ(textOf(form, "uptimeDisplay"), whileHidden);

    // Showing again refreshes at once.
    form.show();
    // Read with no event processing in between, so the update has to come from showing the form
    // and not from a later tick.
    EXPECT_EQ(textOf(form, "uptimeDisplay"), model.value(19).toString());
    EXPECT_NE(textOf(form, "uptimeDisplay"), whileHidden);
}

TEST_F(StatusFormsTest, AModelThatGoesLeavesAnEmptyUptime)
{
    ProcessorStatus record;
    record.initialiseAsW6();
    // Held by pointer so that the model can be destroyed while the form is still alive.
    auto model = std::make_unique<W6ProcessorStatusPropertyModel>(record, nullptr);
    W6StatusWidget form;
    form.setPropertyModel(model.get());
    // The label holds text first, so the empty text at the end is the result of the refresh.
    EXPECT_FALSE(textOf(form, "uptimeDisplay").isEmpty());
    model.reset();
    // Called directly because the form was never shown and does not tick. It has to notice that
    // the model is gone and clear the label.
    form.refresh();
    EXPECT_EQ(textOf(form, "uptimeDisplay"), QString());
}

} // namespace
