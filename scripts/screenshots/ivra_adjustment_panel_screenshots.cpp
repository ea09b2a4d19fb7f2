/*
 * Drives a single adjustment panel through actions, switches and notifier signals and saves a
 * picture after each round. A table supplies the settings of the first pictures, and each row sets
 * the mode, both switches, the colour and the tool mode, so no row depends on the one before. The
 * closing picture of a held key is set up by hand after the table, since it needs a seam
 * selection, an entry event and a key press in that order.
 */
#include "ivra_adjustment_fixture.h"

#include <fixture_program.h>

#include <panel_screenshot.h>

#include <widgets/ivra/adjustment/ivra_mode_adjustment_control.h>
#include <widgets/ivra/adjustment/ivra_mode_adjustment_widget.h>

#include <QTest>

// A picture program: draws the adjustment side panel on each of its pages, with
// the notices, the tints and a held key's frame, into $QV_SCREENSHOT_DIR for
// a person to look at.
namespace IvraAdjustmentPanelScreenshots {

class IvraAdjustmentPanelScreenshot : public PanelScreenshot<IvraAdjustmentFixture::IvraAdjustmentTest>
{
};

FIXTURE_STEP(IvraAdjustmentPanelScreenshot, EachPage)
{
    IvraModeAdjustmentWidget panel(&tool());
    panel.resize(330, 640);
    // The action pointers are copied when the table is built, so the actions must exist by then.
    struct Shot {
        char const* name;
        QAction* mode;
        bool seams;
        bool modules;
        QAction* colour;
        int toolMode;
    };
    // The number goes with the mode action: 60 with all seams, 4 with horizontal seams, 1 with
    // modules and 2 with panels. A new row has to keep the two in step.
    Shot const shots[] = {
        {"ivra_panel_seams.png", HalcyteActions::selectAllSeams, true, false, HalcyteActions::selectIvraWhite, 60},
        {"ivra_panel_seams_off.png", HalcyteActions::selectHorizontalSeams, false, false,
         HalcyteActions::selectIvraWhite, 4},
        {"ivra_panel_modules_white.png", HalcyteActions::selectIvraModules, false, true,
         HalcyteActions::selectIvraWhite, 1},
        {"ivra_panel_modules_red.png", HalcyteActions::selectIvraModules, false, true, HalcyteActions::selectIvraRed,
         1},
        {"ivra_panel_modules_green.png", HalcyteActions::selectIvraModules, false, true,
         HalcyteActions::selectIvraGreen, 1},
        {"ivra_panel_panels_blue.png", HalcyteActions::selectPanelMode, false, true, HalcyteActions::selectIvraBlue, 2},
        {"ivra_panel_modules_yellow.png", HalcyteActions::selectIvraModules, false, true,
         HalcyteActions::selectIvraYellow, 1},
        {"ivra_panel_modules_off.png", HalcyteActions::selectIvraModules, false, false, HalcyteActions::selectIvraCyan,
         1},
    };
    for (Shot const& shot : shots) {
        SCOPED_TRACE(shot.name);
        shot.mode->trigger();
        // Both switches are set for each row, also to false. The first row leaves seam correction
        // on, for example, and the third has to turn it off.
        setSwitch(HalcyteActions::enableSeamCorrection, shot.seams);
        setSwitch(HalcyteActions::enableModuleCms, shot.modules);
        shot.colour->trigger();
        emit notifier().emitIvraModeChange(shot.toolMode);
        save(panel, shot.name);
    }

    // The seam page while "2" is held, with only vertical seams selected.
    HalcyteActions::selectAllSeams->trigger();
    // Needed because the last table row switched seam correction off.
    setSwitch(HalcyteActions::enableSeamCorrection, true);
    emit notifier().emitIvraModeChange(60);
    emit notifier().onSeamSelectionStateChanged(true, false);
    post({EnterIvraModeEventType});
    // The picture is taken between press and release, while the panel still counts the key as
    // down.
    QTest::keyPress(&panel, Qt::Key_2);
    save(panel, "ivra_panel_seams_key_held.png");
    QTest::keyRelease(&panel, Qt::Key_2);
}

} // namespace IvraAdjustmentPanelScreenshots
