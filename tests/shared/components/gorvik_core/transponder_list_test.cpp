/*
 * Checks how a TransponderList passes a signal to its connected members, with or without a key,
 * while members join, leave, change key or are destroyed, even in the middle of a fan-out. Each
 * Recorder appends "index:number" to a vector shared with the fixture and then runs an optional
 * action, which is how a test changes the list from inside a call. The expected vectors therefore
 * state both who was called and in what order.
 */
#include <gorvik_core/transponder.h>
#include <gorvik_core/transponder_list.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Carries a number that tells one fan-out from the next in the recorded calls.
struct Numbered : Transponder::Signal
{
    explicit Numbered(int n) : number(n) {}
    int number;
};

// Records its index and the signal's number, then runs its action.
class Recorder : public Transponder
{
public:
    // Keeps a reference to the caller's vector, which must outlive the recorder.
    Recorder(int index, std::vector<std::string>& calls) : m_index(index), m_calls(calls) {}

    void test(Signal const& signal) override
    {
        // A signal of another type is still recorded, with "?" in place of the number.
        auto const* numbered = dynamic_cast<Numbered const*>(&signal);
        m_calls.push_back(std::to_string(m_index) + ":" + (numbered ? std::to_string(numbered->number) : "?"));
        // The call is recorded first and the action comes last, because the action may destroy
        // this recorder; no member may be touched after it returns.
        if (action)
            action();
    }

    std::function<void()> action;

private:
    int m_index;
    std::vector<std::string>& m_calls;
};

using Calls = std::vector<std::string>;

// Members in one array, so that their addresses ascend with their index.
class TransponderListTest : public ::testing::Test
{
public:
    static constexpr int kCount = 4;

    TransponderListTest()
    {
        for (int i = 0; i < kCount; ++i)
            m_members[i].emplace(i, m_calls);
    }
    ~TransponderListTest() override
    {
        // The members refer to m_calls and may still be connected to m_list, so they go while both
        // are alive.
        for (auto& member : m_members)
            member.reset();
    }

    // Must not be called for a member that was reset and not emplaced again, as the optional is
    // then empty.
    Recorder& member(int i) { return *m_members[i]; }
    // Joins member i to the list (when not in it yet) with the key.
    void join(int i, unsigned int key)
    {
        // Connecting comes first because setKey has no effect on a member the list does not hold.
        member(i).connect(m_list);
        m_list.setKey(member(i), key);
    }
    Calls signal(int number)
    {
        // Clearing first makes the returned copy hold this fan-out's calls alone.
        m_calls.clear();
        m_list.signal(Numbered(number));
        return m_calls;
    }
    Calls signalFor(unsigned int key, int number)
    {
        m_calls.clear();
        m_list.signal(Numbered(number), key);
        return m_calls;
    }

    TransponderList m_list;
    Calls m_calls;
    std::optional<Recorder> m_members[kCount];
};

TEST_F(TransponderListTest, FansOutInAddressOrderOncePerMember)
{
    EXPECT_EQ(signal(1), Calls{});
    // Connects out of order and member 2 twice; the result must still follow the addresses, with
    // one call each.
    for (int i : {2, 0, 3, 1, 2})
        member(i).connect(m_list);
    EXPECT_EQ(signal(7), (Calls{"0:7", "1:7", "2:7", "3:7"}));

    struct Other : Transponder::Signal {};
    m_calls.clear();
    m_list.signal(Other());
    EXPECT_EQ(m_calls, (Calls{"0:?", "1:?", "2:?", "3:?"}));
}

TEST_F(TransponderListTest, DisconnectedAndDestroyedMembersAreNotCalled)
{
    for (int i = 0; i < kCount; ++i)
        member(i).connect(m_list);
    // The second disconnect must do nothing, and member 2 is destroyed while still connected,
    // which has to take it off the list.
    member(1).disconnect();
    member(1).disconnect();
    m_members[2].reset();
    EXPECT_EQ(signal(1), (Calls{"0:1", "3:1"}));
}

