/*
 * Checks how project fixture strings are compared with discovered panel strings and which
 * corrections follow. The first tests compare single strings as plain values and look at runs and
 * scores. The others store fixtures and panels, call validate() and read the association, topology
 * and root node corrections. A link that only the project has is unconfirmed, and one that only
 * the hardware has is missing; applying both kinds edits the stored fixtures in one undoable
 * command. Outside these direct calls validation waits for a timer, whose expiry one test delivers
 * by hand.
 */
#include "topology_corrections_project.h"

#include <appengine/topology_corrections/topology_string_comparison.h>

#include <appengine/topology/panel_string.h>

#include <QAction>
#include <QSignalSpy>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace FixtureTopologyCorrectionsToolTestCases {

using Links = std::set<FixtureLinkDef>;
using Corrections = std::map<unsigned int, NodeAddress>;

FixtureInfo info(quint32 id, FixTemplateKey const& key, NodeAddress address)
{
    FixtureInfo made;
    made.id = id;
    made.key = key;
    made.address = address;
    return made;
}

// Writes each run as C for common or X for differing, then first fixture+count/first panel+count.
// "C1+2/0+2 " means that fixtures 1 and 2 have the addresses of panels 0 and 1. A side without
// members has -1 as its first index, as in "X0+1/-1+0 ".
std::string runsText(TopologyStringComparison const& comparison)
{
    std::string text;
    for (TopologyStringRun const& run : comparison.runs)
        text += (run.common ? "C" : "X") + std::to_string(run.firstFixture) + '+' + std::to_string(run.fixtureCount)
            + '/' + std::to_string(run.firstPanel) + '+' + std::to_string(run.panelCount) + ' ';
    return text;
}

TEST(TopologyStringComparisonTest, RunsAndScoresFollowTheCommonSubsequence)
{
    FixTemplateKey const x{1, 1, 1};
    FixTemplateKey const y{1, 1, 2};
    struct Case {
        char const* name;
        std::vector<NodeAddress> fixtures;
        std::vector<NodeAddress> panels;
        std::vector<FixTemplateKey> panelKeys;
        std::string runs;
        quint32 score;
        bool perfect;
    };
    // The panel types that agree with the fixtures place by place: the loop below gives the
    // fixture at index 2 type y and the others x.
    std::vector<FixTemplateKey> const xxy{x, x, y};
    // A common place scores 2, and a place in a differing run scores 1 if the types there agree.
    // One changed place thus gives 2 + 1 + 2 = 5, or 4 when its types disagree, and three changed
    // places with equal types give 3. When shifted by one, two common places give 4, and the runs
    // with an empty side add nothing.
    Case const cases[] = {
        {"perfect", {1, 2, 3}, {1, 2, 3}, xxy, "C0+3/0+3 ", 6, true},
        {"one changed place, types agree", {1, 9, 3}, {1, 2, 3}, xxy, "C0+1/0+1 X1+1/1+1 C2+1/2+1 ", 5, false},
        {"one changed place, types disagree", {1, 9, 3}, {1, 2, 3}, {x, y, y}, "C0+1/0+1 X1+1/1+1 C2+1/2+1 ", 4,
         false},
        {"nothing in common", {7, 8, 9}, {1, 2, 3}, xxy, "X0+3/0+3 ", 3, false},
        {"shifted by one", {0, 1, 2}, {1, 2, 3}, xxy, "X0+1/-1+0 C1+2/0+2 X-1+0/2+1 ", 4, false},
    };
    for (Case const& c : cases) {
        FixtureStringInfo fixtures;
        for (std::size_t i = 0; i < c.fixtures.size(); ++i)
            fixtures.fixtures.append(info(quint32(i), i == 2 ? y : x, c.fixtures[i]));
        PanelString panels(1);
        for (std::size_t i = 0; i < c.panels.size(); ++i)
            panels.addPanel(PanelStringItem(unsigned(i), c.panels[i], c.panelKeys[i], FixtureClass::Fixture, 0, 0xFFFFFFFF));
        TopologyStringComparison const result = compareTopologyStrings(fixtures, panels);
        EXPECT_EQ(runsText(result), c.runs) << c.name;
        EXPECT_EQ(scoreTopologyComparison(result, fixtures, panels), c.score) << c.name;
        EXPECT_EQ(result.isPerfect(), c.perfect) << c.name;
    }
}

