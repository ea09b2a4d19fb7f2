/*
 * Drives a real PropertyWidgetList on a real StateMachine and checks which ids it lists, which it
 * pins and what its changed and activated signals report. The fixture lets queued events run, then
 * prepare() fills the list and only afterwards attaches the spies, so counts cover just the step
 * under test. A table runs handleSelection() over combinations of flags and pins; the tests after
 * it cover locking, the life of pins, the global actions and when those actions exist. Ids are
 * compared as plain numbers in vectors, so order counts as well as content.
 */
#include <appengine/failover_actions.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>

#include <initializer_list>
#include <list>
#include <memory>
#include <vector>

namespace {

using Flags = PropertyWidgetList::SelectFlags;

// Keeps the list's order, so a comparison fails when the right ids come in the wrong order.
std::vector<unsigned int> numbers(PropertyWidgetIdList const& ids)
{
    std::vector<unsigned int> out;
    for (PropertyId id : ids)
        out.push_back(static_cast<unsigned int>(id));
    return out;
}

// Zeros and duplicates pass through untouched; the table's rows with zero ids rely on that.
std::list<PropertyId> idList(std::initializer_list<unsigned int> values)
{
    std::list<PropertyId> out;
    for (unsigned int value : values)
        out.push_back(static_cast<PropertyId>(value));
    return out;
}

class PropertyWidgetListTest : public ::testing::Test
{
protected:
    // Events queued while the machine and the list were built are handled before the test body
    // starts.
    void SetUp() override { settle(); }

    // Runs the event loop a fixed three times, so that an event posted while an earlier one is
    // handled gets its turn too. A longer chain of posts could need more passes.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Lists the ids, pins the pinned ones, and starts the spies afterwards.
    void prepare(std::vector<unsigned int> const& listed, std::vector<unsigned int> const& pinned)
    {
        for (unsigned int id : listed)
            list.push(static_cast<PropertyId>(id));
        for (unsigned int id : pinned)
            list.setPinned(static_cast<PropertyId>(id), true);
        // Assigning new spies drops those of an earlier table row, so counts start at zero
        // although the list is reused. Spies made before the pushes would count the preparation as
        // well.
        changed = std::make_unique<QSignalSpy>(&list, &PropertyWidgetList::changed);
        activated = std::make_unique<QSignalSpy>(&list, &PropertyWidgetList::activated);
    }

    // Gives the first argument of each recorded emission, in the order they came. prepare() has to
    // run first, as the spy pointer is null until then.
    std::vector<unsigned int> activatedIds() const
    {
        std::vector<unsigned int> out;
        for (QList<QVariant> const& arguments : *activated)
            out.push_back(static_cast<unsigned int>(arguments.at(0).value<PropertyId>()));
        return out;
    }

    // Finds the state by its object name among the machine's children. A state that cannot be
    // found counts as not idle.
    bool idle() const
    {
        auto* const state = machine.findChild<HalcyteState*>(QStringLiteral("idleState"));
        return state && state->active();
    }

    // The declaration order matters: the machine takes the undo stack and the list takes the
    // machine, so each is built after what it uses and destroyed before it. The spies come last
    // and therefore go while the list still exists.
    UndoStack undoStack{100};
    StateMachine machine{undoStack, nullptr};
    PropertyWidgetList list{machine};
    std::unique_ptr<QSignalSpy> changed;
    std::unique_ptr<QSignalSpy> activated;
};

// Scanning 0 to 40 fixes the gaps as well as the hits: 22, 24 and 26 to 29 are not pinnable, nor
// is anything below 7 or above 31 in that range.
TEST_F(PropertyWidgetListTest, PinnableIdsAreThePipelineStagesAndTheSettingsEditors)
{
    std::vector<unsigned int> pinnable;
    for (unsigned int id = 0; id <= 40; ++id)
        if (Halcyte::isPropertyWidgetPinnable(static_cast<PropertyId>(id)))
            pinnable.push_back(id);
    EXPECT_EQ(pinnable, (std::vector<unsigned int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 25,
                                                     30, 31}));
}

