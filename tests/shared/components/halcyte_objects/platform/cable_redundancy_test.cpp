#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/platform/loopback_cable_redundancy.h>
#include <halcyte_objects/platform/redundancy_connection.h>

#include <marking_translator.h>
#include "test_platforms.h"

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {

using State = CableRedundancyState;

std::set<PanelInterface> outputs(std::initializer_list<quint32> indices)
{
    std::set<PanelInterface> set;
    for (quint32 index : indices)
        set.insert(PanelInterface(index, 0));
    return set;
}

TEST(LoopbackCableRedundancy, StateOfOneInterfaceFromItsReceivers)
{
    struct Case {
        char const* name;
        PanelInterface tx;
        std::set<PanelInterface> rx;
        State expected;
    };
    Case const cases[] = {
        {"even to its partner", {0, 0}, outputs({1}), State::Loop},
        {"odd to its partner", {1, 0}, outputs({0}), State::Loop},
        {"odd to the next pair", {1, 0}, outputs({2}), State::IncorrectLoop},
        {"received on itself", {3, 0}, outputs({3}), State::IncorrectLoop},
        {"received nowhere", {4, 0}, {}, State::NoLoop},
        {"received twice", {4, 0}, outputs({5, 6}), State::OneToMany},
        {"partner behind units of both ends", {6, 2}, {PanelInterface(7, 5)}, State::Loop},
        {"one output through two units", {6, 0}, {PanelInterface(7, 0), PanelInterface(7, 1)}, State::OneToMany},
        {"high pair of indices", {0xFFFFFFFD, 0}, outputs({0xFFFFFFFC}), State::Loop},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoopbackCableRedundancy::getLoopbackCableRedundancyState(c.tx, c.rx), c.expected);
        ChannelLoopState loopState;
        loopState.insert(c.tx);
        for (PanelInterface const& rx : c.rx)
            loopState.insert(c.tx, rx);
        EXPECT_EQ(LoopbackCableRedundancy::getLoopbackCableRedundancyState(c.tx, loopState), c.expected);
    }
}

TEST(LoopbackCableRedundancy, InterfaceMissingFromTheLoopStateHasNoLoop)
{
    ChannelLoopState loopState;
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    EXPECT_EQ(LoopbackCableRedundancy::getLoopbackCableRedundancyState(PanelInterface(2, 0), loopState),
              State::NoLoop);
    EXPECT_EQ(LoopbackCableRedundancy::getLoopbackCableRedundancyState(PanelInterface(0, 1), loopState),
              State::NoLoop);
}

TEST(LoopbackCableRedundancy, LoopStateIsWhatBothInterfacesAgreeOn)
{
    ChannelLoopState loopState;
    // Loop 0 correct both ways.
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loopState.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    // Loop 1: 2 is looped, 3 reports nothing: the two disagree.
    loopState.insert(PanelInterface(2, 0), PanelInterface(3, 0));
    loopState.insert(PanelInterface(3, 0));
    // Loop 2: both received twice.
    loopState.insert(PanelInterface(4, 0), PanelInterface(5, 0));
    loopState.insert(PanelInterface(4, 0), PanelInterface(6, 0));
    loopState.insert(PanelInterface(5, 0), PanelInterface(4, 0));
    loopState.insert(PanelInterface(5, 0), PanelInterface(7, 0));
    // Loop 3 only behind a data-distribution unit, which a loop does not look at.
    loopState.insert(PanelInterface(6, 1), PanelInterface(7, 0));

    struct Case {
        unsigned int loop;
        State expected;
    };
    Case const cases[] = {{0, State::Loop},      {1, State::IncorrectLoop}, {2, State::OneToMany},
                          {3, State::NoLoop},    {4, State::NoLoop}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.loop);
        EXPECT_EQ(LoopbackCableRedundancy::getLoopbackCableRedundancyState(c.loop, loopState), c.expected);
    }
}

TEST(RedundancyConnection, PermutationsAreOneConnectionSeenFromBothEnds)
{
    struct Case {
        char const* name;
        RedundancyConnectionEntry a;
        RedundancyConnectionEntry b;
        bool expected;
    };
    Case const cases[] = {
        {"a loop from both ends", {0, {State::Loop, {1}}}, {1, {State::Loop, {0}}}, true},
        {"states differ", {0, {State::Loop, {1}}}, {1, {State::IncorrectLoop, {0}}}, false},
        {"one-to-many from two ends", {4, {State::OneToMany, {5, 6}}}, {6, {State::OneToMany, {4, 5}}}, true},
        {"other ends", {0, {State::IncorrectLoop, {3}}}, {1, {State::IncorrectLoop, {2}}}, false},
        {"nothing received by either", {0, {State::NoLoop, {}}}, {1, {State::NoLoop, {}}}, false},
        {"the same entry", {2, {State::NoLoop, {}}}, {2, {State::NoLoop, {}}}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPermutation(c.a, c.b), c.expected);
        EXPECT_EQ(isPermutation(c.b, c.a), c.expected);
    }
}

TEST(RedundancyConnection, RemovingPermutationsKeepsTheSmallestTransmitter)
{
    struct Case {
        char const* name;
        RedundancyConnections input;
        RedundancyConnections expected;
    };
    Case const cases[] = {
        {"a loop from both ends",
         {{0, {State::Loop, {1}}}, {1, {State::Loop, {0}}}},
         {{0, {State::Loop, {1}}}}},
        {"differing states stay",
         {{0, {State::Loop, {1}}}, {1, {State::IncorrectLoop, {0}}}},
         {{0, {State::Loop, {1}}}, {1, {State::IncorrectLoop, {0}}}}},
        {"three ends of one connection",
         {{2, {State::OneToMany, {3, 4}}}, {3, {State::OneToMany, {2, 4}}}, {4, {State::OneToMany, {2, 3}}}},
         {{2, {State::OneToMany, {3, 4}}}}},
        {"two loops interleaved",
         {{0, {State::IncorrectLoop, {3}}},
          {1, {State::IncorrectLoop, {2}}},
          {2, {State::IncorrectLoop, {1}}},
          {3, {State::IncorrectLoop, {0}}}},
         {{0, {State::IncorrectLoop, {3}}}, {1, {State::IncorrectLoop, {2}}}}},
        {"empty", {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RedundancyConnections connections = c.input;
        removePermutations(connections);
        EXPECT_EQ(connections, c.expected);
    }
}

TEST(RedundancyConnection, ReceiversAreNamedByThePlatform)
{
    MarkingTranslator const translator;
    PlainTestPlatform const platform;
    EXPECT_EQ((RedundancyConnection{State::OneToMany, {2, 0}}.rxNames(platform)), QStringLiteral("1, 3"));
    EXPECT_EQ((RedundancyConnection{State::Loop, {9}}.rxNames(platform)), QStringLiteral("10"));
    EXPECT_EQ((RedundancyConnection{State::NoLoop, {}}.rxNames(platform)),
              MarkingTranslator::marked("QObject", QStringLiteral("No connection")));
}

TEST(RedundancyConnection, ErrorTextsAreUntranslated)
{
    MarkingTranslator const translator;
    struct Case {
        quint8 state;
        char const* text;
    };
    Case const cases[] = {
        {0, "Loop detected while redundancy disabled"},
        {1, "No loops detected while redundancy enabled"},
        {2, "Incorrect loop connection"},
        {3, "One-to-many connections"},
        {4, ""},
        {255, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(QString(RedundancyConnection{State(c.state), {}}.errorText()), QLatin1String(c.text));
    }
}

} // namespace
