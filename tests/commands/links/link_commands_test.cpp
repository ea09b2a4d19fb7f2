/*
 * Checks commands that rewire fixtures or move them to other z values and layers. Accepted
 * commands are asked through prepare() and then taken through run, undo and redo by the base
 * class, which compares a captured state such as the text from links(). The installed topology is
 * a copy read from the committed fixtures, so links made by a test must be followed by resync()
 * before a command is prepared.
 */
#include "linked_project.h"

#include <commands/links/correct_topology_command.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/links/reverse_topology_command.h>
#include <commands/links/send_fixtures_to_back_command.h>
#include <commands/links/send_fixtures_to_layer_command.h>
#include <commands/links/set_fixture_topology_command.h>
#include <commands/links/unlink_fixtures_command.h>

#include <list>
#include <set>
#include <tuple>
#include <vector>

namespace LinkCommandsTestCases {

using Link = std::tuple<unsigned int, quint8, unsigned int>;

// Eight fixtures on one layer, ids 0 to 7, linked as each case asks; 0 and
// 6 are root nodes with four numbered ports, the others panels.
class LinkCommandsTest : public LinkedProjectTest
{
protected:
    void SetUp() override
    {
        LinkedProjectTest::SetUp();
        unsigned int const panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
        unsigned int const rootType =
            addTemplate(makeTemplate(FixTemplateKey(1, 2, 1), FixtureClass::RootNode, 10, 4));
        layer = addLayer();
        otherLayer = addLayer();
        for (unsigned int i = 0; i < 8; ++i)
            addFixture(i == 0 || i == 6 ? rootType : panelType, layer, QPointF(10 * i, 0));
    }

    // resync() also runs for an empty list, which the table tests need: they clear the old links
    // just before, and the topology must see that too.
    void linkAll(std::vector<Link> const& initial)
    {
        for (auto const& [from, port, to] : initial)
            link(from, port, to);
        resync();
    }

    // Runs a command that must be accepted and checks its undo and redo;
    // returns the links after its first run.
    std::string runLinks(ArchiveCommand& command)
    {
        EXPECT_TRUE(command.prepare());
        runUndoRedo(command, [&] { return links(); });
        return links();
    }