// Each row makes one handleSelection() call and checks the list, the pins and both signals. For
// example, {13, 14} with 13 pinned, given 15 with Select and Replace: 14 goes, 13 stays for its
// pin and 15 is appended, so changed comes once with {13, 14} and {13, 15}, and activated stays
// silent because 15 is new.
TEST_F(PropertyWidgetListTest, SelectionsFollowTheirFlagsAndThePins)
{
    // Kept as unsigned int so that a row can combine them with |; the loop turns the result back
    // into Flags.
    constexpr unsigned int S = PropertyWidgetList::Select;
    constexpr unsigned int D = PropertyWidgetList::Deselect;
    constexpr unsigned int T = PropertyWidgetList::Toggle;
    constexpr unsigned int R = PropertyWidgetList::Replace;
    struct Case
    {
        char const* name;
        std::vector<unsigned int> listed;
        std::vector<unsigned int> pinned;
        // One id through the single-id form, else the list form.
        bool single;
        // Initialising the local array directly extends the life of the arrays behind these lists
        // to that of cases, so they are still valid in the loop.
        std::initializer_list<unsigned int> ids;
        unsigned int flags;
        std::vector<unsigned int> after;
        std::vector<unsigned int> pinnedAfter;
        // True expects exactly one changed signal, false expects none, even where ids went and
        // came back within the call.
        bool changes;
        // Ids that are still listed when they are selected. With Replace an unpinned id counts as
        // new, so 17 on its own is not announced, while a pinned 13 is.
        std::vector<unsigned int> activatedIds;
    };
    Case const cases[] = {
        {"select appends new ids in order", {}, {}, false, {14, 13}, S, {14, 13}, {}, true, {}},
        {"select announces listed ids", {13}, {}, false, {13, 14}, S, {13, 14}, {}, true, {13}},
        {"replace on the only open editor ends as it began", {17}, {}, false, {17}, S | R, {17}, {}, false, {}},
        {"replace keeps the pinned editors", {13, 14}, {13}, false, {15}, S | R, {13, 15}, {13}, true, {}},
        {"replace on a pinned editor announces it", {13, 14}, {13}, false, {13}, S | R, {13}, {13}, true, {13}},
        {"pinned and alone: announced, nothing changes", {13}, {13}, false, {13}, S | R, {13}, {13}, false, {13}},
        {"deselect takes out and unpins", {13, 14, 15}, {14}, false, {14}, D, {13, 15}, {}, true, {}},
        {"deselect of ids not listed", {13}, {}, false, {14}, D, {13}, {}, false, {}},
        {"toggle with all listed takes them out", {13, 14, 15}, {}, false, {13, 14}, T, {15}, {}, true, {}},
        {"toggle with some listed selects", {13}, {}, false, {13, 14}, T, {13, 14}, {}, true, {13}},
        {"toggle skips zeros", {13}, {}, false, {0, 13}, T, {}, {}, true, {}},
        {"only zeros change nothing", {13}, {}, false, {0, 0}, S, {13}, {}, false, {}},
        {"an empty list with replace still clears", {13, 14}, {14}, false, {}, S | R, {14}, {14}, true, {}},
        {"one id: zero does nothing", {13}, {}, true, {0}, S | R, {13}, {}, false, {}},
        {"one id: listed and selected is announced", {13, 14}, {}, true, {13}, S | R, {13, 14}, {}, false, {13}},
        {"one id: listed and deselected goes and is unpinned", {13, 14}, {13}, true, {13}, D, {14}, {}, true, {}},
        {"one id: listed and toggled goes", {13, 14}, {}, true, {14}, T, {13}, {}, true, {}},
        {"one id: new with replace clears the unpinned first", {13, 14}, {14}, true, {15}, S | R, {14, 15}, {14},
         true, {}},
        {"one id: new without replace is appended", {13}, {}, true, {15}, S, {13, 15}, {}, true, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one list. clear() drops the pins along with the ids, so no row sees what
        // the one before it pinned.
        list.clear();
        prepare(c.listed, c.pinned);
        Flags const flags = Flags(static_cast<PropertyWidgetList::SelectFlag>(c.flags));
        // The single-id form reads the first id unchecked, so a row marked single has to give at
        // least one.
        if (c.single)
            list.handleSelection(static_cast<PropertyId>(*c.ids.begin()), flags);
        else
            list.handleSelection(idList(c.ids), flags);
        EXPECT_EQ(numbers(list.ids()), c.after);
        std::vector<unsigned int> pinnedAfter;
        // Looks at every id up to 31, the highest one the test above finds pinnable, so a stray
        // pin on an id outside the row shows up too.
        for (unsigned int id = 0; id <= 31; ++id)
            if (list.isPinned(static_cast<PropertyId>(id)))
                pinnedAfter.push_back(id);
        EXPECT_EQ(pinnedAfter, c.pinnedAfter);
        // Fatal, because the checks below index the first signal. A failure here ends the whole
        // test, not just this row.
        ASSERT_EQ(changed->count(), c.changes ? 1 : 0);
        if (c.changes) {
            // The signal carries the list before the call as argument 0 and the list after it as
            // argument 1.
            EXPECT_EQ(numbers(changed->at(0).at(0).value<PropertyWidgetIdList>()), c.listed);
            EXPECT_EQ(numbers(changed->at(0).at(1).value<PropertyWidgetIdList>()), c.after);
        }
        EXPECT_EQ(activatedIds(), c.activatedIds);
    }
}

// Under the lock the list grows from {13} to {13, 15} and {13, 15, 16, 17}, then loses 13. The one
// signal on unlock compares the two ends, {13} and {15, 16, 17}, and shows none of the steps
// between.
TEST_F(PropertyWidgetListTest, NestedStepsGiveOneChangeWhenTheOuterLockGoes)
{
    prepare({13}, {});
    list.lock();
    list.push(PropertyId::ColourCurves);
    list.handleSelection(idList({16, 17}), PropertyWidgetList::Select);
    list.remove(PropertyId::ColourReplace);
    EXPECT_EQ(changed->count(), 0) << "nothing while locked";
    list.unlock();
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(numbers(changed->at(0).at(0).value<PropertyWidgetIdList>()), (std::vector<unsigned int>{13}));
    EXPECT_EQ(numbers(changed->at(0).at(1).value<PropertyWidgetIdList>()), (std::vector<unsigned int>{15, 16, 17}));

    // Taking out the last id and appending it again ends as it began.
    list.lock();
    list.remove(PropertyId::TestPattern);
    list.push(PropertyId::TestPattern);
    list.unlock();
    // Still the one signal from the first lock, as the spy was not cleared. The order is unchanged
    // too, since 17 was last in {15, 16, 17} before it was taken out.
    EXPECT_EQ(changed->count(), 1);
}

// Pins are kept apart from the listed ids. clearSelection() leaves pinned ids listed, so Scaler
// (12) stays and Freeze goes, whereas clear() drops ids and pins alike, including the pin of
// Blackout, which is not listed.
TEST_F(PropertyWidgetListTest, PinsOutliveTheSelectionAndClearDropsThem)
{
    prepare({}, {});
    // Pinned while not listed: not listed yet, kept once listed.
    list.setPinned(PropertyId::Scaler, true);
    EXPECT_FALSE(list.contains(PropertyId::Scaler));
    list.push(PropertyId::Scaler);
    list.push(PropertyId::Freeze);
    list.clearSelection();
    EXPECT_EQ(numbers(list.ids()), (std::vector<unsigned int>{12}));

    // An id that is not listed is not taken out of the pins either.
    list.setPinned(PropertyId::Blackout, true);
    list.remove(PropertyId::Blackout);
    EXPECT_TRUE(list.isPinned(PropertyId::Blackout));
    EXPECT_EQ(numbers(list.ids()), (std::vector<unsigned int>{12}));

    // Forgets the signals of the steps above, so the counts below belong to the two clear() calls
    // alone.
    changed->clear();
    list.clear();
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(numbers(changed->at(0).at(1).value<PropertyWidgetIdList>()), std::vector<unsigned int>{});
    EXPECT_FALSE(list.isPinned(PropertyId::Scaler));
    EXPECT_FALSE(list.isPinned(PropertyId::Blackout));
    list.clear();
    EXPECT_EQ(changed->count(), 1) << "clearing an empty list says nothing";
}

// From {13, 17} with 17 pinned, the clear takes out 13 and the push appends the action's id, which
// gives {17, 30} for the first row.
TEST_F(PropertyWidgetListTest, GlobalActionsReturnToIdleAndOpenTheirEditorBesideThePinnedOnes)
{
    struct Case
    {
        // The pointers are copied while the fixture's list exists; the last test shows that they
        // are null once their list has gone.
        QAction* action;
        char const* text;
        unsigned int id;
    } const cases[] = {
        {HalcyteActions::showPanelNetworkProperties, "Show Network Settings", 30},
        {HalcyteActions::showFailoverProperties, "Show Failover Settings", 25},
        {HalcyteActions::showLiveControlProperties, "Show Control Settings", 23},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.action, nullptr);
        EXPECT_EQ(c.action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(c.action->toolTip(), QString::fromLatin1(c.text));
        list.clear();
        prepare({13, 17}, {17});
        // Takes the machine out of idle first; otherwise the idle check after the trigger would
        // pass even if the action left the state alone.
        machine.postEvent(new QEvent(EnterAddOfflineFixtureModeEventType));
        settle();
        ASSERT_FALSE(idle());

        c.action->trigger();
        settle();
        EXPECT_TRUE(idle());
        EXPECT_EQ(numbers(list.ids()), (std::vector<unsigned int>{17, c.id}));
        // The spies were renewed before the mode was entered, so a total of two also means that
        // entering it did not change the list.
        EXPECT_EQ(changed->count(), 2) << "the clear and the push each say so";
    }
}

// Does without the fixture so that the list can end before the machine does. Leaving the inner
// block destroys it, and the static pointers must then be null instead of pointing at deleted
// actions.
TEST(PropertyWidgetListActions, GoWithTheirList)
{
    UndoStack undoStack(100);
    StateMachine machine(undoStack, nullptr);
    {
        PropertyWidgetList list(machine);
        EXPECT_NE(HalcyteActions::showPanelNetworkProperties, nullptr);
    }
    EXPECT_EQ(HalcyteActions::showPanelNetworkProperties, nullptr);
    EXPECT_EQ(HalcyteActions::showFailoverProperties, nullptr);
    EXPECT_EQ(HalcyteActions::showLiveControlProperties, nullptr);
}

} // namespace
