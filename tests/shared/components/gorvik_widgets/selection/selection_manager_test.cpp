/*
 * Checks a selection manager that keeps one bit set per array and reports changes as a pair of
 * deselected and selected ids. Selections are changed one id at a time, by bit set, or directly
 * without a report. Between lock() and the matching unlock() changes are collected, and only the
 * net difference is emitted. RecordingManager writes down the hooks and a signal spy the
 * emissions; both are compared as text in the form of idChangeSetText().
 */
#include "id_change_set_printer.h"

#include <gorvik_widgets/selection/selection_manager.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace SelectionManagerTestCases {

namespace {

constexpr unsigned int kFixtures = 1; // capacity 16
constexpr unsigned int kGroups = 4;   // capacity 8
// Stands for "none" or "any", depending on the call: select() ignores it, clear() takes it as
// every array, and isSelected() takes it as a question whether the array has any selected id.
constexpr unsigned int NoId = 0xFFFFFFFFu;

using Flags = SelectionManager::Flags;

class RecordingManager : public SelectionManager
{
public:
    RecordingManager()
        : SelectionManager({{kFixtures, 16}, {kGroups, 8}}, nullptr)
    {
    }

    // Hook calls in the order they came, so that a test can check the sequence as well as the
    // content.
    QStringList calls;

protected:
    void holdBegan() override { calls << QStringLiteral("began"); }
    void holdEnded() override { calls << QStringLiteral("ended"); }
    void aboutToEmitChange(IdChangeSet const& deselected, IdChangeSet const& selected) override
    {
        // Records empty sets too. The hook runs at the end of a hold even when nothing changed in
        // effect and no signal follows.
        calls << QStringLiteral("about -%1 +%2").arg(idChangeSetText(deselected), idChangeSetText(selected));
    }
};

// The default size matches the capacity of kFixtures. The bits must be below size.
bitvector ids(std::initializer_list<unsigned int> bits, std::size_t size = 16)
{
    bitvector out(size);
    for (unsigned int bit : bits)
        out.set(bit);
    return out;
}

QString selectionText(SelectionManager const& manager, unsigned int arrayId)
{
    QStringList out;
    for (std::size_t id : make_bitvector_range(manager.getSelection(arrayId)))
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// Each emission as "-deselected +selected", joined by " | ".
QString emitted(QSignalSpy const& spy)
{
    QStringList out;
    for (QList<QVariant> const& args : spy)
        out << QStringLiteral("-%1 +%2")
                   .arg(idChangeSetText(args.at(0).value<IdChangeSet>()),
                        idChangeSetText(args.at(1).value<IdChangeSet>()));
    return out.join(QStringLiteral(" | "));
}

TEST(SelectionManager, OneObjectSelectFollowsItsFlags)
{
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> before;
        unsigned int arrayId;
        unsigned int objectId;
        unsigned int flags;
        char const* signal;
        char const* after;
    };
    // Bit 1 selects, 2 deselects and 4 clears the array first, so 5 replaces. Replacing {2, 3} by
    // 3 reports only "-1:2", since 3 was selected before and after. Id 99 is beyond the capacity
    // of 16: the clearing still happens and nothing is selected. NoId as object or array leaves
    // everything alone, even the clearing. Flags 3 act as a plain select for one object.
    Case const cases[] = {
        {"select", {}, kFixtures, 3, 1, "- +1:3", "3"},
        {"select the selected", {3}, kFixtures, 3, 1, "", "3"},
        {"deselect", {3, 4}, kFixtures, 4, 2, "-1:4 +", "3"},
        {"deselect the unselected", {3}, kFixtures, 4, 2, "", "3"},
        {"flags 3 only select", {3}, kFixtures, 3, 3, "", "3"},
        {"flags 3 select the unselected", {}, kFixtures, 3, 3, "- +1:3", "3"},
        {"replace", {2, 3}, kFixtures, 3, 5, "-1:2 +", "3"},
        {"replace by another", {2}, kFixtures, 5, 5, "-1:2 +1:5", "5"},
        {"replace by the only selected", {3}, kFixtures, 3, 5, "", "3"},
        {"replace by an id beyond the capacity clears", {2}, kFixtures, 99, 5, "-1:2 +", ""},
        {"clear first then deselect", {2, 6}, kFixtures, 2, 4 | 2, "-1:2,6 +", ""},
        {"no object", {2}, kFixtures, NoId, 5, "", "2"},
        {"no array", {2}, NoId, 2, 5, "", "2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        for (unsigned int id : c.before)
            manager.select(kFixtures, id, SelectionManager::Select);
        // Attached after the starting selection is made, so only the call under test is counted.
        QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
        // The cases keep the flags as plain numbers, because they include combinations such as 3
        // and 6; they are turned into Flags here.
        manager.select(c.arrayId, c.objectId, Flags(int(c.flags)));
        EXPECT_EQ(emitted(spy), QString::fromLatin1(c.signal));
        EXPECT_EQ(selectionText(manager, kFixtures), QString::fromLatin1(c.after));
    }
}

TEST(SelectionManager, SetSelectChangesEveryIdAndEmitsOnce)
{
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> before;
        std::initializer_list<unsigned int> ids;
        unsigned int flags;
        char const* signal;
        char const* after;
    };
    // With a bit set, flags 3 toggle each id, unlike with a single object. From {1, 2} and the set
    // {2, 3}, 2 goes off and 3 comes on, which leaves {1, 3}. Ids already in the wanted state are
    // not reported: selecting {1, 2, 9} over {1} gives "+1:2,9".
    Case const cases[] = {
        {"select", {1}, {1, 2, 9}, 1, "- +1:2,9", "1,2,9"},
        {"deselect", {1, 2, 3}, {2, 3, 4}, 2, "-1:2,3 +", "1"},
        {"flags 3 toggle", {1, 2}, {2, 3}, 3, "-1:2 +1:3", "1,3"},
        {"replace", {1, 2}, {2, 3}, 5, "-1:1 +1:3", "2,3"},
        {"replace by the same", {1, 2}, {1, 2}, 5, "", "1,2"},
        {"no set bit", {1}, {}, 1, "", "1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        for (unsigned int id : c.before)
            manager.select(kFixtures, id, SelectionManager::Select);
        QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
        manager.select(kFixtures, ids(c.ids), Flags(int(c.flags)));
        EXPECT_EQ(emitted(spy), QString::fromLatin1(c.signal));
        EXPECT_EQ(selectionText(manager, kFixtures), QString::fromLatin1(c.after));
    }

    RecordingManager manager;
    QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
    // A vector without any bits differs from the "no set bit" case above, which has 16 bits, none
    // of them set. Here the hooks must stay silent as well, although the flags ask for clearing.
    manager.select(kFixtures, bitvector(), SelectionManager::ClearAndSelect);
    EXPECT_TRUE(manager.calls.isEmpty()) << "a vector of size 0 is not even an attempt";
}

// Within one hold the listeners hear the difference between the selection
// before and after, once.
TEST(SelectionManager, HeldChangesAreReportedAsTheirNetEffect)
{
    using Step = std::pair<unsigned int, unsigned int>; // (fixture id, flags)
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> before;
        std::vector<Step> steps;
        char const* signal;
        char const* about;
    };
    // In the fourth case the selection goes from {3} to {4}, {3, 4} and back to {4}. Compared with
    // the start, 3 is gone and 4 is new, whatever happened between. Replacing {1, 2} by 5 and then
    // by 2 ends at {2}, so only 1 is reported and 5 never appears.
    Case const cases[] = {
        {"select then deselect cancel out", {}, {{3, 1}, {3, 2}}, "", "about - +"},
        {"deselect then select cancel out", {3}, {{3, 2}, {3, 1}}, "", "about - +"},
        {"select, deselect, select", {}, {{3, 1}, {3, 2}, {3, 1}}, "- +1:3", "about - +1:3"},
        {"replace, select the old again, deselect it", {3}, {{4, 5}, {3, 1}, {3, 2}}, "-1:3 +1:4", "about -1:3 +1:4"},
        {"replace twice", {1, 2}, {{5, 5}, {2, 5}}, "-1:1 +", "about -1:1 +"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        for (unsigned int id : c.before)
            manager.select(kFixtures, id, SelectionManager::Select);
        // The selects that prepare the case have called the hooks themselves, so the record is
        // emptied first.
        manager.calls.clear();
        QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
        manager.lock();
        for (Step const& step : c.steps)
            manager.select(kFixtures, step.first, Flags(int(step.second)));
        EXPECT_EQ(spy.count(), 0);
        manager.unlock();
        EXPECT_EQ(emitted(spy), QString::fromLatin1(c.signal));
        // The steps inside the hold add no calls of their own. The hold is over before the change
        // is announced, and the announcement comes even with both sets empty, while the signal
        // does not.
        EXPECT_EQ(manager.calls, (QStringList{"began", "ended", QString::fromLatin1(c.about)}));
    }
}

TEST(SelectionManager, NestedHoldsReportOnceAtTheOutermostUnlock)
{
    RecordingManager manager;
    QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
    manager.lock();
    manager.lock();
    manager.select(kFixtures, 2, SelectionManager::Select);
    manager.select(kGroups, 7, SelectionManager::Select);
    // Closes only the inner hold, so the changes to both arrays stay pending.
    manager.unlock();
    EXPECT_EQ(spy.count(), 0);
    manager.unlock();
    // Changes to two arrays arrive in one emission, with the arrays in ascending order.
    EXPECT_EQ(emitted(spy), QStringLiteral("- +1:2;4:7"));
    EXPECT_EQ(manager.calls, (QStringList{"began", "ended", "about - +1:2;4:7"}));

    QStringList warnings;
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture the list
    // and reaches it through a static pointer.
    static QStringList* sink = nullptr;
    sink = &warnings;
    QtMessageHandler const previous = qInstallMessageHandler(
        [](QtMsgType type, QMessageLogContext const&, QString const& text) {
            if (type == QtWarningMsg)
                *sink << text;
        });
    // One unlock() too many: it must warn and change nothing else.
    manager.unlock();
    // Restored before anything else can log, because sink points to a local list that ends with
    // this test.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList{"Unbalanced locking of selection manager"});
    // Emits at once, which makes the count 2. If the extra unlock() had upset the hold count, this
    // change would be kept back or reported differently.
    manager.select(kFixtures, 3, SelectionManager::Select);
    EXPECT_EQ(spy.count(), 2) << "an unbalanced unlock leaves no hold behind";
}

TEST(SelectionManager, ClearingEveryArrayEmitsOnce)
{
    RecordingManager manager;
    manager.select(kFixtures, ids({1, 2, 15}), SelectionManager::Select);
    manager.select(kGroups, 0, SelectionManager::Select);
    QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
    // NoId clears both arrays and still gives a single emission.
    manager.clear(NoId);
    EXPECT_EQ(emitted(spy), QStringLiteral("-1:1,2,15;4:0 +"));
    EXPECT_FALSE(manager.isSelected(kFixtures, NoId));
    EXPECT_FALSE(manager.isSelected(kGroups, NoId));

    manager.select(kGroups, 3, SelectionManager::Select);
    manager.select(kFixtures, 3, SelectionManager::Select);
    manager.clear(kGroups);
    // The spy keeps everything since it was attached: the full clear, the two selects and the
    // clearing of kGroups. The last entry names array 4 only, and id 3 of kFixtures stays
    // selected.
    EXPECT_EQ(emitted(spy), QStringLiteral("-1:1,2,15;4:0 + | - +4:3 | - +1:3 | -4:3 +"));
    EXPECT_TRUE(manager.isSelected(kFixtures, 3));
}

TEST(SelectionManager, AnswersForUnknownArraysAndIds)
{
    RecordingManager manager;
    manager.select(kFixtures, 15, SelectionManager::Select);
    EXPECT_TRUE(manager.isSelected(kFixtures, 15));
    // With NoId the answer is true because id 15, the highest within the capacity, is selected.
    EXPECT_TRUE(manager.isSelected(kFixtures, NoId));
    EXPECT_FALSE(manager.isSelected(kFixtures, 14));
    // An id beyond the capacity of 16 is simply not selected.
    EXPECT_FALSE(manager.isSelected(kFixtures, 400));
    EXPECT_FALSE(manager.isSelected(9, NoId));
    // An unknown array gives a bit set of size 0, while a known array with nothing selected gives
    // one of its full capacity, 8 for kGroups.
    EXPECT_EQ(manager.getSelection(9).size(), 0u);
    EXPECT_EQ(manager.getSelection(kGroups).size(), 8u);
}

TEST(SelectionManager, DirectChangesWaitForEmitChange)
{
    RecordingManager manager;
    QSignalSpy spy(&manager, &SelectionManager::selectionChanged);
    // These calls change the selection immediately but emit nothing. Id 4 is added and removed
    // again before emitChange(), so it cancels out and only 5 is reported.
    manager.addToSelection(kFixtures, 4);
    manager.addToSelection(kFixtures, 5);
    manager.removeFromSelection(kFixtures, 4);
    EXPECT_EQ(spy.count(), 0);
    // The new state can be read before it has been announced.
    EXPECT_TRUE(manager.isSelected(kFixtures, 5));
    manager.emitChange();
    EXPECT_EQ(emitted(spy), QStringLiteral("- +1:5"));
    // The first call used up the pending change, so a second one must not repeat it.
    manager.emitChange();
    EXPECT_EQ(spy.count(), 1) << "nothing is left pending";
}

} // namespace

} // namespace SelectionManagerTestCases