    unsigned int layer = 0;
    unsigned int otherLayer = 0;
};

TEST_F(LinkCommandsTest, SetTopologyChainsInListOrder)
{
    struct Case {
        char const* name;
        std::vector<Link> initial;
        std::list<quint32> order;
        // Output port of the first fixture in the list; the later ones use 255. Order 0, 1, 2 with
        // port 2 gives 0-2>1 and 1>2.
        quint8 port;
        char const* expected; // null: refused
    };
    // A fixture after the first is entered from the one before it in the list, so a link into it
    // from elsewhere is cut, be it 5>1 or 6-3>1. The ends stay connected to the outside: 4>0 and
    // 1>3 survive. A link from the last back to the first goes, as it would close a loop.
    Case const cases[] = {
        // C links back to A, and B's predecessor lies outside the list.
        {"FromPortCutsLoopAndOutsidePredecessor", {{2, 255, 0}, {5, 255, 1}}, {0, 1, 2}, 2, "0-2>1 1>2"},
        {"PredecessorInsideListIsRelinked", {{2, 255, 1}}, {0, 1, 2}, 255, "0>1 1>2"},
        {"LastKeepsLinkOutOfList", {{1, 255, 3}}, {0, 1}, 255, "0>1 1>3"},
        {"FirstKeepsLinkIntoIt", {{4, 255, 0}}, {0, 1}, 255, "0>1 4>0"},
        {"SubFixtureLinkIntoMemberIsCut", {{6, 3, 1}}, {0, 1}, 255, "0>1"},
        {"AlreadyChainedIsRefused", {{0, 255, 1}, {1, 255, 2}}, {0, 1, 2}, 255, nullptr},
        {"OneFixtureIsRefused", {}, {0}, 255, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlinks the ports the table uses, since the cases share one project and a refused case
        // leaves its links behind. A case with a different port needs it added here.
        edit([&] {
            for (unsigned int i = 0; i < 8; ++i)
                for (quint8 port : {quint8(2), quint8(3), quint8(255)})
                    modFixture(i)->setNextId(0xFFFFFFFF, port);
        });
        linkAll(c.initial);
        SetFixtureTopologyCommand command(c.order, c.port);
        if (!c.expected) {
            EXPECT_FALSE(command.prepare());
            continue;
        }
        EXPECT_EQ(runLinks(command), c.expected);
    }
}

TEST_F(LinkCommandsTest, SetTopologyWithoutInstalledTopologyIsRefused)
{
    HalcyteOperations::setFixtureTopology(nullptr);
    SetFixtureTopologyCommand command({0, 1}, 255);
    EXPECT_FALSE(command.prepare());
    EXPECT_FALSE(command.errorMessage());
}

TEST_F(LinkCommandsTest, ReverseTurnsTheRunAround)
{
    // In the first case 0>1>2>3>4>5 becomes 0>4>3>2>1>5: the links inside the run turn round, the
    // predecessor leads to the old last fixture and the old first leads to the successor. A root
    // node keeps its port, 3, and a closed chain loses its closing link.
    struct Case {
        char const* name;
        std::vector<Link> initial;
        unsigned int first;
        // Must be reachable by following the links from first: with 1>2 stored, a run from 2 to 1
        // is refused.
        unsigned int last;
        char const* expected; // null: refused
    };
    // P = 0, A to D = 1 to 4, N = 5.
    Case const cases[] = {
        {"BetweenPredecessorAndSuccessor",
         {{0, 255, 1}, {1, 255, 2}, {2, 255, 3}, {3, 255, 4}, {4, 255, 5}}, 1, 4, "0>4 2>1 3>2 4>3 1>5"},
        {"RootPortLeadsToNewFirst", {{0, 3, 1}, {1, 255, 2}}, 1, 2, "0-3>2 2>1"},
        // Sorted as stored: fixture order, then port.
        {"ClosedChainStaysOpen", {{1, 255, 2}, {2, 255, 3}, {3, 255, 1}}, 1, 3, "2>1 3>2"},
        {"SingleFixtureIsRefused", {{0, 255, 1}}, 1, 1, nullptr},
        {"UnreachedLastIsRefused", {{1, 255, 2}}, 2, 1, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            for (unsigned int i = 0; i < 8; ++i)
                for (quint8 port : {quint8(3), quint8(255)})
                    modFixture(i)->setNextId(0xFFFFFFFF, port);
        });
        linkAll(c.initial);
        ReverseTopologyCommand command(c.first, c.last);
        if (!c.expected) {
            EXPECT_FALSE(command.prepare());
            continue;
        }
        std::string const after = runLinks(command);
        // The stored text lists links in fixture order: compare as sets.
        auto const split = [](std::string const& text) {
            // A multiset keeps repeats, so a link listed twice would not match. The last part has
            // no space after it; taking the text's length as its end moves start past it and ends
            // the loop.
            std::multiset<std::string> parts;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find(' ', start);
                if (end == std::string::npos)
                    end = text.size();
                parts.insert(text.substr(start, end - start));
                start = end + 1;
            }
            return parts;
        };
        EXPECT_EQ(split(after), split(c.expected));
    }
}

