/*
 * Checks the numbers PanelTopology gives out: string codes, panel and string counts per trunk,
 * interface and backup output, and the sub-fixtures of root nodes. Tests insert, modify and remove
 * panels through the fixture and then query the topology, which runs on a platform of two trunks
 * with eight outputs each. Codes are handed out when first asked for and stay as they are until a
 * reset, so the order of queries and resets matters in these tests.
 */
#include <appengine/topology/panel_topology.h>

#include "topology_database_test.h"

#include <platform_configurations/w6_platform_definition.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PanelTopologyCountsTestCases {

namespace {

using Ids = QList<unsigned int>;

FixTemplateKey const tile{0x0100, 1, 1};
FixTemplateKey const rootKey{0x0100, 2, 1};
FixTemplateKey const subKey{0x0100, 3, 1};
// 256 ports and, below, none at all are the two extremes for which no sub-fixture ids can be
// listed.
FixTemplateKey const wideRootKey{0x0100, 2, 2};
FixTemplateKey const portlessRootKey{0x0100, 2, 3};

// Two trunks of eight outputs each, on top of the paired redundant loops.
class TrunkedDefinition : public W6PlatformDefinition
{
public:
    TrunkedDefinition() { setOutputCount(16); }
    unsigned int getOutputsPerTrunk() const override { return 8; }
    // Output 9 gives trunk 1. There is no range check, so callers must stay below 16 outputs.
    unsigned int getTrunkIndexForOutputIndex(unsigned int output) const override { return output / 8; }
};

// Tests may swap the platform definition for null halfway to see which answers depend on it.
class PanelTopologyCountsTest : public PanelTopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelTopologyDatabaseTest::SetUp());
        addTemplate(0, tile);
        addTemplate(1, rootKey, FixtureClass::RootNode, 4);
        addTemplate(2, subKey, FixtureClass::Subdevice);
        addTemplate(3, wideRootKey, FixtureClass::RootNode, 256);
        addTemplate(4, portlessRootKey, FixtureClass::RootNode, 0);
        topology.setPlatformDefinition(std::make_shared<TrunkedDefinition>());
    }

    // A string of `length` panels with ids from `first`, on the interface.
    void addString(unsigned int first, unsigned int length, PanelInterface interface, bool viaBackup = false)
    {
        std::vector<std::pair<unsigned int, Panel*>> panels;
        for (unsigned int id = first; id < first + length; ++id) {
            // Segment ids of their own, so that strings never run into each other.
            quint64 const base = quint64(first) * 1000;
            // Each panel's downstream id is the next one's upstream id: for `first` 10, panel 10
            // spans 10010 to 10011 and panel 11 spans 10011 to 10012, which links them into one
            // string.
            Panel* panel = makePanel(NodeAddress(id) << 16, tile, base + id, base + id + 1, interface);
            panel->setOnBackupPath(viaBackup);
            panels.emplace_back(id, panel);
        }
        insert(panels);
    }

    // Passing false reads the codes without renumbering; the result relies on stringByCode being
    // ordered by code.
    std::vector<unsigned int> codedOrder()
    {
        std::vector<unsigned int> order;
        for (auto const& entry : topology.getStringCodes(false).stringByCode)
            order.push_back(entry.second);
        return order;
    }
};

TEST_F(PanelTopologyCountsTest, ACodeIsFoundBeforeAnythingElseAskedForTheCodes)
{
    addString(10, 1, PanelInterface(0, 0));
    addString(20, 1, PanelInterface(0, 0));
    // This lookup comes first on purpose: it has to hand out the codes itself, not rely on an
    // earlier call.
    EXPECT_EQ(topology.getStringForCode(2), 20u);
    EXPECT_EQ(topology.getStringForCode(1), 10u);
    EXPECT_EQ(topology.getStringForCode(3), PanelTopology::none);
}

