// A picture program: draws the dynamic-calibration mode as the main window lays it
// out (tool bar, chart, side column of the brightness and colour-space
// panels, task bar) over a project with inputs and panel types, and each
// colour-space panel alone, and saves them as <folder>/gravisk_*.png.
#include "gravisk_panels_database.h"
#include "panel_screenshot.h"

#include <widgets/colour_properties/gravisk/gravisk_colour_properties_widget.h>
#include <widgets/colour_properties/gravisk/gravisk_targets_widget.h>
#include <widgets/colour_properties/gravisk/gravisk_task_widget.h>
#include <widgets/colour_properties/gravisk/gravisk_tool_bar.h>
#include <widgets/colour_properties/gravisk/gravisk_widget.h>
#include <widgets/colour_properties/gravisk/input_colour_space_properties_widget.h>
#include <widgets/colour_properties/gravisk/output_colour_space_properties_widget.h>

#include <appengine/halcyte_actions.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <fixture_program.h>

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QListView>
#include <QVBoxLayout>

namespace GraviskScreenshots {

// Lends the shared HalcyteActions pointers a set of actions for the length of one step. SetUp
// makes the actions and points the statics at them, and TearDown undoes both. A widget that reads
// these pointers has to be built after SetUp and be gone before TearDown, which holds for widgets
// local to a step.
class GraviskScreenshot : public PanelScreenshot<GraviskPanelsDatabaseTest>
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone. The macro makes
        // this one return too, so no actions or project data are added to a fixture that is only
        // half ready.
        ASSERT_NO_FATAL_FAILURE(PanelScreenshot::SetUp());
        // The calibration tool's actions with its pictures.
        struct Made
        {
            QAction** pointer;
            char const* icon;
            char const* text;
        };
        // Each row holds the address of a static pointer, not its value, so that the loop below
        // can write the new action through it. TearDown names the same fifteen pointers. An action
        // added here must be added there too, or its pointer would be left dangling once m_actions
        // is cleared.
        Made const made[] = {
            {&HalcyteActions::highlightGraviskOverbright, ":/icons/gravisk_overbright_32x32.png", "Overbright"},
            {&HalcyteActions::highlightGraviskOutOfGamut, ":/icons/gravisk_out_of_gamut_32x32.png", "Out-of-gamut"},
            {&HalcyteActions::graviskWhite, ":/icons/output_white_32x32.png", "White"},
            {&HalcyteActions::graviskRed, ":/icons/output_red_32x32.png", "Red"},
            {&HalcyteActions::graviskGreen, ":/icons/output_green_32x32.png", "Green"},
            {&HalcyteActions::graviskBlue, ":/icons/output_blue_32x32.png", "Blue"},
            {&HalcyteActions::graviskCyan, ":/icons/output_cyan_32x32.png", "Cyan"},
            {&HalcyteActions::graviskMagenta, ":/icons/output_magenta_32x32.png", "Magenta"},
            {&HalcyteActions::graviskYellow, ":/icons/output_yellow_32x32.png", "Yellow"},
            {&HalcyteActions::graviskVideo, ":/icons/output_live_32x32.png", "Video"},
            {&HalcyteActions::graviskNoPrimaryOnChange, "", "Off"},
            {&HalcyteActions::graviskMomentaryPrimaryOnChange, "", "Momentary"},
            {&HalcyteActions::graviskStickyPrimaryOnChange, "", "Sticky"},
            {&HalcyteActions::undo, ":/icons/undo_22x22.png", "Undo"},
            {&HalcyteActions::redo, ":/icons/redo_22x22.png", "Redo"},
        };
        for (Made const& m : made) {
            // A picture the resources lack leaves the text to show.
            QString const icon = QLatin1String(m.icon);
            // The vector owns the action and the static pointer only borrows it. Growth of the
            // vector moves the unique_ptrs but not the actions, so pointers handed out earlier in
            // the loop stay valid.
            m_actions.push_back(std::make_unique<QAction>(QFile::exists(icon) ? QIcon(icon) : QIcon(), QLatin1String(m.text)));
            *m.pointer = m_actions.back().get();
        }
        // An action must be checkable before it can show as checked, hence this order. Off is the
        // one made checkable here, while Momentary and Sticky stay plain actions.
        HalcyteActions::graviskNoPrimaryOnChange->setCheckable(true);
        HalcyteActions::graviskNoPrimaryOnChange->setChecked(true);