// The shortcut for strings without an address in common gives what the
// table gives them, for every shape of the two strings.
TEST(TopologyStringComparisonTest, DisjointStringsCompareAsTheTableDoes)
{
    FixTemplateKey const x{1, 1, 1};
    // Covers both strings empty, either one empty, equal lengths, and each side being the longer
    // one.
    std::pair<int, int> const sizes[] = {{0, 0}, {0, 3}, {3, 0}, {1, 1}, {4, 4}, {3, 5}, {5, 3}};
    // Fixture addresses start at 100 and panel addresses at 200. With at most five of each they
    // never meet, which is what the shortcut requires.
    for (auto const& [fixtureCount, panelCount] : sizes) {
        FixtureStringInfo fixtures;
        for (int i = 0; i < fixtureCount; ++i)
            fixtures.fixtures.append(info(quint32(i), x, NodeAddress(100 + i)));
        PanelString panels(1);
        for (int j = 0; j < panelCount; ++j)
            panels.addPanel(PanelStringItem(unsigned(j), NodeAddress(200 + j), x, FixtureClass::Fixture, 0, 0xFFFFFFFF));
        TopologyStringComparison shortcut;
        // A leftover run from an earlier use: the shortcut has to replace the runs in the result,
        // since appending would make the texts differ.
        shortcut.runs.push_back(TopologyStringRun{});
        compareDisjointTopologyStrings(std::size_t(fixtureCount), std::size_t(panelCount), shortcut);
        EXPECT_EQ(runsText(shortcut), runsText(compareTopologyStrings(fixtures, panels)))
            << fixtureCount << " fixtures, " << panelCount << " panels";
    }
}

class FixtureTopologyCorrectionsToolTest : public TopologyCorrectionsProjectTest
{
};

TEST_F(FixtureTopologyCorrectionsToolTest, MatchingStringsGiveNoCorrections)
{
    addString({{templateX, address(1)}, {templateX, address(2)}, {templateY, address(3)}});
    addPanelString({{address(1), keyX}, {address(2), keyX}, {address(3), keyY}});
    validate();
    EXPECT_TRUE(topologyCorrections().unconfirmedLinks().empty());
    EXPECT_TRUE(topologyCorrections().missingLinks().empty());
    EXPECT_FALSE(associationCorrections().hasCorrections());
    EXPECT_FALSE(topologyCorrections().action()->isEnabled());
}

TEST_F(FixtureTopologyCorrectionsToolTest, AWrongPanelInAStringIsCorrectedWhenTheTypesAgree)
{
    for (bool const typesAgree : {true, false}) {
        SCOPED_TRACE(typesAgree ? "types agree" : "types disagree");
        // The test framework has already run SetUp() once, so each round first takes that project
        // down and starts with an empty one. The framework's own TearDown() then ends the last
        // round.
        TearDown();
        SetUp();
        std::vector<unsigned int> const a =
            addString({{templateX, address(1)}, {templateX, address(9)}, {templateY, address(3)}});
        addPanelString({{address(1), keyX}, {address(2), typesAgree ? keyX : keyY}, {address(3), keyY}});
        validate();
        // Addresses 1 and 3 hold the two strings together and leave the middle place differing.
        // Fixture a[1] at address 9 faces the panel at address 2 and is sent there if that panel
        // has its type; with keyY nothing is proposed.
        EXPECT_EQ(associationCorrections().corrections(),
                  typesAgree ? (Corrections{{a[1], address(2)}}) : Corrections{});
        // The links through the wrongly associated fixture are unconfirmed;
        // their replacements through the unassociated panel are not links
        // between fixtures.
        EXPECT_EQ(topologyCorrections().unconfirmedLinks(),
                  (Links{FixtureLinkDef{a[0], 255, a[1]}, FixtureLinkDef{a[1], 255, a[2]}}));
        EXPECT_TRUE(topologyCorrections().missingLinks().empty());
        // Errors are asked for by fixture and port. The unconfirmed links leave a[0] and a[1]
        // through port 255; a[2] is only the end of one, so its own port 255 has no error.
        EXPECT_TRUE(topologyCorrections().isError(a[0], 255));
        EXPECT_FALSE(topologyCorrections().isError(a[0], 0));
        EXPECT_FALSE(topologyCorrections().isError(a[2], 255));
    }
}

TEST_F(FixtureTopologyCorrectionsToolTest, TiedDiscoveredStringsLeaveTheProjectStringWithoutAPartner)
{
    // Each discovered string shares one place with the project string and
    // has a panel of the same type at the other: both score 3.
    addString({{templateX, address(7)}, {templateX, address(9)}});
    addPanelString({{address(7), keyX}, {address(2), keyX}});
    addPanelString({{address(5), keyX}, {address(9), keyX}});
    validate();
    // Paired with the first string, the fixture at 9 would move to 2; paired with the second, the
    // one at 7 would move to 5. As neither string is better, neither move is proposed.
    EXPECT_FALSE(associationCorrections().hasCorrections());
}