TEST_F(PanelTopologyCountsTest, TenthCodeWidensTheCodesAndResetRenumbers)
{
    QSignalSpy length(&topology, &PanelTopology::stringCodeLengthChanged);
    // Makes strings 10, 20 up to 90, which take codes 1 to 9 and so still fit in one digit.
    for (unsigned int i = 0; i < 9; ++i)
        addString(10 * (i + 1), 1, PanelInterface(0, 0));
    EXPECT_EQ(topology.getCodeForString(90), 9u);
    EXPECT_EQ(topology.stringCodeLength(), 1u);
    ASSERT_EQ(length.count(), 1);
    // takeFirst() also empties the spy, so the next count starts from zero.
    EXPECT_EQ(length.takeFirst().at(0).toUInt(), 1u);

    addString(100, 1, PanelInterface(0, 0));
    EXPECT_EQ(topology.getCodeForString(100), 10u);
    EXPECT_EQ(topology.getStringForCode(10), 100u);
    ASSERT_EQ(length.count(), 1);
    EXPECT_EQ(length.takeFirst().at(0).toUInt(), 2u);

    // Eight strings remain with codes 3 to 10, so the width stays at two digits and code 1 is left
    // free.
    remove({10, 20});
    EXPECT_EQ(topology.getCodeForString(30), 3u) << "codes stay without a reset";
    EXPECT_EQ(topology.getStringForCode(1), PanelTopology::none);
    EXPECT_EQ(topology.stringCodeLength(), 2u);
    EXPECT_EQ(length.count(), 0);

    // The reset closes the gap: 30 gets 1, 40 gets 2 and so on up to 100 with 8, which brings the
    // width back to one digit.
    topology.getStringCodes(true);
    EXPECT_EQ(topology.getCodeForString(30), 1u);
    EXPECT_EQ(topology.getCodeForString(100), 8u);
    ASSERT_EQ(length.count(), 1);
    EXPECT_EQ(length.takeFirst().at(0).toUInt(), 1u);

    // Closing keeps the numbering going.
    topology.onProjectClosed();
    addString(7, 1, PanelInterface(0, 0));
    // Code 8 was the last one given before the close, so the new string gets 9 despite its lower
    // id.
    EXPECT_EQ(topology.getCodeForString(7), 9u);
}

TEST_F(PanelTopologyCountsTest, CodesOrderByTrunkPortAndOutput)
{
    addString(1, 1, PanelInterface(9, 0));
    addString(2, 1, PanelInterface(5, 2));
    addString(3, 1, PanelInterface(3, 2));
    addString(4, 1, PanelInterface(3, 2));
    addString(5, 1, PanelInterface(0, 0));
    addString(6, 1, PanelInterface(0, 0));
    modify(6, [](Panel& panel) { panel.setFlags(0x04); });
    // Output 9 lies on trunk 1, so string 1 comes last although its port is 0. Strings 3 and 4
    // share an interface and fall back to their ids.
    EXPECT_EQ(codedOrder(), (std::vector<unsigned int>{5, 3, 4, 2, 1}));
    EXPECT_EQ(topology.getCodeForString(6), 0u) << "no supported panel, no code";

    topology.setPlatformDefinition(nullptr);
    // Codes already given do not move by themselves, so the new order shows only after a reset.
    topology.getStringCodes(true);
    EXPECT_EQ(codedOrder(), (std::vector<unsigned int>{5, 1, 3, 4, 2})) << "by port, then output";
}

