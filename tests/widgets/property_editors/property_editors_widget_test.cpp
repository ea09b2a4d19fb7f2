/*
 * Checks the panel that stacks property editors in a scrolling column, driving it mostly through
 * the list of property ids it follows. A test opens a platform configuration, hands it to the
 * panel so that the editors are made, then changes the list and reads back the layout, the scroll
 * position, the flash animations and the pin state. The list and the panel share pins and
 * contents, so several tests look at both sides after one action. Configuration comes before ids,
 * because ids listed without one have no editor to show. A separate test covers the sequence
 * comparison on plain integers.
 */
#include "../video_properties/video_panel_database.h"

#include <widgets/property_editors/longest_common_subsequence.h>
#include <widgets/property_editors/property_editors_widget.h>

#include <widgets/colour_properties/colour_correction_properties_widget.h>
#include <widgets/colour_properties/colour_curves_properties_widget.h>
#include <widgets/colour_properties/colour_lut_properties_widget.h>
#include <widgets/colour_properties/colour_replace_properties_widget.h>
#include <widgets/colour_properties/global_colour_properties_widget.h>
#include <widgets/properties/failover_properties_widget.h>
#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/properties/group_properties_widget.h>
#include <widgets/properties/live_control_properties_widget.h>
#include <widgets/properties/network_properties_widget.h>
#include <widgets/properties/panel_properties_widget.h>
#include <widgets/properties/preset_properties_widget.h>
#include <widgets/property_view/properties_widget_container.h>
#include <widgets/video_properties/blackout_properties_widget.h>
#include <widgets/video_properties/camera/camera_properties_widget.h>
#include <widgets/video_properties/frame_store/test_pattern_properties_widget.h>
#include <widgets/video_properties/freeze_properties_widget.h>
#include <widgets/video_properties/override_properties_widget.h>
#include <widgets/video_properties/scaler_properties_widget.h>
#include <widgets/video_properties/video_input_properties_widget.h>

#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <gorvik_widgets/layout/drag_stop_layout_item.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

PropertyId pid(unsigned int value)
{
    // The tests write ids as plain numbers so that they can loop over a range and print them; a
    // number without a named enumerator simply finds no editor.
    return static_cast<PropertyId>(value);
}

template <class Editor>
bool isA(QWidget* widget)
{
    // The cast yields null for another class, so the check fails instead of reading the wrong
    // type. Subclasses of Editor also pass.
    return dynamic_cast<Editor*>(widget) != nullptr;
}

// The editor class each id is made with; ids missing here have none.
std::map<unsigned int, std::function<bool(QWidget*)>> const& editorKinds()
{
    // Several ids may share one class: 7 to 11 all give a video input editor. The table says which
    // class an id would get, not whether a platform offers it; that second half comes from
    // supportsProperty().
    static std::map<unsigned int, std::function<bool(QWidget*)>> const kinds = {
        {1, isA<FixturePropertiesWidget>},
        {2, isA<GroupPropertiesWidget>},
        {3, isA<OverridePropertiesWidget>},
        {5, isA<PanelPropertiesWidget>},
        {6, isA<PresetPropertiesWidget>},
        {7, isA<VideoInputPropertiesWidget>},
        {8, isA<VideoInputPropertiesWidget>},
        {9, isA<VideoInputPropertiesWidget>},
        {10, isA<VideoInputPropertiesWidget>},
        {11, isA<VideoInputPropertiesWidget>},
        {12, isA<ScalerPropertiesWidget>},
        {13, isA<ColourReplacePropertiesWidget>},
        {14, isA<ColourCorrectionPropertiesWidget>},
        {15, isA<ColourCurvesPropertiesWidget>},
        {16, isA<ColourLutPropertiesWidget>},
        {17, isA<TestPatternPropertiesWidget>},
        {19, isA<FreezePropertiesWidget>},
        {20, isA<BlackoutPropertiesWidget>},
        {21, isA<GlobalColourPropertiesWidget>},
        {23, isA<LiveControlPropertiesWidget>},
        {25, isA<FailoverPropertiesWidget>},
        {30, isA<NetworkPropertiesWidget>},
        {31, isA<CameraPropertiesWidget>},
    };
    return kinds;
}

