/*
 * Checks the panel model through its table: what opening reads, what a cell shows for a given
 * device state, and which signals a change causes. The usual path is to write devices and
 * fixtures, open the models, feed a returned change to the matching handler, then read cells or
 * the signal log. The log gives ranges as "data row,column-row,column", and take() empties it, so
 * an expectation covers only what happened since the last take(). Table-driven tests rebuild the
 * whole database for each case, so one case cannot affect the next.
 */
#include "panel_model_database.h"

#include "../model_signal_log.h"

#include <halcyte_objects/panel/panel_image_version.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

// The text form shows the bits above the lowest 16 as six bytes and the low 16 bits after a comma
// when they are not zero: 0x10000 is "00:00:00:00:00:01", and the same value with 1 added ends in
// ",1".
constexpr NodeAddress addressA = 0x0000000000010000ull;
constexpr NodeAddress addressB = 0x0000000000020000ull;
constexpr NodeAddress addressC = 0x0000000000030000ull;
constexpr NodeAddress rootAddress = 0x0000000000100000ull;

using Device = PanelModelDatabaseTest::Device;

} // namespace

class PanelModelTest : public PanelModelDatabaseTest
{
};

TEST_F(PanelModelTest, OpeningReadsEveryPanelAndAttachesTheConfiguredFixtures)
{
    // Ids 4, 7 and 9 become rows 0, 1 and 2. The gaps make sure that a row number cannot pass for
    // a panel id.
    addDevices({{4, Device{addressA}}, {7, Device{addressB}}, {9, Device{addressA | 1}}});
    addFixtures({{20, addressB}, {21, addressC}});
    // Fixture 21 is assigned to panel 99, which does not exist. Opening has to cope with that and
    // still produce three rows.
    storeConfigured({{20, 7}, {21, 99}});
    open();

    ASSERT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(m_model->columnCount(), 23);
    EXPECT_EQ(m_model->indexOf(7), 1u);
    // An id without a row gives the value none, not row 0.
    EXPECT_EQ(m_model->indexOf(5), PanelModel::none);
    EXPECT_EQ(m_model->fixtureIdForPanelId(7), 20u);
    EXPECT_EQ(m_model->fixtureIdForPanelId(4), PanelModel::none);
    // The whole address counts, low bits included: this finds row 2 and not row 0, which shares
    // the upper part. The second argument is the column of the returned index.
    EXPECT_EQ(m_model->nodeAddressToIndex(addressA | 1, 12), m_model->index(2, 12));
    EXPECT_FALSE(m_model->nodeAddressToIndex(addressC, 12).isValid());
    EXPECT_EQ(text(0, 1), "00:00:00:00:00:01");
    EXPECT_EQ(text(2, 1), "00:00:00:00:00:01,1");
    EXPECT_EQ(text(0, 2), "Tile A");
    EXPECT_EQ(value(1, 0, PanelModel::FixtureIdRole).toUInt(), 20u);
    EXPECT_EQ(value(1, 0, PanelModel::PanelIdRole).toUInt(), 7u);
    EXPECT_EQ(m_model->headerData(15, Qt::Horizontal).toString(), "Status");
    EXPECT_EQ(m_model->headerData(22, Qt::Horizontal).toString(), "Factory Firmware");
    // Columns run from 0 to 22, so 23 is the first one past the end.
    EXPECT_FALSE(m_model->headerData(23, Qt::Horizontal).isValid());
    EXPECT_FALSE(m_model->headerData(0, Qt::Vertical).isValid());

    // Attached after open(), so that only the closing is recorded. Closing is one reset, not a
    // removal per row.
    ModelSignalLog log(m_model.get());
    m_model->onProjectClosed();
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_EQ(log.take(), std::vector<std::string>{"reset"});
}