TEST_F(PanelTopologyCountsTest, CountsPerTrunkInterfaceAndBackupOutput)
{
    topology.setEnabledRedundantLoops(0x1); // outputs 0 and 1 form loop 0
    addString(10, 2, PanelInterface(0, 0));
    // This string sits on output 0 but is reached over the backup path, so with redundancy it
    // counts for output 1.
    addString(20, 3, PanelInterface(0, 0), true);
    addString(30, 1, PanelInterface(1, 0));
    addString(40, 4, PanelInterface(9, 3));

    struct Case {
        char const* name;
        PanelInterface interface;
        bool ignoreRedundancy;
        unsigned int panels;
    };
    // With redundancy, output 1 answers 3 from string 20 and leaves out its own string 30. Without
    // it, output 0 has 2 + 3 = 5 and output 1 has just the 1.
    Case const cases[] = {
        {"primary end", PanelInterface(0, 0), false, 2},
        {"backup end counts the backup strings of the primary", PanelInterface(1, 0), false, 3},
        {"ignoring redundancy on the primary", PanelInterface(0, 0), true, 5},
        {"ignoring redundancy on the backup", PanelInterface(1, 0), true, 1},
        {"port 0 matches every port", PanelInterface(9, 0), false, 4},
        {"another port", PanelInterface(9, 2), false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(topology.interfacePanelCount(c.interface, c.ignoreRedundancy), c.panels);
    }
    EXPECT_EQ(topology.allPanelCount(), 10u);
    EXPECT_EQ(topology.allStringCount(), 4u);
    // Trunk 0 holds 2 + 3 + 1 panels, whichever path they are on.
    EXPECT_EQ(topology.trunkPanelCount(0), 6u);
    EXPECT_EQ(topology.trunkPanelCount(1), 4u);
    EXPECT_EQ(topology.trunkStringCount(1), 1u);
    EXPECT_EQ(topology.interfaceStringCount(PanelInterface(0, 0)), 2u);
    EXPECT_EQ(topology.interfaceStringCount(PanelInterface(9, 3)), 1u);
    EXPECT_EQ(topology.usedTrunks().count(), 2u);
    bitvector const outputs = topology.usedOutputs(0xFFFFFFFFul);
    // The vector reaches just to the highest used output, 9, hence the size of 10.
    EXPECT_EQ(outputs.size(), 10u);
    EXPECT_TRUE(outputs.test(0) && outputs.test(1) && outputs.test(9));
    EXPECT_EQ(topology.usedOutputs(1).count(), 1u);
    EXPECT_EQ(topology.discoveredStrings(PanelInterface(0, 0), false).size(), 2);
    // noOutput works as a wildcard and returns the strings of every output.
    EXPECT_EQ(topology.discoveredStrings(PanelInterface(PanelInterface::noOutput, 0), false).size(), 4);

    topology.setPlatformDefinition(nullptr);
    EXPECT_EQ(topology.interfacePanelCount(PanelInterface(1, 0), false), 1u) << "no platform, no redundancy";
    EXPECT_EQ(topology.trunkPanelCount(0), 0u);
    EXPECT_TRUE(topology.usedTrunks().empty());
}

TEST_F(PanelTopologyCountsTest, SubfixturesSitAtTheFirstSubAddressOfEachPort)
{
    NodeAddress const root = 0x0A0000;
    // One added before its root node is not recorded.
    insert({{49, makePanel(root | 0x02, subKey, 0, 0)}});
    insert({{50, makePanel(root, rootKey, 1, 2)}});
    // Four ports share 256 sub-addresses, 64 each, so the first ones are 1, 65, 129 and 193.
    // Device 55 at 256 lies beyond them.
    insert({{51, makePanel(root | 1, subKey, 0, 0)},
            {52, makePanel(root | 65, subKey, 0, 0)},
            {53, makePanel(root | 129, subKey, 0, 0)},
            {54, makePanel(root | 193, subKey, 0, 0)},
            {55, makePanel(root | 0x100, subKey, 0, 0)}});
    EXPECT_EQ(topology.subfixtureCountForRootNode(50), 4u) << "sub-addresses above 255 are not recorded";
    EXPECT_EQ(topology.subfixtureCountForString(50), 4u);
    EXPECT_EQ(topology.getSubfixtureStringIds(50), (Ids{51, 52, 53, 54}));
    // Port 2 of 4 starts at 1 + 2 * 64 = 129, which is device 53. The `u` suffix matters: it picks
    // the overload taking a panel id, while `root` picks the one taking an address.
    EXPECT_EQ(topology.getSubfixtureStringId(50u, 2, 4), 53u);
    EXPECT_EQ(topology.getSubfixtureStringId(root, 3, 4), 54u);
    // A port count of zero must give none instead of being used to divide the sub-addresses.
    EXPECT_EQ(topology.getSubfixtureStringId(50u, 0, 0), PanelTopology::none);
    EXPECT_EQ(topology.getSubfixtureStringId(77u, 0, 4), PanelTopology::none);
    EXPECT_EQ(topology.allStringCount(), 1u) << "sub-fixture strings are left out";
    EXPECT_EQ(topology.allPanelCount(), 7u);
    EXPECT_EQ(topology.discoveredStrings(PanelInterface(0, 0), true).size(), 7);

    remove({53});
    // The list closes up after a removal, so a position in it is not a port number.
    EXPECT_EQ(topology.getSubfixtureStringIds(50), (Ids{51, 52, 54}));
    EXPECT_EQ(topology.subfixtureCountForRootNode(50), 3u);
    remove({50});
    // Devices 51, 52 and 54 are still there, but their records go with the root node.
    EXPECT_EQ(topology.subfixtureCountForRootNode(50), 0u);
    EXPECT_TRUE(topology.getSubfixtureStringIds(50).isEmpty());
}

// A device whose type changes keeps the sub-fixture records true: a
// sub-fixture that becomes a panel is no longer counted (nor after it goes),
// a panel that becomes a sub-fixture is.
TEST_F(PanelTopologyCountsTest, ATypeChangeMovesTheSubfixtureRecord)
{
    NodeAddress const root = 0x0D0000;
    insert({{80, makePanel(root, rootKey, 1, 2)}});
    // Device 82 is at the first sub-address of a port, yet it is a plain panel and so is not
    // counted.
    insert({{81, makePanel(root | 1, subKey, 0, 0)}, {82, makePanel(root | 65, tile, 0, 0)}});
    EXPECT_EQ(topology.subfixtureCountForRootNode(80), 1u);

    modify(81, [](Panel& panel) { panel.setTemplateKey(tile); });
    EXPECT_EQ(topology.subfixtureCountForRootNode(80), 0u);
    modify(82, [](Panel& panel) { panel.setTemplateKey(subKey); });
    EXPECT_EQ(topology.subfixtureCountForRootNode(80), 1u);
    // Device 81 left the record when its type changed, so removing it must not lower the count a
    // second time.
    remove({81});
    EXPECT_EQ(topology.subfixtureCountForRootNode(80), 1u);
    remove({82});
    EXPECT_EQ(topology.subfixtureCountForRootNode(80), 0u);
}

TEST_F(PanelTopologyCountsTest, RootsWithoutUsablePortsAnswerNothing)
{
    insert({{60, makePanel(0x0B0000, wideRootKey, 0, 0)}, {61, makePanel(0x0B0001, subKey, 0, 0)}});
    insert({{70, makePanel(0x0C0000, portlessRootKey, 0, 0)}, {71, makePanel(0x0C0001, subKey, 0, 0)}});
    EXPECT_TRUE(topology.getSubfixtureStringIds(60).isEmpty());
    EXPECT_TRUE(topology.getSubfixtureStringIds(70).isEmpty());
    EXPECT_TRUE(topology.getSubfixtureStringIds(999).isEmpty());

    PanelTopology withoutPlatform;
    withoutPlatform.init();
    EXPECT_EQ(withoutPlatform.subfixtureCountForRootNode(60), 0u);
    // The record of device 61 is kept even though no list of ids can be made for its root node.
    EXPECT_EQ(topology.subfixtureCountForRootNode(60), 1u);
}

} // namespace

} // namespace PanelTopologyCountsTestCases