        // The two inputs differ in kind: dvi0 gets targets given as coordinates, hdmi0 a named
        // standard. The output and the type's gamut get their own coordinates, so their outlines
        // do not coincide in the chart.
        setInput(dvi0, customTargets({0.66, 0.32}, {0.28, 0.62}, {0.15, 0.07}, {0.3127, 0.329}));
        Gravisk::Targets rec2020;
        rec2020.setTargetsType(Gravisk::RgbRec2020);
        setInput(hdmi0, rec2020);
        setOutput(typeA, customTargets({0.68, 0.31}, {0.21, 0.70}, {0.14, 0.05}, {0.3127, 0.329}), 30);
        setTypeGamuts(typeAId, {gamutOf({0.69, 0.30}, {0.17, 0.74}, {0.135, 0.045}, {0.31, 0.33})});
        openConfiguration(graviskCapability | hdrCapability);
    }
    void TearDown() override
    {
        // The statics outlive the fixture, so they are set to null before clear() destroys the
        // actions they point at. The base part is torn down last, the reverse of SetUp.
        for (QAction** pointer :
             {&HalcyteActions::highlightGraviskOverbright, &HalcyteActions::highlightGraviskOutOfGamut,
              &HalcyteActions::graviskWhite, &HalcyteActions::graviskRed, &HalcyteActions::graviskGreen,
              &HalcyteActions::graviskBlue, &HalcyteActions::graviskCyan, &HalcyteActions::graviskMagenta,
              &HalcyteActions::graviskYellow, &HalcyteActions::graviskVideo, &HalcyteActions::graviskNoPrimaryOnChange,
              &HalcyteActions::graviskMomentaryPrimaryOnChange, &HalcyteActions::graviskStickyPrimaryOnChange,
              &HalcyteActions::undo, &HalcyteActions::redo})
            *pointer = nullptr;
        m_actions.clear();
        PanelScreenshot::TearDown();
    }

    std::vector<std::unique_ptr<QAction>> m_actions;
};

// Takes four pictures of one window, each from the state the last one left. The order of the steps
// therefore matters: a selection or zoom moved up would show in the pictures after it.
FIXTURE_STEP(GraviskScreenshot, CalibrationMode)
{
    QWidget window;
    window.setAutoFillBackground(true);
    auto* const grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* const view = new GraviskWidget;
    auto* const colour = new GraviskColourPropertiesWidget;
    auto* const input = new InputColourSpacePropertiesWidget;
    auto* const output = new OutputColourSpacePropertiesWidget;
    auto* const bar = new GraviskToolBar(false);
    auto* const task = new GraviskTaskWidget;
    // The list's type is spelled out because the five pointers have different classes and a plain
    // braced list could not deduce a common one. All five get the configuration before the window
    // is shown.
    for (MainWidgetPanel* panel : std::initializer_list<MainWidgetPanel*>{colour, input, output, view, task})
        panel->setPlatformConfiguration(m_configuration);
    auto* const side = new QWidget;
    auto* const column = new QVBoxLayout(side);
    column->addWidget(colour);
    column->addWidget(input);
    column->addWidget(output);
    column->addStretch();
    side->setFixedWidth(470);
    grid->addWidget(bar, 0, 0);
    grid->addWidget(view, 1, 0);
    // The side column spans rows 0 and 1 next to the tool bar and chart, and the task bar spans
    // both columns in row 2. Adding the widgets to the layouts also gives them parents, so the
    // window on the stack deletes them at the end of the step.
    grid->addWidget(side, 0, 1, 2, 1);
    grid->addWidget(task, 2, 0, 1, 2);
    window.resize(1500, 1180);
    window.show();
    // Ends the step here if the window never appears, so that no picture is taken of an unexposed
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    // Two inputs chosen as a user would; the panel type is chosen on show.
    QListView* const list = input->inputList();
    // ClearAndSelect drops whatever was selected on show and leaves row 0 alone, which gives the
    // first picture a known selection.
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    settle();
    HalcyteActions::zoomToFitGravisk->trigger();
    save(window, "gravisk_calibration_mode.png");

    // Plain Select adds to the selection: row 0 stays and row 2 joins it, so two inputs are
    // selected and row 1 is not.
    list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    settle();
    save(window, "gravisk_calibration_two_inputs.png");

    HalcyteActions::zoomRedGravisk->trigger();
    HalcyteActions::toggleStandardGraviskGamuts->trigger();
    save(window, "gravisk_calibration_red_focus.png");
    // Toggles the standard gamuts back, so the stacked picture is taken without that change. The
    // red zoom is not reset by any call here.
    HalcyteActions::toggleStandardGraviskGamuts->trigger();

    followStackLeader(StackGroup::GlobalColour, true);
    settle();
    save(window, "gravisk_calibration_stacked.png");
}

} // namespace GraviskScreenshots