TEST_F(FixtureTopologyCorrectionsToolTest, LinksOfUnassociatedFixturesAndPanelsAreNotCompared)
{
    // Address 0 means not associated. The project link has no panels at its ends and the hardware
    // link no fixtures, so neither can be looked up on the other side.
    addString({{templateX, 0}, {templateX, 0}});
    addPanelString({{address(5), keyX}, {address(6), keyX}});
    validate();
    EXPECT_TRUE(topologyCorrections().unconfirmedLinks().empty());
    EXPECT_TRUE(topologyCorrections().missingLinks().empty());
}

TEST_F(FixtureTopologyCorrectionsToolTest, AHardwareLinkTheProjectLacksIsMissing)
{
    std::vector<unsigned int> const a = addString({{templateX, address(1)}});
    std::vector<unsigned int> const b = addString({{templateX, address(2)}});
    addPanelString({{address(1), keyX}, {address(2), keyX}});
    validate();
    // The panels are matched to fixtures by address, which turns the cable from address 1 to 2
    // into a link from a[0] to b[0], across two project strings.
    EXPECT_EQ(topologyCorrections().missingLinks(), (Links{FixtureLinkDef{a[0], 255, b[0]}}));
    EXPECT_TRUE(topologyCorrections().action()->isEnabled());

    topologyCorrections().action()->trigger();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0).toStdString(), "Correct Fixture Topology");
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a[0])->nextId(255), b[0]);
    // Applying drops the link from the list and disables the action right away; the validation
    // below then confirms it against the stored project.
    EXPECT_TRUE(topologyCorrections().missingLinks().empty());
    EXPECT_FALSE(topologyCorrections().action()->isEnabled());

    validate();
    EXPECT_TRUE(topologyCorrections().missingLinks().empty()) << "the project now agrees";
    EXPECT_TRUE(topologyCorrections().unconfirmedLinks().empty());
}

TEST_F(FixtureTopologyCorrectionsToolTest, ApplyingCutsUnconfirmedLinksAndMakesMissingOnes)
{
    // The project links A to B; the hardware shows A to C.
    std::vector<unsigned int> const ab = addString({{templateX, address(1)}, {templateX, address(2)}});
    std::vector<unsigned int> const c = addString({{templateX, address(3)}});
    addPanelString({{address(1), keyX}, {address(3), keyX}});
    // B is discovered as well, but in a string of its own. Both ends of the link from A to B are
    // thus known to the hardware, which shows no such link.
    addPanelString({{address(2), keyX}});
    validate();
    EXPECT_EQ(topologyCorrections().unconfirmedLinks(), (Links{FixtureLinkDef{ab[0], 255, ab[1]}}));
    EXPECT_EQ(topologyCorrections().missingLinks(), (Links{FixtureLinkDef{ab[0], 255, c[0]}}));

    QSignalSpy errors(tool.get(), &FixtureTopologyCorrectionsTool::topologyErrorsChanged);
    topologyCorrections().applyAllTopologyCorrections();
    // Cutting and linking share one command. Port 255 of A leads to one fixture at a time, so the
    // link to C takes the place of the one to B.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, ab[0])->nextId(255), c[0]);
    EXPECT_FALSE(topologyCorrections().isError(ab[0], 255));
    // One undo takes back the cut and the new link together, so A leads to B again.
    stack.undo();
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, ab[0])->nextId(255), ab[1]);
}