// The status number and word, the progress cell and its export text for
// each progress word, panel flags and association.
TEST_F(PanelModelTest, StatusFollowsProgressWordsAndFlags)
{
    struct Case {
        char const* name;
        // Applied one after the other, each as its own change, so a case can describe a transition
        // and not just a state.
        std::vector<quint16> words;
        quint32 flags;
        bool configured;
        int status;
        char const* word;
        QVariant progress;
        QVariant exportText;
        bool red;
    };
    // The progress cell's value when there is nothing to show. The export role uses an invalid
    // value for that instead, which is why the two columns of the table differ.
    QVariant const noProgress(uint(0xFFFFFFFF));
    // Where a percentage is shown, it is the low byte: 0x1F05 gives 5 and 0x0120 gives 32. The
    // step from 0x0031 to 0x0032, 49 to 50, changes erasing into burning. The word 0xFFFF means
    // Reboot Pending only after a transfer, so the model has to remember the word before it. A
    // running transfer also hides the unsupported flag 0x80, as the case with 0x0010 shows.
    Case const cases[] = {
        {"erasing", {0x0031}, 0, false, 1, "Erasing Firmware", 49, "49%", false},
        {"burning", {0x0032}, 0, false, 2, "Burning Firmware", 50, "50%", false},
        {"ignored stage", {0xD050}, 0, false, 0, "Unassociated", noProgress, "80%", false},
        {"done at 100", {100}, 0, false, 2, "Burning Firmware", 100, "100%", false},
        {"reboot word 0x80", {0x80}, 0, false, 7, "Reboot Pending", noProgress, QVariant(), false},
        {"reboot word 0xFF", {0xFF}, 0, false, 7, "Reboot Pending", noProgress, QVariant(), false},
        {"idle after a transfer", {0x0031, 0xFFFF}, 0, true, 7, "Reboot Pending", noProgress, QVariant(), false},
        {"idle without a transfer", {0xFFFF}, 0, true, 6, "Associated", noProgress, QVariant(), false},
        {"layout", {0x1005}, 0, false, 3, "Sending Layout", 5, "5%", false},
        {"pixel data", {0x1F05}, 0, false, 4, "Sending Pixel Data", 5, "5%", false},
        {"colour correction", {0x2805}, 0, false, 5, "Sending Colour Correction", 5, "5%", false},
        {"unsupported during a transfer", {0x0010}, 0x80, false, 1, "Erasing Firmware", 16, "16%", false},
        {"unsupported", {}, 0x80, true, 9, "Unsupported", noProgress, QVariant(), true},
        {"untrusted", {}, 0x4, false, 0, "Wrong protocol version", noProgress, QVariant(), true},
        {"unknown stage", {0x0120}, 0, false, 0, "Unassociated", 32, "32%", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so a case starts by undoing the previous
        // state. The last case is left for the framework's own TearDown.
        TearDown();
        SetUp();
        addDevices({{3, Device{addressA, panelKey, {0, 0}, c.flags}}});
        // The fixture stands at the panel's address in each case. What makes the panel associated
        // is the configured entry below, not the fixture's presence.
        addFixtures({{30, addressA}});
        if (c.configured)
            storeConfigured({{30, 3}});
        open();
        // Sent after open(), so the model meets the words as changes through its handler and not
        // in the opening read.
        for (quint16 word : c.words)
            m_model->onBlockProgressChange(setProgress({{3, word}}));
        EXPECT_EQ(m_model->panelStatus(3), c.status);
        EXPECT_EQ(text(0, 15), c.word);
        EXPECT_EQ(value(0, 7), c.progress);
        EXPECT_EQ(value(0, 7, PanelModel::ExportTextRole), c.exportText);
        // Only checks whether a foreground is set. AuthenticationWordsAndColours compares the
        // colour itself.
        EXPECT_EQ(value(0, 15, Qt::ForegroundRole).isValid(), c.red);
    }
}

TEST_F(PanelModelTest, ClassesNameTheirAssociationState)
{
    // Two distribution units, of which only the first gets a configured fixture, and a root node
    // without one. The units say Connected or Disconnected where a tile says Associated or
    // Unassociated, and the root node is Online although nothing is attached to it.
    addDevices({{1, Device{addressA, FixTemplateKey::quibKey, {1, 2}}}, {2, Device{addressB, FixTemplateKey::quibKey, {1, 1}}},
                {3, Device{rootAddress, rootKey}}});
    addFixtures({{40, addressA}});
    storeConfigured({{40, 1}});
    open();
    EXPECT_EQ(text(0, 15), "Connected");
    EXPECT_EQ(text(1, 15), "Disconnected");
    EXPECT_EQ(text(2, 15), "Online");
    // A distribution unit has no authentication text at all, not even "Unknown".
    EXPECT_FALSE(value(0, 16).isValid());
}

TEST_F(PanelModelTest, AuthenticationWordsAndColours)
{
    struct Case {
        char const* name;
        FixTemplateKey key;
        quint32 flags;
        // Null means the panel does not report the parameter; a single zero byte means it reports
        // a genuine source.
        QByteArray sourceNonGenuine;
        char const* word;
        QVariant colour;
    };
    QVariant const red = QColor(HalcyteColours::red);
    // The combined flags fix the order of precedence: 0x4 with 0x8 is "Unknown" and not "Pending",
    // and 0x10 with 0x20 is "Timeout" and not "not genuine". For 0x20 alone, the wording depends
    // on the class of the device type.
    Case const cases[] = {
        {"wrong protocol", panelKey, 0x4 | 0x8, {}, "Unknown", QVariant()},
        {"pending", panelKey, 0x8, {}, "Pending", QVariant()},
        {"timeout", panelKey, 0x10 | 0x20, {}, "Timeout", QColor(Qt::darkYellow)},
        {"panel not genuine", panelKey, 0x20, {}, "Panel not genuine", red},
        {"root node not genuine", rootKey, 0x20, {}, "Root node not genuine", red},
        {"sub-fixture not genuine", subKey, 0x20, {}, "Sub-fixture not genuine", red},
        {"processor not genuine", panelKey, 0, QByteArray(1, '\x01'), "Processor not genuine", red},
        {"source reported genuine", panelKey, 0, QByteArray(1, '\x00'), "Authentic", QVariant()},
        // A panel that does not report the parameter is not flagged.
        {"source not reported", panelKey, 0, {}, "Authentic", QVariant()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Device device{addressA, c.key, {0, 0}, c.flags};
        // isNull() and not isEmpty() expresses the rule: the default-constructed array in the
        // table is null, while the one-byte arrays are stored, even the one holding zero.
        if (!c.sourceNonGenuine.isNull())
            device.parameters[PID(11, 0)] = c.sourceNonGenuine;
        addDevices({{1, device}});
        open();
        EXPECT_EQ(text(0, 16), c.word);
        EXPECT_EQ(value(0, 16, Qt::ForegroundRole), c.colour);
    }
}

TEST_F(PanelModelTest, PortTextsNameOutputLoopBackupAndUnitPosition)
{
    // Output numbers count from 0 and names from 1, so output 2 is "Out 3". On the backup path the
    // partner is named: 2 with its lowest bit flipped is 3, hence "Out 4".
    Device onBackup{addressB, panelKey, {2, 0}};
    onBackup.backup = true;
    addDevices({{1, Device{addressA, panelKey, {2, 0}}}, {2, onBackup},
                {3, Device{addressC, FixTemplateKey::quibKey, {5, 2}}}});
    open();
    EXPECT_EQ(text(0, 0), "Out 3");
    EXPECT_EQ(text(1, 0), "Out 4");
    // The expected total is asked from the same topology the model was given, so no count is fixed
    // in the test.
    EXPECT_EQ(text(2, 0), QStringLiteral("Out 6 (2 of %1)").arg(m_topology.getQuibCountOnInterface(5)));

    // Output 2 is on loop 1: enabled and correctly cabled, the loop names it.
    m_definition->cableState = CableRedundancyState::Loop;
    setLoopMask(0x2);
    // Both partners of loop 1, outputs 2 and 3, appear by their numbers counted from 1.
    EXPECT_EQ(text(0, 0), "3&4");
    // The mask stays set and only the cabling state goes back, which shows that an enabled loop
    // alone does not change the text. No signal is sent, so the cell works out its text when it is
    // read.
    m_definition->cableState = CableRedundancyState::NoLoop;
    EXPECT_EQ(text(0, 0), "Out 3");

    // Without the output model there is no Port text.
    m_configuration->registerProperty(PropertyId::Output, nullptr);
    open();
    // text() also gives an empty string for an invalid value, so this accepts either.
    EXPECT_EQ(text(0, 0), "");
}

TEST_F(PanelModelTest, PortStatusTexts)
{
    struct Case {
        char const* name;
        quint8 state;
        bool backup;
        // A loop mask, not a count: 1 enables loop 0, to which the device's output 0 belongs.
        unsigned int loops;
        char const* text;
    };
    // The states 0x85 and 0x05 differ only in bit 0x80. Without a loop that bit decides between
    // "In" and "Out"; with the loop enabled it decides between "Primary" and "Backup". The backup
    // flag then says which of the two is active, so "Active" moves from one to the other when the
    // flag is set.
    Case const cases[] = {
        {"absent", 0x00, false, 0, "Not present"},
        {"no link", 0x01, false, 0, "No link"},
        {"upstream", 0x85, false, 0, "In"},
        {"downstream", 0x05, false, 0, "Out"},
        {"primary, active", 0x85, false, 1, "Primary, Active"},
        {"primary on the backup path", 0x85, true, 1, "Primary"},
        {"backup", 0x05, false, 1, "Backup"},
        {"backup, active", 0x05, true, 1, "Backup, Active"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Device device{addressA, panelKey, {0, 0}};
        // Both ports get the same state, so one expected text serves columns 8 and 9.
        device.port1 = c.state;
        device.port2 = c.state;
        device.backup = c.backup;
        addDevices({{1, device}});
        // Stored before open(), so the opening read finds the mask and no change has to be
        // announced.
        storeLoopMask(c.loops);
        open();
        EXPECT_EQ(text(0, 8), c.text);
        EXPECT_EQ(text(0, 9), c.text);
    }
}

TEST_F(PanelModelTest, ParameterColumnsDecodeLazilyAndHideForUntrustedPanels)
{
    Device device{addressA};
    // The raw values behind the texts below: 415 tenths is 41.5 degrees, 0x005a is 90 degrees, and
    // 0x000c and 0x0005 are 12 and 5 volts, which share column 13.
    device.parameters[PID(401, 0)] = temperatureBytes(415);
    device.parameters[PID(400, 0)] = QByteArray::fromHex("005a");
    device.parameters[PID(0xAA42, 0)] = QByteArray::fromHex("000c");
    device.parameters[PID(0xAA42, 1)] = QByteArray::fromHex("0005");
    // A copy with the same parameter bytes, so the cells that are empty below are hidden because
    // of the flag 0x4 and not for want of data.
    Device untrusted = device;
    untrusted.address = addressB;
    untrusted.flags = 0x4;
    Device sub{addressA | 3, subKey};
    addDevices({{1, device}, {2, untrusted}, {3, sub}});
    open();
    EXPECT_EQ(text(0, 12), QStringLiteral("41.5") + QChar(0x00B0) + "C");
    // The edit role gives the bare number, while the display role adds the unit.
    EXPECT_DOUBLE_EQ(value(0, 12, Qt::EditRole).toDouble(), 41.5);
    EXPECT_EQ(text(0, 13), "12.0V, 5.0V");
    EXPECT_EQ(text(0, 14), QStringLiteral("90") + QChar(0x00B0));
    EXPECT_EQ(text(0, 10), "0000000000000000");
    EXPECT_EQ(text(0, 20), "0x032c,01,01");
    // Column 8 is in this list although port status does not come from a parameter.
    for (int column : {8, 10, 12, 13, 14})
        EXPECT_FALSE(value(1, column).isValid()) << column;
    // The number must not slip out through the edit role when the text is hidden.
    EXPECT_FALSE(value(1, 12, Qt::EditRole).isValid());
    EXPECT_FALSE(value(2, 8).isValid()) << "sub-fixtures have no port status";
}

TEST_F(PanelModelTest, TemperatureRangeStartsFromTheSentinelsAndFollowsChanges)
{
    addDevices({{1, Device{addressA}}});
    open();
    m_model->cacheTemperatureRange();
    // With no reading the range stays inverted, minimum above maximum, so that the first real
    // value replaces both ends. The lower sentinel is lowest() because min() of a double is the
    // smallest positive value, which a reading below zero would not exceed.
    EXPECT_EQ(m_model->minimumTemperature(), std::numeric_limits<double>::max());
    EXPECT_EQ(m_model->maximumTemperature(), std::numeric_limits<double>::lowest());

    Device hot{addressB};
    hot.parameters[PID(401, 0)] = temperatureBytes(612);
    Device cold{addressC};
    cold.parameters[PID(401, 0)] = temperatureBytes(-50);
    // The tenths 612 and -50 become 61.2 and -5.0. Panel 1 still reports no temperature and must
    // not count as zero.
    m_model->onPanelArrayChange(addDevices({{2, hot}, {3, cold}}));
    m_model->cacheTemperatureRange();
    EXPECT_DOUBLE_EQ(m_model->minimumTemperature(), -5.0);
    EXPECT_DOUBLE_EQ(m_model->maximumTemperature(), 61.2);

    ModelSignalLog log(m_model.get());
    // Panel 2 sits in row 1. A changed parameter announces the full row, columns 0 to 22.
    m_model->onPanelArrayChange(modifyPanel(2, [](Panel& panel) {
        panel.setRawParameterData(PID(401, 0), PanelModelDatabaseTest::temperatureBytes(700));
    }));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,0-1,22"});
    m_model->cacheTemperatureRange();
    EXPECT_DOUBLE_EQ(m_model->maximumTemperature(), 70.0);
    EXPECT_DOUBLE_EQ(m_model->index(1, 12).data(Qt::EditRole).toDouble(), 70.0);
}

TEST_F(PanelModelTest, RootNodeConfigurationHoldsTheSubFixtureTypes)
{
    // Sub-address n belongs in slot n - 1, so 1 fills slot 0 and 3 fills slot 2. Sub-address 300
    // lies past the 255 slots, and the last device hangs under another address; neither may
    // appear.
    addDevices({{1, Device{rootAddress, rootKey}}, {2, Device{rootAddress | 1, subKey}},
                {3, Device{rootAddress | 3, panelKey}}, {4, Device{rootAddress | 300, subKey}},
                {5, Device{addressA | 2, subKey}}});
    open();
    boost::shared_array<FixTemplateKey> keys(new FixTemplateKey[255]);
    FixTemplateKey const empty(0xFFFF, 0xFF, 0xFF);
    // The caller provides the array and fills it with the empty key first, so an unused slot can
    // be recognised afterwards.
    for (int i = 0; i < 255; ++i)
        keys[i] = empty;
    m_model->buildRootNodeConfiguration(rootAddress, keys);
    EXPECT_EQ(keys[0], subKey);
    EXPECT_EQ(keys[1], empty);
    // A device under the root is listed by its type, whatever its class: here it is a tile and not
    // a sub-fixture.
    EXPECT_EQ(keys[2], panelKey);
    for (int i = 3; i < 255; ++i)
        EXPECT_EQ(keys[i], empty) << i;
}

TEST_F(PanelModelTest, VanishedRowsStayDuringATransferUntilReusedOrExpired)
{
    addDevices({{1, Device{addressA}}, {2, Device{addressB}}, {3, Device{addressC}}});
    open();
    // Puts panel 2 in the middle of a transfer, 0x40 being 64 percent. That is what keeps its row
    // when the panel disappears.
    m_model->onBlockProgressChange(setProgress({{2, 0x0040}}));
    ModelSignalLog log(m_model.get());

    m_model->onPanelArrayChange(removePanels({2}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,0-1,22"});
    ASSERT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(text(1, 15), "Rebooting");
    EXPECT_EQ(text(1, 7, PanelModel::ExportTextRole), "Rebooting");
    EXPECT_EQ(text(1, 1), "00:00:00:00:00:02");
    EXPECT_EQ(text(1, 2), "Tile A");
    // Address, type, export text and status remain; these columns depend on a panel that is no
    // longer there.
    for (int column : {0, 3, 4, 5, 6, 8, 10, 12, 16, 17, 20, 21, 22})
        EXPECT_FALSE(value(1, column).isValid()) << column;
    EXPECT_FALSE(value(1, 0, PanelModel::SortOrderRole).isValid());
    // The row is still in the table, but the old id no longer leads to it.
    EXPECT_EQ(m_model->indexOf(2), PanelModel::none);

    // Back within two minutes at the same address: the same row.
    m_now += 100000;
    m_model->expireVanishedRows();
    EXPECT_EQ(m_model->rowCount(), 3);
    // The panel returns under the new id 8. The address is what ties it to the waiting row, so a
    // data change is announced and no insertion.
    m_model->onPanelArrayChange(addDevices({{8, Device{addressB}}}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,0-1,22"});
    EXPECT_EQ(m_model->indexOf(8), 1u);
    EXPECT_EQ(text(1, 15), "Unassociated");
    EXPECT_FALSE(value(1, 7, PanelModel::ExportTextRole).isValid());

    // Gone again, and not back: removed by the first tick after 120 s.
    m_model->onBlockProgressChange(setProgress({{8, 0x0010}}));
    m_model->onPanelArrayChange(removePanels({8}));
    log.take();
    // The panel vanished at 1100000, so this is exactly 120 seconds later and the row still stays.
    // One millisecond more removes it: the limit itself is not yet expired.
    m_now += 120000;
    m_model->expireVanishedRows();
    EXPECT_EQ(m_model->rowCount(), 3);
    m_now += 1;
    m_model->expireVanishedRows();
    EXPECT_EQ(log.take(), std::vector<std::string>{"remove 1,1"});
    EXPECT_EQ(m_model->rowCount(), 2);

    // Without a transfer a panel's row goes at once.
    m_model->onPanelArrayChange(removePanels({1}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"remove 0,0"});
}

TEST_F(PanelModelTest, ChangesAreAnnouncedPerRunAndColumnRange)
{
    addDevices({{1, Device{addressA}}, {2, Device{addressB}}, {3, Device{addressC}},
                {4, Device{0x40000ull, FixTemplateKey::quibKey, {1, 1}}}});
    addFixtures({{50, addressA}, {51, addressC}});
    open();
    ModelSignalLog log(m_model.get());

    // Rows 0 and 1 are neighbours and form one run. Row 2 stays idle and splits them from row 3,
    // so there are two signals.
    m_model->onBlockProgressChange(setProgress({{1, 0x0010}, {2, 0x0011}, {4, 0x0012}}));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"data 0,7-1,15", "data 3,7-3,15"}));
    // Unchanged words are not announced again.
    m_model->onBlockProgressChange(setProgress({{1, 0x0010}, {2, 0x0011}, {4, 0x0013}}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 3,7-3,15"});

    // Panels 2 and 3 are rows 1 and 2. Panel 77 has no row and is passed over.
    m_model->onErrorSeverityChange({{2, SeverityLevel(3)}, {3, SeverityLevel(2)}, {77, SeverityLevel(3)}});
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,15-2,15"});

    // Rows 0 and 2 are not adjacent, so each gets its own signal.
    auto const configured = storeConfigured({{50, 1}, {51, 3}});
    m_model->onConfiguredFixturesChange(configured.first, configured.second);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"data 0,15-0,15", "data 2,15-2,15"}));
    EXPECT_EQ(m_model->fixtureIdForPanelId(3), 51u);

    // Position {0, 1} is matched to the unit with interface {1, 1} in row 3, and only its name
    // cell is announced.
    m_model->onQuibConfigurationChange(setQuibName({0, 1}, QStringLiteral("Left wing")));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 3,4-3,4"});
    EXPECT_EQ(text(3, 4), "Left wing");
    EXPECT_EQ(m_model->getPanelName(0x40000ull), "Left wing");

    // A port change announces its row; an interface change also column 0 of all.
    m_model->onPanelArrayChange(modifyPanel(2, [](Panel& panel) { panel.setPortStates(0x85, 0); }));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,0-1,22"});
    // The row itself comes first and column 0 of the whole table second; the log keeps that order.
    m_model->onPanelArrayChange(modifyPanel(2, [](Panel& panel) { panel.setInterface(PanelInterface(5, 0)); }));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"data 1,0-1,22", "data 0,0-3,0"}));
    // A change the table does not show announces nothing.
    m_model->onPanelArrayChange(modifyPanel(2, [](Panel& panel) { panel.setSegmentIds(0, 0); }));
    EXPECT_EQ(log.take(), std::vector<std::string>{});

    // The mask affects both the port names in column 0 and the port states in columns 8 and 9, so
    // two separate ranges are announced.
    setLoopMask(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"data 0,0-3,0", "data 0,8-3,9"}));
    // The value passed is invalid and still refreshes column 0, so the property id decides; 48
    // below has no effect.
    m_model->updatePropertyValue(49, QVariant());
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 0,0-3,0"});
    m_model->updatePropertyValue(48, QVariant());
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(PanelModelTest, AttachingAFixtureWithoutARowChangesNothing)
{
    addDevices({{1, Device{addressA}}});
    addFixtures({{60, addressC}});
    open();
    ModelSignalLog log(m_model.get());
    // Fixture 60 exists but no panel is at its address, and fixture 61 does not exist. Both give
    // none, as does detaching a fixture that was not attached.
    EXPECT_EQ(m_model->setFixtureConfigured(60, true), PanelModel::none);
    EXPECT_EQ(m_model->setFixtureConfigured(61, true), PanelModel::none);
    EXPECT_EQ(m_model->setFixtureConfigured(60, false), PanelModel::none);
    // The entry names panel 1, which has a row, yet nothing changes: panel 1 is at addressA and
    // the fixture at addressC, and the row is found through the fixture's address.
    auto const configured = storeConfigured({{60, 1}});
    m_model->onConfiguredFixturesChange(configured.first, configured.second);
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(PanelModelTest, APanelBeyondAShortProgressListHasNoProgress)
{
    addDevices({{1, Device{addressA}}, {300, Device{addressB}}});
    open();
    // A list of 100 words covers ids 0 to 99, so there is no entry for panel 300. The model must
    // treat that as no progress and not read past the end.
    m_model->onBlockProgressChange(setProgress({{1, 0x0005}, {300, 0x0006}}, 100));
    EXPECT_EQ(value(0, 7), QVariant(5));
    EXPECT_EQ(value(1, 7), QVariant(uint(0xFFFFFFFF)));
    EXPECT_EQ(text(1, 15), "Unassociated");
}

TEST(PanelConfigVersionText, TheBuildFollowsTheShortVersion)
{
    PanelConfigVersion version;
    version.version = SoftwareVersion(1, 2, 0, 0);
    version.build = 345;
    // The trailing zero parts of the version are left out, and the build follows in decimal.
    EXPECT_EQ(PanelConfigVersion::toStringWithBuild(version), "1.2 r345");
    version.version = SoftwareVersion(3, 0, 7, SoftwareVersion::Beta | 4);
    // The largest 16-bit build is printed as a number like the others. The version part is taken
    // from toString(false), so this expectation checks only how the two are joined.
    version.build = 0xFFFF;
    EXPECT_EQ(PanelConfigVersion::toQStringWithBuild(version), version.version.toString(false) + " r65535");
}

// The firmware and panel configuration cells show the older or newer icon
// that the panel's flags call for, and no icon otherwise.
TEST_F(PanelModelTest, VersionCellsShowTheOlderOrNewerIcon)
{
    struct Case {
        char const* name;
        quint32 flags;
        int column;
        int icon; // 0 none, 1 older, 2 newer
    } const cases[] = {
        {"firmware older", 0x1, 5, 1}, {"firmware newer", 0x2, 5, 2}, {"configuration older", 0x100, 6, 1},
        {"configuration newer", 0x200, 6, 2}, {"current", 0, 5, 0}, {"firmware flag only", 0x1, 6, 0},
    };
    // Declared outside the loop so that the images survive the rebuilding and can be compared
    // between cases.
    std::map<int, QImage> images;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        addDevices({{3, Device{addressA, panelKey, {0, 0}, c.flags}}});
        open();
        QVariant const decoration = value(0, c.column, Qt::DecorationRole);
        if (c.icon == 0) {
            // Without an icon the cell gives a transparent colour, not an invalid value.
            EXPECT_EQ(decoration, QVariant(QColor(Qt::transparent)));
            continue;
        }
        // Icons cannot be compared directly, so each is drawn at 16 by 16 and the pixels are
        // compared.
        QImage const image = decoration.value<QIcon>().pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull());
        // The first image of a kind is kept as the reference, and emplace() leaves it alone when
        // the other column brings the same kind.
        auto const [seen, first] = images.emplace(c.icon, image);
        if (!first) {
            EXPECT_EQ(image, seen->second) << "the same icon in both cells";
        }
    }
    // Stops here if a kind was not seen, because the operator[] below would insert an empty image
    // for it.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NE(images[1], images[2]);
}