TEST_F(LinkCommandsTest, CorrectionMakesAndCutsWithMadeLinkWinning)
{
    linkAll({{0, 255, 1}, {2, 255, 3}, {4, 2, 5}});
    std::set<FixtureLinkDef> const cut = {{0, 255, 1}, {2, 255, 3}};
    // Port 255 of fixture 0 is in both sets and ends up leading to 6, while 2>3 is just cut. Links
    // are kept per port, so the new one on port 3 of fixture 4 leaves 4-2>5 alone.
    std::set<FixtureLinkDef> const make = {{0, 255, 6}, {4, 3, 7}};
    CorrectTopologyCommand command(cut, make);
    // The cut of 0's output gives way to the link made there.
    EXPECT_EQ(runLinks(command), "0>6 4-2>5 4-3>7");

    CorrectTopologyCommand nothing({}, {});
    EXPECT_FALSE(nothing.prepare());
}

TEST_F(LinkCommandsTest, UnlinkRemovesOneLinkPerFixture)
{
    linkAll({{0, 255, 1}, {0, 2, 3}, {4, 255, 5}});
    UnlinkFixturesCommand command;
    // The first link added for a fixture counts, so 0-2>3 goes and 0>1 stays.
    command.addLink(0, 2);
    command.addLink(0, 255); // a second line of fixture 0: ignored
    command.addLink(4, 255);
    EXPECT_EQ(runLinks(command), "0>1");

    UnlinkFixturesCommand empty;
    EXPECT_FALSE(empty.prepare());
}

TEST_F(LinkCommandsTest, SendToBackGoesBelowTheLowestOnce)
{
    edit([&] {
        for (unsigned int i = 0; i < 3; ++i)
            modFixture(i)->setZValue(qint32(i));
    });
    minFixtureZValue = 0;
    auto const zValues = [&] {
        std::vector<qint32> values;
        for (unsigned int i = 0; i < 3; ++i)
            values.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, i)->zValue());
        return values;
    };

    SendFixturesToBackCommand command(ids({1, 2}));
    // The constructor has already taken the new z value, 0 - 1 = -1, before prepare() is called;
    // both fixtures get that same value.
    EXPECT_EQ(minFixtureZValue, -1);
    ASSERT_TRUE(command.prepare());
    runUndoRedo(command, zValues);
    EXPECT_EQ(zValues(), (std::vector<qint32>{0, -1, -1}));
    command.undo();
    EXPECT_EQ(minFixtureZValue, -1) << "undo does not raise the lowest value again";

    // Fixtures already one below the lowest do not change; unknown ids are skipped.
    edit([&] { modFixture(0)->setZValue(-2); });
    // The next value would be -1 - 1 = -2, where fixture 0 already lies, so nothing changes and
    // the counter keeps -1.
    SendFixturesToBackCommand refused(ids({0, 100}));
    EXPECT_FALSE(refused.prepare());
    EXPECT_EQ(minFixtureZValue, -1);
    minFixtureZValue = 0;
}

TEST_F(LinkCommandsTest, SendToLayerMovesOnlyFixturesOnOtherLayers)
{
    // Moving a fixture by hand takes three changes: its own layer id, the old layer's set and the
    // new layer's set.
    edit([&] {
        modFixture(1)->setLayerId(otherLayer);
        Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layer, Archive::CurrentDatabase))
            ->removeFixture(1);
        Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, otherLayer, Archive::CurrentDatabase))
            ->addFixture(1);
    });
    auto const layers = [&] {
        return snapshot({Halcyte::FIXTURE_ARRAY_ID, Halcyte::LAYER_ARRAY_ID});
    };
    SendFixturesToLayerCommand command(ids({0, 1}), otherLayer);
    ASSERT_TRUE(command.prepare());
    // Fixture 1 is already on the target layer, so fixture 0 is the one entry. After the run both
    // are there, and the same request is refused.
    EXPECT_EQ(command.fixtureLayers().size(), 1u);
    runUndoRedo(command, layers);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 0)->layerId(), otherLayer);
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, otherLayer)->fixtures().count(0), 1u);
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().count(0), 0u);

    SendFixturesToLayerCommand same(ids({0, 1}), otherLayer);
    EXPECT_FALSE(same.prepare());
}

} // namespace LinkCommandsTestCases
