/*
 * Checks the override panel, whose four rows each pair a check box with an editor that is shown
 * only while its override is on. The tests select groups or fixtures, let the resulting updates
 * settle, then read the rows, texts and check states from the panel and the edits from m_stack.
 * The panel is bound to its models by makePanel, which can also leave them out to show how an
 * unbound panel behaves.
 */
#include "marker_panel_database.h"

#include <widgets/colour_properties/clarivane/clarivane_control_widget.h>
#include <widgets/colour_properties/colour_gain_properties_widget.h>
#include <widgets/colour_properties/colour_properties_widget.h>
#include <widgets/video_properties/markers/hidden_marker_properties_widget.h>
#include <widgets/video_properties/override_properties_widget.h>

#include <models/platform/property_id.h>

#include <gorvik_widgets/input/segmented_control.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <vector>

namespace OverridePanelTestCases {

class OverridePanelTest : public MarkerPanelDatabaseTest
{
protected:
    // The configuration was given plain addresses of the override models, so the panel goes first,
    // then the configuration, and the base class tears down last.
    void TearDown() override
    {
        panel.reset();
        configuration.reset();
        MarkerPanelDatabaseTest::TearDown();
    }

    // A failed ASSERT in here only leaves this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The models are registered before the panel is constructed, so that
    // it finds them when it binds.
    void makePanel(bool withModels = true)
    {
        configuration = std::make_shared<PanelConfiguration>(std::make_shared<ProjectModelPlatform>(ProjectModelPlatform::bit(31)));
        if (withModels) {
            configuration->registerProperty(PropertyId::Override, &switches);
            configuration->registerProperty(PropertyId::ColourOverride, &overridesProxy);
            configuration->registerProperty(PropertyId::HiddenMarkerOverride, &markerOverride);
        }
        panel = std::make_unique<OverridePropertiesWidget>(configuration);
        panel->resize(420, 1000);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        settle();
    }

    // Runs the event loop a few times, so that an update which posts further events is through
    // before a test reads the panel.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // Visibility is asked relative to the panel, so the result depends on the row itself and its
    // parents up to the panel, not on the window. A null widget counts as not shown.
    bool shown(QWidget* widget) const { return widget && widget->isVisibleTo(panel.get()); }
    QCheckBox* box(int property) const { return panel->overrideEdit(property); }
    QWidget* editor(int property) const { return panel->overrideEditor(property); }

    // Properties are numbered from 1 and the result from 0: colour, Clarivane, gains and hidden
    // markers, in that order.
    std::vector<bool> rowsShown() const
    {
        std::vector<bool> rows;
        for (int property = 1; property <= 4; ++property)
            rows.push_back(shown(box(property)));
        return rows;
    }
    std::vector<QString> texts() const
    {
        std::vector<QString> all;
        for (int property = 1; property <= 4; ++property)
            all.push_back(box(property)->text());
        return all;
    }

    std::shared_ptr<PanelConfiguration> configuration;
    std::unique_ptr<OverridePropertiesWidget> panel;
};

TEST_F(OverridePanelTest, RowsAndTextsFollowWhatIsSelected)
{
    openMarkers();
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, layer);
    unsigned int const loose = addFixture(panelType, layer);
    unsigned int const group = addGroup({a, b});
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(texts(), (std::vector<QString>{"Override Colour", "Override Clarivane", "Override Gains",
                                             "Override Hidden Markers"}))
        << "nothing selected";