TEST_F(FixtureTopologyCorrectionsToolTest, RootNodeSubfixturesAreComparedByPosition)
{
    constexpr NodeAddress rootAt = address(0x40);
    // `secondDiscovered` is the type found at position 2, where the project expects subKey;
    // `discoveredRoot` tells whether the root node has a panel itself.
    struct Case {
        char const* name;
        FixTemplateKey secondDiscovered;
        bool discoveredRoot;
        bool needsConfiguring;
    };
    Case const cases[] = {
        {"same types", subKey, true, false},
        {"another type at position 2", otherSubKey, true, true},
        {"root node not discovered", otherSubKey, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        unsigned int const root = addFixture(templateRoot, layer, QPointF(), rootAt);
        std::vector<unsigned int> const subs = addString({{templateSub, 0}, {templateSub, 0}});
        // The sub-fixtures have no addresses of their own; they belong to the root node through
        // its port 0 and count by their place in the string.
        link(root, 0, subs[0]);
        if (c.discoveredRoot)
            addPanelString({{rootAt, rootKey}});
        // The first sub-device has no fixture: the root node's port 0 leads
        // to none on the hardware side.
        addPanelString({{rootAt | 1, subKey}, {rootAt | 2, c.secondDiscovered}});
        validate();
        // The entry exists even in the case where the root node itself was not discovered,
        // otherwise at() would throw.
        RootNodeConfigurationCorrections::Entry const& entry = rootNodeCorrections().entries().at(root);
        // Positions count from 1 and the arrays from 0, so index 1 holds position 2, which the
        // panel at rootAt | 2 fills.
        EXPECT_EQ(entry.expected[0], subKey);
        EXPECT_EQ(entry.expected[1], subKey);
        EXPECT_EQ(entry.discovered[1], c.secondDiscovered);
        // A different type is not enough: in the last case the types differ, but the root node was
        // not discovered, so there is nothing to configure.
        EXPECT_EQ(rootNodeCorrections().needsConfiguring(), c.needsConfiguring);
        EXPECT_TRUE(topologyCorrections().missingLinks().count(FixtureLinkDef{root, 0, none}));
    }
}

TEST_F(FixtureTopologyCorrectionsToolTest, ARootNodeWithoutPortsGivesNoSubfixtureRecords)
{
    unsigned int const portless = addTemplate(makeTemplate(FixTemplateKey{0x0101, 2, 9}, FixtureClass::RootNode));
    constexpr NodeAddress rootAt = address(0x41);
    unsigned int const root = addFixture(portless, layer, QPointF(), rootAt);
    // Sub-devices sit at positions 1 and 2 just as in the test above, so it is the root node's
    // template that keeps them from being recorded.
    addPanelString({{rootAt | 1, subKey}, {rootAt | 2, subKey}});
    validate();
    EXPECT_FALSE(rootNodeCorrections().entries().count(root));
    EXPECT_TRUE(topologyCorrections().missingLinks().empty());
}

TEST_F(FixtureTopologyCorrectionsToolTest, ABurstOfChangesGivesOneValidation)
{
    std::vector<unsigned int> const a = addString({{templateX, address(1)}, {templateX, address(9)}});
    addPanelString({{address(1), keyX}, {address(2), keyX}});
    fixtures->onProjectOpened();
    // The signal serves as a count of validations run from here on.
    QSignalSpy errors(tool.get(), &FixtureTopologyCorrectionsTool::topologyErrorsChanged);
    // The discovered panels started the validation timer.
    int const timer = tool->validationTimerId();
    ASSERT_NE(timer, -1);
    // Three separate triggers arrive while a validation is pending: opening the project, the
    // topology's signal and a direct request. The unchanged timer id shows that they neither add a
    // timer nor push the pending one back.
    tool->onProjectOpened();
    emit topology.changed();
    tool->setDirty();
    EXPECT_EQ(tool->validationTimerId(), timer) << "a pending validation is not restarted";

    // Sending the event with the tool's timer id runs the validation inside this call, without
    // waiting for the interval.
    QTimerEvent event(timer);
    QCoreApplication::sendEvent(tool.get(), &event);
    EXPECT_EQ(errors.count(), 1);
    // -1 means that no validation is pending; the tool has to reset it, or later changes would be
    // taken as already covered.
    EXPECT_EQ(tool->validationTimerId(), -1);
    EXPECT_EQ(associationCorrections().corrections(), (Corrections{{a[1], address(2)}}));

    // Changing a fixture alone starts nothing; removing one drops its
    // correction at once and starts a validation.
    tool->onFixtureArrayChange(changeFixture(a[0], [](Fixture& fixture) { fixture.setPosition(QPointF(5, 5)); }));
    EXPECT_EQ(tool->validationTimerId(), -1);
    Archive::ArrayChange<Fixture> removal;
    // The fixture stays stored and its removal is only reported, so the tool has to act on the
    // change itself.
    removal.removed.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a[1]));
    tool->onFixtureArrayChange(removal);
    EXPECT_FALSE(associationCorrections().hasCorrections());
    EXPECT_NE(tool->validationTimerId(), -1);
}

TEST_F(FixtureTopologyCorrectionsToolTest, ClosingTheProjectEmptiesTheCorrections)
{
    addString({{templateX, address(1)}, {templateX, address(9)}});
    addPanelString({{address(1), keyX}, {address(2), keyX}});
    validate();
    // Makes sure there is something to empty; without these two checks the ones after closing
    // could pass on stores that were never filled.
    ASSERT_TRUE(associationCorrections().hasCorrections());
    ASSERT_FALSE(topologyCorrections().unconfirmedLinks().empty());
    tool->onProjectClosed();
    EXPECT_FALSE(topologyCorrections().action()->isEnabled());
    EXPECT_FALSE(associationCorrections().hasCorrections());
    EXPECT_TRUE(topologyCorrections().unconfirmedLinks().empty());
    EXPECT_FALSE(NotificationController::exists(AssociationCorrections::repairTopologyNotificationId));
}

} // namespace FixtureTopologyCorrectionsToolTestCases