// Fixture with a real undo stack, state machine and id list behind the panel. Its helpers
// translate between plain numbers and the panel's layout, so that a test can compare the whole
// column with one vector.
class PropertyEditorsWidgetTest : public VideoPanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves SetUp() here, before the panel is made. TearDown()
        // still runs then, and resetting the empty pointer does nothing.
        ASSERT_NO_FATAL_FAILURE(VideoPanelDatabaseTest::SetUp());
        panel = std::make_unique<PropertyEditorsWidget>(list);
        panel->resize(420, 360);
    }

    void TearDown() override
    {
        // The panel goes first, while the list it was built on and the base fixture's state still
        // exist.
        panel.reset();
        VideoPanelDatabaseTest::TearDown();
    }

    void show()
    {
        panel->show();
        // A failed assertion only returns from this helper, so callers wrap show() in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        settle();
    }

    static void settle()
    {
        // Handling one event can post more, as when a layout request resizes a child that then
        // needs its own layout. Several passes let such chains run out; no time is waited for, so
        // running animations are not brought to their end.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    // Replaces the list's ids in one step, so that the panel sees one change from the ids before.
    void listIds(std::vector<unsigned int> const& ids)
    {
        // The clear and the pushes sit inside one lock, so going from {13, 14} to {14, 13} is
        // compared as a swap, not as a close of everything followed by two openings. An empty
        // vector leaves the list cleared.
        list.lock();
        list.clear();
        for (unsigned int id : ids)
            list.push(pid(id));
        list.unlock();
    }

    // The ids of the editors in the layout, top to bottom, with "|" for the marker.
    std::vector<int> column() const
    {
        // The editors sit in the layout of the scroll area's content widget, and the cast to
        // QScrollArea selects that class's widget(). The order of layout items is what is read, so
        // hidden editors would show up too if they were still in the layout.
        auto* const layout = qobject_cast<QBoxLayout*>(static_cast<QScrollArea*>(panel.get())->widget()->layout());
        std::vector<int> out;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* const item = layout->itemAt(i);
            if (dynamic_cast<DragStopLayoutItem*>(item)) {
                // The marker is reported as -1, which cannot clash with an id. Ids 13 and 14 above
                // it read as {13, 14, -1}.
                out.push_back(-1);
                continue;
            }
            if (item->spacerItem())
                continue;
            // An item carries no id, so each candidate's editor is compared with the item's
            // widget. The null check comes first because an item without a widget would otherwise
            // match every id that has no editor.
            for (unsigned int id = 0; id <= 40; ++id)
                if (panel->editor(pid(id)) && item->widget() == panel->editor(pid(id)))
                    out.push_back(static_cast<int>(id));
        }
        return out;
    }

    // Whether some of the editor shows in the viewport.
    bool inView(unsigned int id) const
    {
        QWidget* const shown = panel->editor(pid(id));
        // Overlap by a single pixel is enough. In a viewport 300 high, an editor whose top is at
        // 290 counts as in view and one whose top is at 300 does not.
        QRect const placed(shown->mapTo(panel->viewport(), QPoint(0, 0)), shown->size());
        return placed.intersects(panel->viewport()->rect());
    }

    // Whether the editor's header (title, pin and close) shows in the viewport from its top to its bottom.
    bool headerInView(unsigned int id) const
    {
        QWidget* const header = panel->editor(pid(id))->headerToolBar();
        int const top = header->mapTo(panel->viewport(), QPoint(0, 0)).y();
        // Both edges must fit: a header 24 high in a viewport of 200 passes with its top at 176
        // and fails at 177 or at -1.
        return top >= 0 && top + header->height() <= panel->viewport()->height();
    }

    // Members are built in this order and destroyed in reverse. The machine takes the undo stack
    // and the list takes the machine, so reordering these lines would hand out objects not yet
    // constructed.
    UndoStack undoStack{100};
    StateMachine machine{undoStack, nullptr};
    PropertyWidgetList list{machine};
    std::unique_ptr<PropertyEditorsWidget> panel;
};