TEST_F(TransponderListTest, MembersMayLeaveDuringTheFanOut)
{
    struct Case
    {
        char const* name;
        int actor;
        std::function<void(TransponderListTest&)> action;
        Calls first;
        Calls second;
    };
    // A member removed before its turn misses the signal, while one removed after its turn has
    // already been recorded: with actor 2 removing member 0, the first round still begins with
    // "0:1". The action runs again in the second round if its actor is still connected, where it
    // finds nothing left to remove.
    Case const cases[] = {
        {"disconnects itself", 1, [](TransponderListTest& t) { t.member(1).disconnect(); },
         {"0:1", "1:1", "2:1", "3:1"}, {"0:2", "2:2", "3:2"}},
        {"destroys itself", 1, [](TransponderListTest& t) { t.m_members[1].reset(); },
         {"0:1", "1:1", "2:1", "3:1"}, {"0:2", "2:2", "3:2"}},
        {"the last disconnects itself", 3, [](TransponderListTest& t) { t.member(3).disconnect(); },
         {"0:1", "1:1", "2:1", "3:1"}, {"0:2", "1:2", "2:2"}},
        {"removes the next member", 1, [](TransponderListTest& t) { t.member(2).disconnect(); },
         {"0:1", "1:1", "3:1"}, {"0:2", "1:2", "3:2"}},
        {"removes an earlier member", 2, [](TransponderListTest& t) { t.member(0).disconnect(); },
         {"0:1", "1:1", "2:1", "3:1"}, {"1:2", "2:2", "3:2"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kCount; ++i) {
            // Replacing a member destroys the old one, which drops both its connection and the
            // action of the previous case.
            m_members[i].emplace(i, m_calls);
            member(i).connect(m_list);
        }
        member(c.actor).action = [this, &c] { c.action(*this); };
        EXPECT_EQ(signal(1), c.first);
        EXPECT_EQ(signal(2), c.second);
    }
}

TEST_F(TransponderListTest, MemberAddedDuringTheFanOutIsCalledWhenItSortsAfter)
{
    member(1).connect(m_list);
    member(2).connect(m_list);
    // With member 1 being called, member 0 sorts before it and waits for the next signal, while
    // member 3 sorts after it and is reached in this one. Connecting member 1 again earns it no
    // second call.
    member(1).action = [this] {
        member(0).connect(m_list);
        member(3).connect(m_list);
        member(1).connect(m_list);
    };
    EXPECT_EQ(signal(1), (Calls{"1:1", "2:1", "3:1"}));
    EXPECT_EQ(signal(2), (Calls{"0:2", "1:2", "2:2", "3:2"}));
}

TEST_F(TransponderListTest, ConnectingToAnotherListLeavesTheFirst)
{
    TransponderList other;
    member(0).connect(m_list);
    member(0).connect(other);
    EXPECT_EQ(signal(1), Calls{});
    // Sent directly, so m_calls is not cleared here; the signal just before left it empty.
    other.signal(Numbered(2));
    EXPECT_EQ(m_calls, Calls{"0:2"});
    // The local list is destroyed before the fixture's members, so the member leaves it first.
    member(0).disconnect();
}

TEST_F(TransponderListTest, KeyedSignalsReachTheirKeyAndTheUnkeyedMembersInAddressOrder)
{
    // Members 0 and 2 get key 5, member 3 gets key 6, and member 1 stays without a key, so it
    // hears every keyed signal.
    join(0, 5);
    member(1).connect(m_list);
    join(2, 5);
    join(3, 6);
    struct Case
    {
        char const* name;
        unsigned int key;
        Calls expected;
    };
    Case const cases[] = {
        {"key 5", 5, {"0:1", "1:1", "2:1"}},
        {"key 6", 6, {"1:1", "3:1"}},
        {"a key nobody joined", 7, {"1:1"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(signalFor(c.key, 1), c.expected);
    }
    EXPECT_EQ(signal(2), (Calls{"0:2", "1:2", "2:2", "3:2"})) << "a plain signal reaches every member";

    join(2, 6);
    EXPECT_EQ(signalFor(5, 3), (Calls{"0:3", "1:3"})) << "a new key moves the member";
    member(3).connect(m_list);
    EXPECT_EQ(signalFor(5, 4), (Calls{"0:4", "1:4"})) << "connecting again keeps the key";
    // Leaving drops key 6, so member 3 now hears key 5 as a member without a key.
    member(3).disconnect();
    member(3).connect(m_list);
    EXPECT_EQ(signalFor(5, 5), (Calls{"0:5", "1:5", "3:5"})) << "a member that joins again has no key";
    TransponderList other;
    // Member 0 is held by m_list, so this call must neither move it nor disturb its key there.
    other.setKey(member(0), 5);
    EXPECT_EQ(signalFor(5, 6), (Calls{"0:6", "1:6", "3:6"})) << "another list cannot key a member it does not hold";
    // This leaves member 2, now of key 6, and member 3 without a key; only the latter hears key 5.
    member(0).disconnect();
    member(1).disconnect();
    EXPECT_EQ(signalFor(5, 7), (Calls{"3:7"}));
}

TEST_F(TransponderListTest, KeyedMembersMayComeAndGoDuringAKeyedFanOut)
{
    // Member 1 acts once, in the first fan-out; members 1 and 3 are of key 9, 2 has no key.
    struct Case
    {
        char const* name;
        std::function<void(TransponderListTest&)> action;
        Calls first;
        Calls second;
    };
    // Where a case empties its key, no member of key 9 is left halfway through the fan-out, yet
    // member 2, without a key, must still get its turn. A member 3 moved to key 8 is passed over
    // at once, and a member 0 added behind the current position waits for the second signal.
    Case const cases[] = {
        {"destroys itself", [](TransponderListTest& t) { t.m_members[1].reset(); },
         {"1:1", "2:1", "3:1"}, {"2:2", "3:2"}},
        {"empties its key", [](TransponderListTest& t) { t.member(3).disconnect(); t.m_members[1].reset(); },
         {"1:1", "2:1"}, {"2:2"}},
        {"removes the next member of the key", [](TransponderListTest& t) { t.member(3).disconnect(); },
         {"1:1", "2:1"}, {"1:2", "2:2"}},
        {"moves the next member to another key", [](TransponderListTest& t) { t.join(3, 8); },
         {"1:1", "2:1"}, {"1:2", "2:2"}},
        {"adds a member of the key before itself", [](TransponderListTest& t) { t.join(0, 9); },
         {"1:1", "2:1", "3:1"}, {"0:2", "1:2", "2:2", "3:2"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kCount; ++i)
            m_members[i].emplace(i, m_calls);
        join(1, 9);
        member(2).connect(m_list);
        join(3, 9);
        bool acted = false;
        member(1).action = [this, &c, &acted] {
            if (acted)
                return;
            // Set before the action, since the action may destroy member 1 together with this
            // lambda and its captures.
            acted = true;
            c.action(*this);
        };
        EXPECT_EQ(signalFor(9, 1), c.first);
        EXPECT_EQ(signalFor(9, 2), c.second);
    }
}

} // namespace