    struct Case {
        char const* name;
        bool groups;
        bitvector ids;
        std::vector<bool> rows;
        QString gainText;
    };
    // Groups show all four rows, fixtures only the gain row. The gain text names what the override
    // replaces: the group's gains if the selected fixtures are grouped, the global gains if they
    // are in no group, and neither if the selection mixes a and loose.
    std::vector<Case> const cases = {
        {"groups", true, ProjectDatabaseTest::ids({group}, 200), {true, true, true, true}, "Override Global Gains"},
        {"grouped fixtures", false, ProjectDatabaseTest::ids({a, b}, 200), {false, false, true, false},
         "Override Group Gains"},
        {"fixtures of no group", false, ProjectDatabaseTest::ids({loose}, 200), {false, false, true, false},
         "Override Global Gains"},
        {"a mix of both", false, ProjectDatabaseTest::ids({a, loose}, 200), {false, false, true, false},
         "Override Gains"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.groups)
            selection().selectGroups(c.ids, SelectionManager::ClearAndSelect);
        else
            selection().selectFixtures(c.ids, SelectionManager::ClearAndSelect);
        settle();
        EXPECT_EQ(rowsShown(), c.rows);
        EXPECT_EQ(box(3)->text(), c.gainText);
    }
    // The last case left fixtures selected; going back to the group shows that all four texts
    // change with the selection, not just the gains.
    selection().selectGroups(ProjectDatabaseTest::ids({group}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ(texts(), (std::vector<QString>{"Override Global Colour", "Override Global Clarivane",
                                             "Override Global Gains", "Override Global Hidden Markers"}));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(panel->actions().contains(switches.action(0))) << "the reset sits in the header";
}

TEST_F(OverridePanelTest, AMixedOverrideIsPartlyCheckedAndTickingItOverridesAllInOneStep)
{
    openMarkers();
    unsigned int const a = addGroup({addFixture(panelType, layer)});
    unsigned int const b = addGroup({addFixture(panelType, layer)});
    // Only a gets an override here, so selecting a and b together gives a mixed state for property
    // 4.
    editOverride(a, [](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::RedSpy; });
    m_stack.clear();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectGroups({a, b});
    settle();
    EXPECT_EQ(box(4)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(shown(editor(4)));

    // The click takes the box from partly checked to checked. That adds the override b lacked, so
    // two are stored after a single edit.
    ColourWidgetsDatabaseTest::clickIndicator(box(4));
    settle();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedOverrideMarkers().size(), 2u);
    EXPECT_EQ(box(4)->checkState(), Qt::Checked);
    ASSERT_TRUE(shown(editor(4))) << "the editor shows with its override";
    EXPECT_EQ(panel->hiddenMarkerPropertiesWidget()->propertyModel(), &markerOverride);

    // Only b follows the mode now: a keeps RedSpy, b the global none.
    selectGroups({a});
    settle();
    EXPECT_EQ(panel->hiddenMarkerPropertiesWidget()->modeControl()->getCurrentData().toInt(), int(HiddenMarker::RedSpy));

    // Unticking hides the editor once the model reports it.
    ColourWidgetsDatabaseTest::clickIndicator(box(4));
    settle();
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(box(4)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(shown(editor(4)));

    // The undo reaches the panel through the model, so both the tick and the editor have to come
    // back without a click.
    m_stack.undo();
    settle();
    EXPECT_EQ(box(4)->checkState(), Qt::Checked);
    EXPECT_TRUE(shown(editor(4)));
}

TEST_F(OverridePanelTest, ARefusedOverrideIsRestoredAtOnce)
{
    openMarkers();
    unsigned int const a = addGroup({addFixture(panelType, layer)});
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectGroups({a});
    settle();
    ASSERT_EQ(box(1)->checkState(), Qt::Unchecked);
    // The test's preset editor refuses colour override switches.
    ColourWidgetsDatabaseTest::clickIndicator(box(1));
    EXPECT_EQ(box(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(shown(editor(1)));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(OverridePanelTest, WithoutAModelOnlyTheGainRowRemainsUndecided)
{
    openMarkers();
    ASSERT_NO_FATAL_FAILURE(makePanel(false));
    // No model is there to report anything, so the view is refreshed by hand. The gain row stays,
    // partly checked because its state is unknown.
    panel->refreshView();
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(box(3)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(shown(editor(3)));
    // The handler is called directly as if the user had ticked the box. With no model to take the
    // switch, the box must not keep a tick that stands for nothing.
    panel->onOverrideStateChange(3, Qt::Checked);
    EXPECT_EQ(box(3)->checkState(), Qt::PartiallyChecked) << "nothing took the switch";
}

TEST_F(OverridePanelTest, TheEditorsShareTheirLabelColumn)
{
    openMarkers();
    unsigned int const a = addGroup({addFixture(panelType, layer)});
    // The override makes the marker editor visible, which the comparison of label positions
    // further down relies on.
    editOverride(a, [](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::DoroVavuvid; });
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectGroups({a});
    settle();
    ASSERT_TRUE(shown(editor(4)));
    // New texts can change the width the labels need, so the shared width is checked after a
    // retranslation. sendEvent delivers at once; settle then lets the layouts follow.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    settle();

    HiddenMarkerPropertiesWidget* const markers = panel->hiddenMarkerPropertiesWidget();
    // Five grids from four editors: the marker editor contributes both its main grid and its file
    // grid.
    std::vector<QGridLayout*> const grids = {
        qobject_cast<QGridLayout*>(panel->colourPropertiesWidget()->layout()),
        qobject_cast<QGridLayout*>(panel->clarivaneControlWidget()->layout()),
        qobject_cast<QGridLayout*>(panel->colourGainPropertiesWidget()->layout()), markers->mainLayout(),
        markers->fileLayout()};
    int const width = grids.front()->columnMinimumWidth(0);
    EXPECT_GT(width, 0);
    for (QGridLayout* grid : grids) {
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnMinimumWidth(0), width);
    }
    // The right edges of the label columns line up on screen.
    auto rightOf = [this](QWidget* widget) { return widget->mapTo(panel.get(), QPoint(widget->width(), 0)).x(); };
    // Equal column widths alone don't prove alignment, since the editors may sit at different
    // offsets. Both right edges are therefore mapped into the panel's coordinates and may differ
    // by one pixel at most.
    QWidget* const markerLabel = markers->doroVavuvidRowLabel(0);
    QWidget* const gainLabel = grids[2]->itemAtPosition(0, 0)->widget();
    ASSERT_NE(gainLabel, nullptr);
    EXPECT_NEAR(rightOf(markerLabel), rightOf(gainLabel), 1);
}

} // namespace OverridePanelTestCases