// Turns the runs into short strings so that a whole comparison reads as one line. Order matters as
// well as content: {1, 2, 3} to {1, 4, 3} must give "=1", then "-2+4", then "=3".
TEST(LongestCommonSubsequenceRuns, FollowTheTraceBack)
{
    using Lcs = LongestCommonSubsequence<int>;
    auto describe = [](Lcs const& lcs) {
        std::vector<std::string> out;
        for (Lcs::Run const& run : lcs.runs()) {
            // A common run is printed from its removed elements, so that member is filled for
            // common runs too.
            std::string text = run.common ? "=" : "-";
            for (int v : run.removed)
                text += std::to_string(v);
            // Both signs are written for a changed run even when one side is empty, so "-56+" is a
            // pure removal and "-+56" a pure insertion.
            if (!run.common) {
                text += "+";
                for (int v : run.added)
                    text += std::to_string(v);
            }
            out.push_back(text);
        }
        return out;
    };
    // The swap {1, 2} to {2, 1} has two equally long answers, keeping 1 or keeping 2. The expected
    // runs fix the choice: 2 stays, and 1 is removed before it and added after it.
    struct Case
    {
        std::vector<int> before;
        std::vector<int> after;
        std::vector<std::string> runs;
    } const cases[] = {
        {{}, {}, {}},
        {{1, 2}, {1, 2}, {"=12"}},
        {{1, 2}, {2, 1}, {"-1+", "=2", "-+1"}},
        {{1, 2, 3}, {1, 4, 3}, {"=1", "-2+4", "=3"}},
        {{}, {5, 6}, {"-+56"}},
        {{5, 6}, {}, {"-56+"}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(describe(Lcs(c.before, c.after)), c.runs);
    EXPECT_TRUE(Lcs(std::vector<int>{1}, std::vector<int>{1}).unchanged());
    EXPECT_FALSE(Lcs(std::vector<int>{1}, std::vector<int>{}).unchanged());
}

// Walks ids 0 to 40 on two platforms and compares the editors made with the table and the
// configuration. The panel is never shown here, so this covers what setting a configuration does
// on its own.
TEST_F(PropertyEditorsWidgetTest, EverySupportedIdOfTheFamilyGetsItsEditorHiddenAndOutOfTheColumn)
{
    struct Case
    {
        Platform platform;
        // Ids with editors the family is known to support, at the least.
        std::vector<unsigned int> atLeast;
    } const cases[] = {
        {Platform::W6, {7, 8, 9, 12, 13, 14, 17, 19, 20, 21, 23, 30}},
        {Platform::KV70, {8, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23, 25, 30, 31}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        // The panel drops the previous platform's editors before the next configuration is opened.
        // The first pass calls this with none set, which must do no harm.
        panel->clearPlatformConfiguration();
        open(c.platform, true);
        // A local share keeps this configuration alive through the pass, whatever happens to the
        // fixture's member.
        std::shared_ptr<PlatformConfiguration> const configuration = m_configuration;
        panel->setPlatformConfiguration(configuration);
        for (unsigned int id = 0; id <= 40; ++id) {
            SCOPED_TRACE(id);
            auto const kind = editorKinds().find(id);
            // An editor needs both a table entry and platform support. Id 18 has no entry, so null
            // is expected on either platform; id 15 has one, but counts only where the
            // configuration supports it.
            bool const expected = kind != editorKinds().end() && configuration->supportsProperty(pid(id));
            PropertiesWidgetContainer* const made = panel->editor(pid(id));
            ASSERT_EQ(made != nullptr, expected);
            if (!made)
                continue;
            EXPECT_TRUE(kind->second(made));
            // isHidden() tells that the editor itself was hidden. isVisible() would be false in
            // any case here, since its parent window is not shown.
            EXPECT_TRUE(made->isHidden());
            EXPECT_EQ(made->pinAction()->isVisible(), Halcyte::isPropertyWidgetPinnable(pid(id)));
        }
        // The expectation above is taken from supportsProperty() itself, so a configuration that
        // supported nothing would still match it. These fixed ids catch that.
        for (unsigned int id : c.atLeast)
            EXPECT_NE(panel->editor(pid(id)), nullptr) << id;
        EXPECT_EQ(column(), std::vector<int>{-1});
        EXPECT_EQ(PropertyEditorsWidget::makeWidget(configuration, PropertyId::FallbackFrame), nullptr);
        EXPECT_EQ(PropertyEditorsWidget::propertyWidgetsForPipelineTile(PropertyId::TestPattern),
                  (std::list<PropertyId>{PropertyId::TestPattern, PropertyId::FallbackFrame}));
    }
    // Without a configuration every editor goes and the list is emptied.
    listIds({13});
    panel->clearPlatformConfiguration();
    EXPECT_EQ(panel->editor(PropertyId::ColourReplace), nullptr);
    EXPECT_TRUE(list.ids().isEmpty());
}

// Each case is a change between two lists, checked by the resulting order and by which editors are
// visible.
TEST_F(PropertyEditorsWidgetTest, TheColumnFollowsTheListWithTheFewestMoves)
{
    open(Platform::W6, true);
    panel->setPlatformConfiguration(m_configuration);
    ASSERT_NO_FATAL_FAILURE(show());
    struct Case
    {
        char const* name;
        std::vector<unsigned int> before;
        std::vector<unsigned int> after;
        // Expected layout from top to bottom; the marker stays last in every case. List positions
        // and layout positions can differ: in {4, 22, 26, 17, 13}, id 17 is fourth in the list but
        // first in the column.
        std::vector<int> column;
    } const cases[] = {
        {"open from nothing", {}, {13, 14}, {13, 14, -1}},
        {"swap: the first goes below the second", {13, 14}, {14, 13}, {14, 13, -1}},
        {"append", {13}, {13, 17}, {13, 17, -1}},
        {"drop the middle", {13, 17, 19}, {13, 19}, {13, 19, -1}},
        {"replace all", {13, 14}, {19, 20}, {19, 20, -1}},
        {"reverse three", {13, 14, 17}, {17, 14, 13}, {17, 14, 13, -1}},
        {"ids lacking editors take no place", {}, {4, 18, 13, 22, 24, 17}, {13, 17, -1}},
        {"a move after ids lacking editors", {4, 22, 26, 13, 17}, {4, 22, 26, 17, 13}, {17, 13, -1}},
        {"an insert after ids lacking editors", {4, 22, 26, 13}, {4, 22, 26, 12, 13}, {12, 13, -1}},
        {"unsupported ids show nothing", {}, {25, 31, 15, 13}, {13, -1}},
        {"the test pattern alone", {}, {17, 18}, {17, -1}},
        {"close all", {13, 14, 17}, {}, {-1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        listIds(c.before);
        // The earlier list is applied first, so this change starts from the case's own state and
        // not from what the previous case left.
        listIds(c.after);
        settle();
        EXPECT_EQ(column(), c.column);
        for (unsigned int id = 0; id <= 40; ++id) {
            PropertiesWidgetContainer* const made = panel->editor(pid(id));
            if (!made)
                continue;
            // Visibility is checked for every editor made, so one that left the layout but stayed
            // on screen is caught too. Listed ids without an editor were skipped above.
            bool const listed = std::find(c.after.begin(), c.after.end(), id) != c.after.end();
            EXPECT_EQ(made->isVisible(), listed) << id;
        }
    }
}

// Ids can be listed before a configuration is set. With no editors to place, both the filled and
// the emptied list must leave only the marker.
TEST_F(PropertyEditorsWidgetTest, WithoutAConfigurationTheColumnStaysEmpty)
{
    ASSERT_NO_FATAL_FAILURE(show());
    listIds({13, 14, 1});
    EXPECT_EQ(column(), std::vector<int>{-1});
    listIds({});
    EXPECT_EQ(column(), std::vector<int>{-1});
}

// Scroll positions are read straight after the list changes, without settle(), so the panel has to
// bring its layout up to date itself before it scrolls.
TEST_F(PropertyEditorsWidgetTest, InsertedAndAnnouncedEditorsAreScrolledToAndAnnouncedOnesFlash)
{
    open(Platform::W6, true);
    panel->setPlatformConfiguration(m_configuration);
    // The lower height makes six editors overflow; without a scroll range the later checks would
    // prove nothing.
    panel->resize(panel->width(), 300);
    ASSERT_NO_FATAL_FAILURE(show());
    listIds({13, 14, 12, 19, 20, 21});
    settle();
    ASSERT_GT(panel->verticalScrollBar()->maximum(), 0) << "the column is taller than the panel";

    // An editor put back below the others is scrolled to.
    panel->verticalScrollBar()->setValue(0);
    // Id 13 goes from first to last while the bar stands at 0, so it only comes into view if the
    // panel scrolls down to it.
    listIds({14, 12, 19, 20, 21, 13});
    EXPECT_GT(panel->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(inView(13));

    // Asking again for an open editor scrolls to it and flashes it, and it alone.
    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    ASSERT_FALSE(inView(14));
    // Editors may still be flashing from being opened. Stopping both first means that a running
    // animation later can only come from the request below.
    for (unsigned int id : {14u, 12u})
        panel->editor(pid(id))->flashAnimation()->stop();
    // Id 14 is already listed, so no insertion explains the scrolling; it must come from the
    // announcement.
    list.handleSelection(std::list<PropertyId>{PropertyId::ColourCorrection}, PropertyWidgetList::Select);
    EXPECT_TRUE(inView(14));
    EXPECT_EQ(panel->editor(pid(14))->flashAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(panel->editor(pid(12))->flashAnimation()->state(), QAbstractAnimation::Stopped);

    // The test pattern tile's editors: 17 flashes, 18 has none.
    listIds({17});
    panel->editor(pid(17))->flashAnimation()->stop();
    list.activate(PropertyId::TestPattern);
    EXPECT_EQ(panel->editor(pid(17))->flashAnimation()->state(), QAbstractAnimation::Running);

    // The wheel never scrolls the column itself.
    listIds({13, 14, 12, 19, 20, 21});
    panel->verticalScrollBar()->setValue(0);
    QPoint const centre = panel->viewport()->rect().center();
    // The event is one notch downwards. With the bar at 0, an upward notch would leave the value
    // unchanged even if the panel did scroll.
    QWheelEvent wheel(centre, panel->viewport()->mapToGlobal(centre), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.get(), &wheel);
    EXPECT_EQ(panel->verticalScrollBar()->value(), 0);
}

// An editor higher than the viewport cannot be shown whole, so the panel has to choose which end
// to show. The header must win, wherever the editor is inserted.
TEST_F(PropertyEditorsWidgetTest, AnEditorTallerThanThePanelShowsItsHeader)
{
    open(Platform::W6, true);
    panel->setPlatformConfiguration(m_configuration);
    panel->resize(panel->width(), 200);
    ASSERT_NO_FATAL_FAILURE(show());
    struct Case
    {
        char const* name;
        std::vector<unsigned int> before;
        std::vector<unsigned int> after;
    } const cases[] = {
        {"opened alone", {}, {21}},
        {"opened below others", {13, 14}, {13, 14, 21}},
        {"opened above others", {13, 14}, {21, 13, 14}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        listIds(c.before);
        settle();
        // Starting from the bottom makes the "opened above others" case scroll upwards. The
        // settle() before it lets the bar's maximum catch up with the earlier list.
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
        listIds(c.after);
        ASSERT_GT(panel->editor(pid(21))->height(), panel->viewport()->height());
        // Checked at once and again after pending events, because a late layout pass could move
        // the editor after the panel has scrolled.
        EXPECT_TRUE(headerInView(21));
        settle();
        EXPECT_TRUE(headerInView(21));
    }

    // Asked for again from far below, it is scrolled back to its header.
    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    ASSERT_FALSE(headerInView(21));
    list.activate(PropertyId::GlobalColour);
    EXPECT_TRUE(headerInView(21));
}

// Clicks the real header buttons and checks that the editor and the list agree on the pin after
// each step.
TEST_F(PropertyEditorsWidgetTest, PinKeepsAnEditorAndCloseUnpinsIt)
{
    open(Platform::W6, true);
    panel->setPlatformConfiguration(m_configuration);
    ASSERT_NO_FATAL_FAILURE(show());
    // Select with Replace stands for a plain click on a tile: the listed ids give way to the new
    // ones, except for pinned ones.
    list.handleSelection(std::list<PropertyId>{PropertyId::ColourReplace, PropertyId::ColourCorrection},
                         PropertyWidgetList::Select | PropertyWidgetList::Replace);
    settle();
    auto button = [&](unsigned int id, QAction* action) {
        PropertiesWidgetContainer* const made = panel->editor(pid(id));
        // The tool bar makes a button for each of its actions, and this finds it. An action that
        // is not on the bar gives null.
        return made->headerToolBar()->widgetForAction(action);
    };

    PropertiesWidgetContainer* const replace = panel->editor(PropertyId::ColourReplace);
    QWidget* const pin = button(13, replace->pinAction());
    ASSERT_NE(pin, nullptr);
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(replace->isPinned());
    EXPECT_TRUE(list.isPinned(PropertyId::ColourReplace));

    // Another tile's click without Control keeps the pinned editor.
    list.handleSelection(std::list<PropertyId>{PropertyId::Freeze}, PropertyWidgetList::Select | PropertyWidgetList::Replace);
    settle();
    EXPECT_EQ(column(), (std::vector<int>{13, 19, -1}));

    // Closing unpins it, so the next click closes it as usual.
    QTest::mouseClick(button(13, replace->closeAction()), Qt::LeftButton);
    settle();
    EXPECT_FALSE(replace->isPinned());
    EXPECT_FALSE(list.isPinned(PropertyId::ColourReplace));
    EXPECT_EQ(column(), (std::vector<int>{19, -1}));
    list.handleSelection(std::list<PropertyId>{PropertyId::ColourReplace}, PropertyWidgetList::Select | PropertyWidgetList::Replace);
    // If the pin had survived the close, 13 would still be here and the column would read {13, 20,
    // -1}.
    list.handleSelection(std::list<PropertyId>{PropertyId::Blackout}, PropertyWidgetList::Select | PropertyWidgetList::Replace);
    settle();
    EXPECT_EQ(column(), (std::vector<int>{20, -1}));

    // A closed project unpins every editor, and the list with them.
    QTest::mouseClick(button(20, panel->editor(PropertyId::Blackout)->pinAction()), Qt::LeftButton);
    ASSERT_TRUE(list.isPinned(PropertyId::Blackout));
    // The configuration stays set, so the editor still exists afterwards and can be asked for its
    // pin.
    panel->onProjectClosed();
    EXPECT_FALSE(panel->editor(PropertyId::Blackout)->isPinned());
    EXPECT_FALSE(list.isPinned(PropertyId::Blackout));
}

// The width must not jump as editors open and close, so it is taken from all editors made,
// including hidden ones.
TEST_F(PropertyEditorsWidgetTest, TheMinimumWidthIsTheWidestEditorsWhetherShownOrNot)
{
    int const bar = panel->verticalScrollBar()->sizeHint().width();
    // With no editors the widest counts as 0, leaving the fixed 8 and the scroll bar.
    EXPECT_EQ(panel->minimumSizeHint(), QSize(8 + bar, 100));
    for (Platform platform : {Platform::W6, Platform::KV70}) {
        SCOPED_TRACE(int(platform));
        panel->clearPlatformConfiguration();
        open(platform, true);
        panel->setPlatformConfiguration(m_configuration);
        int widest = 0;
        for (unsigned int id = 0; id <= 40; ++id)
            if (PropertiesWidgetContainer* const made = panel->editor(pid(id)))
                widest = std::max(widest, made->minimumSizeHint().width());
        ASSERT_GT(widest, 0);
        // With a widest editor of 300 and a bar of 14, the width is 300 + 8 + 14 = 322. The second
        // platform must bring its own maximum, not keep the first one's.
        EXPECT_EQ(panel->minimumSizeHint(), QSize(widest + 8 + bar, 100));
        EXPECT_EQ(panel->sizeHint(), panel->minimumSizeHint());
        EXPECT_EQ(column(), std::vector<int>{-1}) << "nothing shown";
    }
}

} // namespace
