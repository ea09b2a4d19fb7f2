// A picture program: draws the 3D LUT, colour correction, colour curves and colour
// replace panels, bound to the real colour-stage models over a project
// database, in the application's look, and saves them as
// <folder>/colour_stage_*.png (the correction panel also as a stack member,
// the replace panel also with its picker open).
// bin/colour_stage_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "colour_stage_panels_database.h"
#include "panel_screenshot.h"

#include <widgets/colour_properties/colour_correction_properties_widget.h>
#include <widgets/colour_properties/colour_curves_properties_widget.h>
#include <widgets/colour_properties/colour_lut_properties_widget.h>
#include <widgets/colour_properties/colour_replace_properties_widget.h>
#include <widgets/colour_properties/cube_lut_file_reader.h>
#include <widgets/controls/halcyte_popover_widget_delegate.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/popovers/popover.h>

#include <fixture_program.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace ColourStagePanelsScreenshots {

using ColourStagePanelsScreenshot = PanelScreenshot<ColourStagePanelsDatabaseTest>;

// Each step puts the shared configuration into a known state, builds a properties widget on it,
// gives the widget a fixed size and passes it to save with a file name. Edits made before a panel
// is built are there when it first reads the models, while the correction and curves steps also
// change state under a live panel. The LUT and replace steps install hooks that reach beyond the
// step, a parser maker and a popover delegate, and put empty ones back at the end.
FIXTURE_STEP(ColourStagePanelsScreenshot, LutPanel)
{
    {
        // The inner scope destroys this panel before any LUT is loaded, so the second picture
        // comes from a newly built panel.
        ColourLutPropertiesWidget panel(configuration);
        panel.resize(400, 150);
        save(panel, "colour_stage_lut_empty.png");
    }
    // The folder and its file are deleted when this object goes out of scope, so it is declared at
    // step level to outlast the load and the second panel.
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("warm_film_look.cube"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 3D cube of size 2 needs 2 x 2 x 2 = 8 entries, hence the eight repeated lines. Changing
    // the size means changing the count to its cube.
    file.write("TITLE \"Warm film look\"\nLUT_3D_SIZE 2\n" + QByteArray("0 0 0\n").repeated(8));
    // Closing writes out the buffered text, so a reader that opens the path finds the whole cube.
    file.close();
    CubeFileParser::installMaker([] { return std::make_unique<CubeLutFileReader>(); });
    // The chooser returns the path at once and leaves the mount guard as it was, so browseForFile
    // below needs no person to pick a file.
    configuration->lut->setFileChooser([path](QWidget*, boost::shared_ptr<MountGuard>*) { return path; });
    editColour([](ColourPreset& colour) { colour.colourLut.strength = 750; });
    configuration->lut->browseForFile();
    ColourLutPropertiesWidget panel(configuration);
    panel.resize(400, 150);
    save(panel, "colour_stage_lut.png");
    CubeFileParser::installMaker({});
}

FIXTURE_STEP(ColourStagePanelsScreenshot, CorrectionPanel)
{
    editColour([](ColourPreset& colour) {
        colour.colourCorrection.offsets[0] = {-35, 0, 120};
        colour.colourCorrection.colours[0] = {900, 125, -50};
        colour.colourCorrection.colours[7] = {-1800, 1000, 0};
    });
    ColourCorrectionPropertiesWidget panel(configuration);
    panel.resize(520, 480);
    save(panel, "colour_stage_correction.png");
    // The panel is already built and saved here, so the second picture shows the same widget after
    // the change.
    followStackLeader(StackGroup::ColourCorrection, true);
    save(panel, "colour_stage_correction_stacked.png");
}

FIXTURE_STEP(ColourStagePanelsScreenshot, CurvesPanel)
{
    ColourCurvesPropertiesWidget panel(configuration);
    panel.resize(400, 420);
    configuration->curves->setValue(4, QVariant(1u));
    save(panel, "colour_stage_curves.png");
}

FIXTURE_STEP(ColourStagePanelsScreenshot, ReplacePanel)
{
    // The delegate is handed over by address, so it is static and outlives every popover this step
    // opens.
    static HalcytePopoverWidgetDelegate look;
    Popover::setDefaultDelegate(&look);
    editColour([](ColourPreset& colour) {
        colour.colourReplace.sourceColour = {200, 40, 40};
        colour.colourReplace.targetColour = {10, 120, 240};
        colour.colourReplace.mode = ColourReplace::Mode(1);
    });
    {
        ColourReplacePropertiesWidget panel(configuration);
        panel.resize(440, 200);
        save(panel, "colour_stage_replace.png");
    }
    QWidget page;
    page.resize(520, 560);
    auto* const layout = new QVBoxLayout(&page);
    auto* const panel = new ColourReplacePropertiesWidget(configuration, &page);
    layout->addWidget(panel);
    // The stretch takes the spare height and keeps the panel at the top, which leaves room within
    // the page for the picker.
    layout->addStretch(1);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(panel->sourceColourButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(page.grab().save(m_folder + QStringLiteral("/colour_stage_replace_picker.png")));
    Popover::closeAll();
    // Objects queued with deleteLater normally wait for the event loop to come round. Sending
    // those events now deletes them while the page and the delegate still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Popover::setDefaultDelegate(nullptr);
}

} // namespace ColourStagePanelsScreenshots
